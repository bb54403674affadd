/*
 * Finds entries in a resource directory by identifier and brings in their data, either through a
 * stream or as heap handles held in one slot per entry. For streaming, seek points stream_ at the
 * shared resource file or at an external file, and finishRead closes the latter. load and
 * loadIndexed get a handle from fillSlot and have it filled by readInto or the server; release
 * counts the loads down and frees the handle after the last. Calls such as size, read and load
 * reset the reading position, so none may come between seek and readWithRetry.
 */
#include <algorithm>

#include "core/errors/errors.h"
#include "core/files/lebytes.h"
#include "core/platform/dospath.h"
#include "core/resources/resfile.h"
#include "core/resources/rserver.h"

namespace {

constexpr uint32_t kOffsetMask = 0x0FFFFFFF;
constexpr uint32_t kExternalBit = 0x80000000;
constexpr uint32_t kSizeMask = 0x00FFFFFF;
constexpr RES_ID kEndOfTable = 0xFFFFFFFF;
// A count that reaches this stays: the entry is held until its context
// closes, so a count that would wrap can never free data still in use.
constexpr uint8_t kHeldLoads = 255;

// A handle the server may still be filling is waited for before it goes.
void finishPendingLoad(RMemHandle handle) {
    // RServerPoll performs one read step, so this loop itself drives the load to its end.
    while (RMemHandleLoading(handle))
        RServerPoll();
}

}  // namespace

ResourceContext::~ResourceContext() {
    if (handles_) {
        // Slots are freed whatever their load counts, and before the table that holds them.
        for (int16_t i = 0; i < count_; ++i)
            freeSlot(i);
        RMemFreePtr(handles_);
    }
    // The resource file's own stream belongs to file_ and must stay open for other contexts.
    if (readingExternal())
        std::fclose(stream_);
}

ResourceEntry ResourceContext::entry(int16_t index) const {
    VERIFY(index >= 0 && index < count_);
    const uint8_t* bytes = entryBytes(index);
    // Two words are packed. An offset word of 0x80000010 means external, offset 0x10; a size word
    // of 0x02000400 means 0x400 bytes, with the 2 in byte 11 being the load count.
    const uint32_t offset = getLE32(bytes + 4);
    return {getLE32(bytes), offset & kOffsetMask, (offset & kExternalBit) != 0,
            getLE32(bytes + 8) & kSizeMask, bytes[11]};
}

RMemHandle ResourceContext::slot(int16_t index) const {
    VERIFY(index >= 0 && index < count_);
    return handles_ ? handles_[index] : nullptr;
}

// Scans from the front, so the first of several equal identifiers wins.
int16_t ResourceContext::find(RES_ID id) const {
    for (int16_t i = 0; i < count_; ++i)
        if (getLE32(entryBytes(i)) == id)
            return i;
    return -1;
}

void ResourceContext::resetRead() {
    bytesLeft_ = 0;
    position_ = 0;
}

bool ResourceContext::readingExternal() const {
    return stream_ && (!file_ || stream_ != file_->stream());
}

void ResourceContext::closeExternal() {
    if (!readingExternal())
        return;
    std::FILE* stream = stream_;
    // Cleared before the close, so that even if closing throws, the destructor does not close the
    // stream again.
    stream_ = nullptr;
    closeResourceStream(stream);
}

ResourceContext* ResourceContext::openGroup(RES_ID id, const char* label) {
    resetRead();
    const int16_t index = valid_ ? find(id) : -1;
    if (index < 0)
        throw EngineError("Error accessing resource group.\n");
    const ResourceEntry group = entry(index);
    uint8_t* table = file_->groupTable(group.offset, group.size);
    // The size must be a whole number of entries, or the last one would run past the table.
    if (!table || group.size % kResEntrySize != 0 || group.size / kResEntrySize > kMostResEntries)
        throw EngineError("Error accessing resource group.\n");
    const uint16_t count = static_cast<uint16_t>(group.size / kResEntrySize);
    // Cleared memory makes every slot null, which fillSlot and freeSlot take as having no handle
    // yet.
    auto* handles =
        static_cast<RMemHandle*>(RMemAllocPtrClear(count * sizeof(RMemHandle), nullptr, label));
    if (!handles)
        throw EngineError("Error accessing resource group.\n");

    auto* context = new ResourceContext;
    context->count_ = count;
    context->file_ = file_;
    context->parent_ = this;
    // The load counts are later written into this table, so it has to be writable and outlive the
    // context.
    context->directory_ = table;
    context->handles_ = handles;
    context->groupId_ = id;
    context->valid_ = true;
    return context;
}

void ResourceContext::closeGroup(ResourceContext* context) {
    // The destructor frees the handles still in the slots, so none that load gave out may be used
    // afterwards.
    delete context;
}

int32_t ResourceContext::size(RES_ID id) {
    resetRead();
    const int16_t index = valid_ ? find(id) : -1;
    // A missing resource gives 0, just as an empty one does.
    return index < 0 ? 0 : static_cast<int32_t>(entry(index).size);
}

int32_t ResourceContext::countPrefix(RES_ID id) {
    resetRead();
    if (!valid_)
        return 0;
    int32_t members = 0;
    // Compares the first three letters, which are the low 24 bits: 'ABC1' and 'ABC2' both count
    // for 'ABCx'.
    for (int16_t i = 0; i < count_; ++i)
        if (((getLE32(entryBytes(i)) ^ id) & 0x00FFFFFF) == 0)
            ++members;
    return members;
}

bool ResourceContext::seek(RES_ID id) {
    resetRead();
    const int16_t index = valid_ ? find(id) : -1;
    if (index < 0)
        return false;
    // stream_ is about to be replaced, so an external file left from an earlier seek is closed
    // while it can still be reached.
    closeExternal();
    const ResourceEntry found = entry(index);
    if (!found.external) {
        if (!file_->holds(found.offset, found.size))
            throw GameError(28, "seeking in a program file");
        seekResourceStream(file_->stream(), static_cast<long>(found.offset));
        stream_ = file_->stream();
        bytesLeft_ = found.size;
        position_ = found.offset;
        return true;
    }
    // For an external entry the offset leads to a file name instead of the data.
    const std::string name = file_->externalName(found.offset);
    const std::string path = file_->prefix() + name;
    // A name that is not plain is never opened and ends in the same error as a file that cannot be
    // opened.
    std::FILE* external = isPlainExternalName(name) ? dosOpen(path, "rb") : nullptr;
    if (!external)
        throw GameError(22, "opening file '%s'", path.c_str());
    // bytesLeft_ stays 0 here, so readWithRetry returns 0 for an external resource; its data comes
    // through read.
    stream_ = external;
    return true;
}

bool ResourceContext::read(void* buffer, int32_t n) {
    resetRead();
    if (!valid_)
        return false;
    VERIFY(stream_ && n >= 0);
    // Reads on from wherever the stream stands; n is not limited to the entry's size, as it is in
    // readWithRetry.
    readResourceStream(stream_, buffer, static_cast<size_t>(n));
    return true;
}

int32_t ResourceContext::readWithRetry(void* buffer, int32_t n) {
    if (!valid_ || bytesLeft_ == 0 || n <= 0)
        return 0;
    // Cut to what is left: a resource of 1000 bytes asked for in pieces of 600 gives 600, 400 and
    // then 0.
    const uint32_t count = std::min(static_cast<uint32_t>(n), bytesLeft_);
    file_->readAt(position_, buffer, count);
    bytesLeft_ -= count;
    position_ += count;
    return static_cast<int32_t>(count);
}

bool ResourceContext::skip(int32_t n) {
    if (!valid_)
        return false;
    // The stream and position_ are separate places, used by read and readWithRetry, so both are
    // moved.
    seekResourceStream(file_->stream(), n, SEEK_CUR);
    bytesLeft_ -= static_cast<uint32_t>(n);
    position_ += static_cast<uint32_t>(n);
    return true;
}

void ResourceContext::finishRead() {
    resetRead();
    closeExternal();
}

bool ResourceContext::readResource(RES_ID id, void* buffer, int32_t n) {
    const int32_t whole = size(id);
    if (!seek(id))
        return false;
    // An n of -1 stands for the size in the directory, for external files too.
    read(buffer, n == -1 ? whole : n);
    finishRead();
    return true;
}

RMemHandle ResourceContext::load(RES_ID id, const char* label, bool asynchronous, bool purgeable) {
    resetRead();
    const int16_t index = valid_ && handles_ ? find(id) : -1;
    if (index < 0)
        return nullptr;
    const ResourceEntry found = entry(index);
    // Checked before any memory is spent on it.
    if (!found.external && !file_->holds(found.offset, found.size))
        throw GameError(28, "seeking in a program file");
    bool loaded = false;
    RMemHandle handle = fillSlot(index, label, purgeable, loaded);
    if (!handle || loaded)
        return handle;
    // The server reads only the file it was started on.
    if (asynchronous && !found.external && RServerReadsFrom(file_)) {
        // The handle goes back before its data has arrived. The load is counted here because
        // readInto, which otherwise counts it, is not run.
        RServerQueueLoad(handle, found.offset, found.size, nullptr, 0);
        addLoad(index);
        return handle;
    }
    readInto(index, handle, false);
    return handle;
}

RMemHandle ResourceContext::loadIndexed(int16_t index, const char* label, bool purgeable) {
    resetRead();
    if (!valid_ || !handles_)
        return nullptr;
    VERIFY(index >= 0 && index < count_);
    const ResourceEntry found = entry(index);
    // Checked for external entries as well, since this form reads them from the resource file too.
    if (!file_->holds(found.offset, found.size))
        throw GameError(28, "seeking in a program file");
    bool loaded = false;
    RMemHandle handle = fillSlot(index, label, purgeable, loaded);
    if (handle && !loaded)
        readInto(index, handle, true);
    return handle;
}

// A slot whose handle has data is locked and counted (`loaded`); otherwise
// it gets a handle with room for the entry, locked, or null when memory
// cannot be had, leaving the slot as it was.
RMemHandle ResourceContext::fillSlot(int16_t index, const char* label, bool purgeable,
                                     bool& loaded) {
    RMemHandle handle = handles_[index];
    const uint32_t bytes = entry(index).size;
    // Having a block is enough: a handle the server is still filling also counts as loaded and is
    // not queued twice.
    if (handle && *handle) {
        RMemLockHandle(handle);
        addLoad(index);
        loaded = true;
        return handle;
    }
    if (handle) {
        // The handle exists but has lost its block. It gets a new one and stays the same handle,
        // so the slot needs no change.
        if (!RMemReallocHandle(handle, bytes, label))
            return nullptr;
    } else {
        handle = RMemAllocHandle(bytes, nullptr, label);
        if (!handle)
            return nullptr;
        handles_[index] = handle;
    }
    // Locked before it is marked, so the heap cannot purge the block before it has been filled.
    RMemLockHandle(handle);
    if (purgeable)
        RMemMarkPurgeable(handle);
    return handle;
}

// Reads the entry whole into the locked handle and counts the load. The
// indexed form reads at the entry's offset in the resource file, whatever
// its external bit says. A read that fails takes the handle out of the
// slot, so no later load hands out its unfinished data.
void ResourceContext::readInto(int16_t index, RMemHandle handle, bool wholeEntry) {
    const ResourceEntry found = entry(index);
    try {
        if (wholeEntry) {
            file_->readAt(found.offset, *handle, found.size);
        } else {
            // load got the index from find, so looking the identifier up again lands on the same
            // entry.
            seek(found.id);
            readResourceStream(stream_, *handle, found.size);
            finishRead();
        }
    } catch (...) {
        RMemUnlockHandle(handle);
        freeSlot(index);
        throw;
    }
    // Counted after the read, so a failed load adds nothing to the count.
    addLoad(index);
}

void ResourceContext::release(RMemHandle handle) {
    resetRead();
    if (!valid_ || !handles_ || !handle)
        return;
    // The search also stops at an end mark in the directory. A handle found in no slot is ignored.
    for (int16_t i = 0; i < count_ && getLE32(entryBytes(i)) != kEndOfTable; ++i) {
        if (handles_[i] != handle)
            continue;
        if (dropLoad(i))
            freeSlot(i);
        return;
    }
}

void ResourceContext::addLoad(int16_t index) {
    uint8_t& count = entryBytes(index)[11];
    if (count < kHeldLoads)
        ++count;
}

// True when the last load is gone. A release at 0 frees nothing.
bool ResourceContext::dropLoad(int16_t index) {
    uint8_t& count = entryBytes(index)[11];
    if (count == 0 || count == kHeldLoads)
        return false;
    // With a count of 2 the first release leaves 1 and gives false; the second reaches 0 and lets
    // the caller free the slot.
    return --count == 0;
}

void ResourceContext::freeSlot(int16_t index) {
    RMemHandle handle = handles_[index];
    if (!handle)
        return;
    // The slot is emptied first, so nothing can find the handle through it while the wait runs.
    // The wait must precede the free, or the server could write into freed memory.
    handles_[index] = nullptr;
    finishPendingLoad(handle);
    RMemFreeHandle(handle);
}
