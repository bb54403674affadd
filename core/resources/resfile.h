// Resource files ("HRES") and the contexts through which the game reads them.
// A file holds a directory of groups; a group holds a directory of resources;
// each is named by a four-character identifier. Code opens a group as a
// context, reads its resources or loads them into counted handles, and
// closes the context when it is done. The format is in docs/resource-files.md.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

#include "core/memory/heapobject.h"
#include "core/memory/rmem.h"

using RES_ID = uint32_t;

// A four-character identifier, first letter in the lowest byte.
constexpr RES_ID MAKE_ID(char a, char b, char c, char d) {
    return static_cast<uint8_t>(a) | static_cast<uint8_t>(b) << 8 | static_cast<uint8_t>(c) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(d)) << 24;
}

// Member n of a numbered family: the family's three letters and n in the top byte.
constexpr RES_ID numberedId(RES_ID family, uint8_t n) {
    return (family & 0x00FFFFFFu) | static_cast<uint32_t>(n) << 24;
}

// An identifier as the four characters it is made of, terminated, for
// messages: an identifier holds no terminator of its own.
std::array<char, 5> resIdText(RES_ID id);

// Whether the name of an external resource stays below its folder: not
// empty, no root, no drive and no step up. Others are not opened.
bool isPlainExternalName(const std::string& name);

// A directory entry takes 12 bytes; a directory, searched with a signed
// 16-bit index, holds at most 32,767 of them.
constexpr uint32_t kResEntrySize = 12;
constexpr uint32_t kMostResEntries = 32767;

// One entry of a directory, as the file holds it.
struct ResourceEntry {
    RES_ID id;
    uint32_t offset;  // where the bytes lie, or the external-name record
    bool external;    // the bytes are a file of their own
    uint32_t size;
    uint8_t loadCount;
};

class ResourceFile;

class ResourceContext : public HeapObject {
public:
    virtual ~ResourceContext();
    ResourceContext(const ResourceContext&) = delete;
    ResourceContext& operator=(const ResourceContext&) = delete;

    // A new context for a group of this context's directory. Throws
    // EngineError "Error accessing resource group.\n" when the group is
    // absent, lies outside the file's group tables, or no memory is left;
    // never returns null.
    ResourceContext* openGroup(RES_ID id, const char* label);
    // Frees every handle still loaded, the slots and the context; null is ignored.
    void closeGroup(ResourceContext* context);

    // Size of a resource; 0 when absent.
    int32_t size(RES_ID id);
    // Entries whose low three bytes equal the id's: the members of a family.
    int32_t countPrefix(RES_ID id);

    // A read sequence: seek, then read, skip or readWithRetry, then finishRead.
    // Only one sequence at a time may run on the contexts of one file.
    bool seek(RES_ID id);
    bool read(void* buffer, int32_t n);
    int32_t readWithRetry(void* buffer, int32_t n);
    bool atEnd() const { return bytesLeft_ == 0; }
    bool skip(int32_t n);
    void finishRead();
    // Seeks, reads n bytes (-1: the whole resource) and finishes.
    bool readResource(RES_ID id, void* buffer, int32_t n);

    // A locked handle holding the resource, counted as one load; null when
    // the resource is absent or memory cannot be had.
    RMemHandle load(RES_ID id, const char* label, bool asynchronous = false,
                    bool purgeable = false);
    // The same for the entry at a position of the directory, always read at
    // once from the resource file itself.
    RMemHandle loadIndexed(int16_t index, const char* label, bool purgeable = false);
    // Drops one load of a handle this context loaded; the last one frees it.
    // Does not unlock it. Null is ignored.
    void release(RMemHandle handle);

    bool valid() const { return valid_; }
    ResourceFile* file() const { return file_; }
    ResourceContext* parent() const { return parent_; }
    // The identifier the group was opened by; 0 for a file.
    RES_ID groupId() const { return groupId_; }
    uint16_t entryCount() const { return count_; }
    ResourceEntry entry(int16_t index) const;
    // The handle loaded for an entry, or null.
    RMemHandle slot(int16_t index) const;

protected:
    ResourceContext() = default;

    uint16_t count_ = 0;
    ResourceFile* file_ = nullptr;
    ResourceContext* parent_ = nullptr;
    // Entries of 12 bytes, inside a block of the file whose bounds were
    // checked when the context was made.
    uint8_t* directory_ = nullptr;
    RMemHandle* handles_ = nullptr;
    std::FILE* stream_ = nullptr;
    uint32_t bytesLeft_ = 0;
    uint32_t position_ = 0;
    bool valid_ = false;
    RES_ID groupId_ = 0;

private:
    int16_t find(RES_ID id) const;
    uint8_t* entryBytes(int16_t index) const { return directory_ + kResEntrySize * index; }
    void resetRead();
    bool readingExternal() const;
    void closeExternal();
    RMemHandle fillSlot(int16_t index, const char* label, bool purgeable, bool& loaded);
    void readInto(int16_t index, RMemHandle handle, bool wholeEntry);
    void addLoad(int16_t index);
    bool dropLoad(int16_t index);
    void freeSlot(int16_t index);
};

// The open resource file: a context whose directory is the top directory of groups.
class ResourceFile : public ResourceContext {
public:
    static constexpr size_t kPrefixLength = 80;

    // Opens the file; throws GameError 22 "opening file '%s'" when it cannot.
    // A file of another magic, with a header that does not fit the file, or
    // without memory for its tables, is left invalid with no exception.
    ResourceFile(const char* path, const char* prefix, const char* label);
    ~ResourceFile() override;

    // Closes the stream; a failed close throws GameError 31. The destructor
    // closes an open stream quietly, since a destructor must not throw.
    void close();

    std::FILE* stream() const { return fileStream_; }
    const std::string& prefix() const { return prefix_; }
    uint64_t length() const { return length_; }
    bool holds(uint64_t offset, uint64_t size) const { return offset + size <= length_; }
    // The bytes of a group's table, or null when they do not lie whole
    // inside the group tables.
    uint8_t* groupTable(uint32_t offset, uint32_t size) const;
    // The name in the external-name record at an offset.
    std::string externalName(uint32_t offset);
    // Positions the stream and reads; GameError 28 and 29 on failure.
    void readAt(uint32_t offset, void* buffer, uint32_t n);

private:
    void open(const char* label);

    std::string prefix_;
    std::FILE* fileStream_ = nullptr;
    uint64_t length_ = 0;
    uint32_t groupTablesOffset_ = 0;
    uint32_t groupTablesEnd_ = 0;
    uint8_t* groupTables_ = nullptr;
};

// Frees a handle whose data has been purged and clears the caller's
// variable; a handle that still has data stays.
void disposePurgedHandle(RMemHandle& handle);

// The stream calls of resource reading, each throwing its game error.
void seekResourceStream(std::FILE* stream, long offset, int whence = SEEK_SET);  // 28
void readResourceStream(std::FILE* stream, void* buffer, size_t n);              // 29
void closeResourceStream(std::FILE* stream);                                     // 31
