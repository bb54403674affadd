// The saved-game chunk VASK: the active threads in list order, each with its
// registers, its wait and the used part of its stack. The file holds no
// address: a wait is saved as its kind (in the high byte of the flags word)
// and its countdown or active item id. A loaded thread must be able to run
// on: its code, its return frames and its stack are checked before it is
// taken into the table.
#include <cstring>

#include "core/errors/errors.h"
#include "core/files/archive.h"
#include "core/files/lebytes.h"
#include "core/files/savefile.h"
#include "script/neighbours/world.h"
#include "script/scriptres.h"
#include "script/scriptstate.h"
#include "script/threads.h"

namespace {

constexpr uint32_t kVaskId = chunkId("VASK");
constexpr uint32_t kWaitDataSize = 8;
constexpr uint16_t kSavedFlags = 0x3F;
// A frame at or above this offset is the outermost one: its return ends the
// thread.
constexpr uint16_t kOutermostFrame = kThreadStackSize - 12;

uint16_t usedStack(const Thread& thread) {
    return static_cast<uint16_t>(thread.stackSize - thread.sp);
}

// What a thread waits for, by its kind, in 8 bytes: a game-clock delay's
// start and length, a calendar delay's, or the item of a script lock; zeros
// fill the rest.
void describeWait(ChunkIO& io, Thread& thread) {
    uint32_t filled = 0;
    if (thread.waitKind == kWaitTicks) {
        io.field(thread.delay.startTime);
        io.field(thread.delay.duration);
        filled = 8;
    } else if (thread.waitKind == kWaitCalendar) {
        io.field(thread.calendarDelay.startFrame);
        io.field(thread.calendarDelay.duration);
        filled = 4;
    } else if (thread.waitKind == kWaitScriptLock) {
        thread.lockItem = io.ref(FieldKind::AnyItem, thread.lockItem);
        filled = 2;
    }
    uint8_t zeros[kWaitDataSize] = {};
    io.bytes(zeros, kWaitDataSize - filled);
}

// Whether what a thread waits for exists: the item whose script lock it
// wants.
bool waitFits(const Thread& thread) {
    return thread.waitKind != kWaitScriptLock || activeItemSpan(thread.lockItem).data != nullptr;
}

// Whether code may go on at (seg, off): the segment is one of the program's
// and the offset lies within it.
bool codeFits(uint16_t seg, uint16_t off) {
    if (scriptGroup == nullptr || seg >= scriptGroup->entryCount()) {
        return false;
    }
    return off <= segmentSpan(static_cast<int16_t>(seg), "vask code segment").size;
}

// Walks the return frames from the thread's frame to the outermost one: each
// saved frame lies above the one before, and each return goes to code of the
// program with its arguments below the caller's frame.
bool framesFit(const uint8_t* stack, uint16_t sp, uint16_t frame) {
    if (frame < sp || frame > kThreadStackSize || frame % 2 != 0) {
        return false;
    }
    while (frame < kOutermostFrame) {
        const uint8_t* words = stack + frame;
        uint16_t saved = getLE16(words);
        uint32_t argsEnd = frame + 8u + 2u * getLE16(words + 6);
        if (saved <= frame || saved > kThreadStackSize || saved % 2 != 0 || argsEnd > saved ||
            !codeFits(getLE16(words + 2), getLE16(words + 4))) {
            return false;
        }
        frame = saved;
    }
    return true;
}

// One record: the thread's id, code position, stack size, flags with the
// wait's kind in the high byte, frame, return value and wait, then the used
// part of its stack, which lies at the top of `stack`. A record read must be
// able to run on as it stands.
void describeThread(ChunkIO& io, uint16_t& id, Thread& thread, uint8_t* stack) {
    id = io.ref(FieldKind::Thread, id);
    io.field(thread.codeSeg);
    io.field(thread.pc);
    io.field(thread.stackSize);
    auto flags = static_cast<uint16_t>((thread.flags & kSavedFlags) | thread.waitKind << 8);
    io.field(flags);
    if (io.reading()) {
        thread.flags = flags & kSavedFlags;
        thread.waitKind = static_cast<uint8_t>(flags >> 8);
    }
    io.field(thread.frame);
    io.field(thread.returnValue);
    describeWait(io, thread);
    uint16_t used = usedStack(thread);
    io.field(used);
    if (io.reading()) {
        io.require(io.ok() && thread.stackSize == kThreadStackSize &&
                   (flags & 0xFF & ~kSavedFlags) == 0 && thread.waitKind <= kWaitScriptLock &&
                   used <= thread.stackSize && used % 2 == 0 && waitFits(thread));
        thread.sp = static_cast<uint16_t>(thread.stackSize - used);
    }
    io.bytes(stack + thread.sp, used);
    if (!io.reading())
        return;
    io.require(io.ok() && thread.codeSeg >= 0 &&
               codeFits(static_cast<uint16_t>(thread.codeSeg), thread.pc));
    // An ended thread never runs again: the scheduler deletes it.
    const bool ended = (thread.flags & (kThreadFinished | kThreadAborted)) != 0;
    io.require(ended || framesFit(stack, thread.sp, thread.frame));
}

// Reads one record into its table entry, which no record before took.
void loadThread(ChunkIO& io, bool (&taken)[kThreadCount]) {
    uint16_t id = 0;
    Thread loaded{};
    uint8_t stack[kThreadStackSize] = {};
    describeThread(io, id, loaded, stack);
    io.require(id < kThreadCount && !taken[id]);
    taken[id] = true;
    takeThread(static_cast<int16_t>(id));
    Thread& thread = *threadAddress(static_cast<int16_t>(id));
    thread = loaded;
    thread.codeHandle = lockCodeSegment(thread.codeSeg);
    thread.stackBase = static_cast<uint8_t*>(RMemAllocPtr(thread.stackSize, nullptr, "vask stack"));
    if (thread.stackBase == nullptr) {
        throw EngineError::memoryFailed();
    }
    std::memcpy(thread.stackBase, stack, thread.stackSize);
}

}  // namespace

void saveThreads(SaveGameWriter& writer) {
    saveChunk(writer, kVaskId, "Unable to allocate VASK thread archive buffer", [](ChunkIO& io) {
        uint16_t count = 0;
        for (Thread* t = firstActiveThread(); t != nullptr; t = nextActiveThread(t))
            ++count;
        io.field(count);
        for (Thread* t = firstActiveThread(); t != nullptr; t = nextActiveThread(t)) {
            auto id = static_cast<uint16_t>(threadID(t));
            describeThread(io, id, *t, t->stackBase);
        }
    });
}

void loadThreads(SaveGameReader& saveGame) {
    cleanupThreads();
    initThreadList();
    if (saveGame.getChunkSize() == 0) {
        return;
    }
    bool taken[kThreadCount] = {};
    // A thread taken before a bad record is let go again.
    try {
        loadChunk(saveGame, ArchiveBuffer::kAnySize, nullptr, [&](ChunkIO& io) {
            uint16_t count = 0;
            io.field(count);
            for (uint16_t i = 0; i < count; ++i) {
                loadThread(io, taken);
            }
        });
    } catch (...) {
        cleanupThreads();
        throw;
    }
}
