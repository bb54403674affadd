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
constexpr uint32_t kRecordSize = 24;
constexpr uint32_t kWaitDataSize = 8;
constexpr uint16_t kSavedFlags = 0x3F;
// A frame at or above this offset is the outermost one: its return ends the
// thread.
constexpr uint16_t kOutermostFrame = kThreadStackSize - 12;

uint16_t usedStack(const Thread& thread) {
    return static_cast<uint16_t>(thread.stackSize - thread.sp);
}

void writeWait(ByteWriter& out, const Thread& thread) {
    uint8_t data[kWaitDataSize] = {};
    if (thread.waitKind == kWaitTicks) {
        putLE32(data, thread.delay.startTime);
        putLE32(data + 4, thread.delay.duration);
    } else if (thread.waitKind == kWaitCalendar) {
        putLE16(data, thread.calendarDelay.startFrame);
        putLE16(data + 2, thread.calendarDelay.duration);
    } else if (thread.waitKind == kWaitScriptLock) {
        putLE16(data, thread.lockItem);
    }
    out.bytes(data, sizeof data);
}

void readWait(const uint8_t* data, Thread& thread) {
    if (thread.waitKind == kWaitTicks) {
        thread.delay = {getLE32(data), getLE32(data + 4)};
    } else if (thread.waitKind == kWaitCalendar) {
        thread.calendarDelay = {getLE16(data), getLE16(data + 2)};
    } else if (thread.waitKind == kWaitScriptLock) {
        thread.lockItem = getLE16(data);
    }
}

// Whether what a thread waits for exists: the item whose script lock it
// wants.
bool waitFits(int waitKind, const uint8_t* data) {
    return waitKind != kWaitScriptLock || activeItemSpan(getLE16(data)).data != nullptr;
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

// Reads one record into its node; false when it cannot run as it stands.
bool loadThread(ByteReader& in, bool (&taken)[kThreadCount]) {
    uint16_t id = in.u16();
    auto seg = static_cast<int16_t>(in.u16());
    uint16_t pc = in.u16();
    uint16_t stackSize = in.u16();
    uint16_t flags = in.u16();
    uint16_t frame = in.u16();
    auto returnValue = static_cast<int16_t>(in.u16());
    uint8_t wait[kWaitDataSize];
    in.bytes(wait, sizeof wait);
    uint16_t used = in.u16();
    uint8_t stack[kThreadStackSize] = {};
    if (!in.ok() || id >= kThreadCount || taken[id] || stackSize != kThreadStackSize ||
        (flags & 0xFF & ~kSavedFlags) != 0 || (flags >> 8) > kWaitScriptLock || used > stackSize ||
        used % 2 != 0 || !waitFits(flags >> 8, wait)) {
        return false;
    }
    auto sp = static_cast<uint16_t>(stackSize - used);
    in.bytes(stack + sp, used);
    if (!in.ok() || seg < 0 || !codeFits(static_cast<uint16_t>(seg), pc)) {
        return false;
    }
    // An ended thread never runs again: the scheduler deletes it.
    bool ended = (flags & (kThreadFinished | kThreadAborted)) != 0;
    if (!ended && !framesFit(stack, sp, frame)) {
        return false;
    }
    taken[id] = true;
    takeThread(static_cast<int16_t>(id));
    Thread& thread = *threadAddress(static_cast<int16_t>(id));
    thread = Thread{};
    thread.codeSeg = seg;
    thread.pc = pc;
    thread.stackSize = stackSize;
    thread.flags = flags & kSavedFlags;
    thread.waitKind = static_cast<uint8_t>(flags >> 8);
    thread.frame = frame;
    thread.returnValue = returnValue;
    thread.sp = sp;
    readWait(wait, thread);
    thread.codeHandle = lockCodeSegment(seg);
    thread.stackBase = static_cast<uint8_t*>(RMemAllocPtr(stackSize, nullptr, "vask stack"));
    if (thread.stackBase == nullptr) {
        throw EngineError::memoryFailed();
    }
    std::memcpy(thread.stackBase, stack, stackSize);
    return true;
}

}  // namespace

void saveThreads(SaveGameWriter& writer) {
    uint16_t count = 0;
    uint32_t size = 2;
    for (Thread* t = firstActiveThread(); t != nullptr; t = nextActiveThread(t)) {
        ++count;
        size += kRecordSize + usedStack(*t);
    }
    ArchiveBuffer buffer(size, "Unable to allocate VASK thread archive buffer");
    ByteWriter out = buffer.writer();
    out.u16(count);
    for (Thread* t = firstActiveThread(); t != nullptr; t = nextActiveThread(t)) {
        out.u16(static_cast<uint16_t>(threadID(t)));
        out.u16(static_cast<uint16_t>(t->codeSeg));
        out.u16(t->pc);
        out.u16(t->stackSize);
        out.u16(static_cast<uint16_t>((t->flags & kSavedFlags) | t->waitKind << 8));
        out.u16(t->frame);
        out.u16(static_cast<uint16_t>(t->returnValue));
        writeWait(out, *t);
        out.u16(usedStack(*t));
        out.bytes(t->stackBase + t->sp, usedStack(*t));
    }
    buffer.put(writer, kVaskId, out);
}

void loadThreads(SaveGameReader& saveGame) {
    cleanupThreads();
    initThreadList();
    if (saveGame.getChunkSize() == 0) {
        return;
    }
    ArchiveBuffer buffer(saveGame);
    ByteReader in = buffer.reader();
    bool taken[kThreadCount] = {};
    // A thread taken before a bad record is let go again.
    try {
        uint16_t count = in.u16();
        for (uint16_t i = 0; i < count; ++i) {
            if (!loadThread(in, taken)) {
                badSavedChunk();
            }
        }
        if (!in.ok() || in.remaining() != 0) {
            badSavedChunk();
        }
    } catch (...) {
        cleanupThreads();
        throw;
    }
}
