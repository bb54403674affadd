/*
 * Keeps a thread's stack pointer and code segment within bounds while a slice works on copies of
 * sp and pc.
 */
#include "script/machine.h"

#include "core/errors.h"

void throwScriptFault(const char* text) {
    throw ScriptFault{text};
}

Machine::Machine(Thread& thread)
    : thread(thread),
      sp(thread.sp),
      pc(thread.pc),
      stackBase(thread.stackBase),
      stackSize(thread.stackSize) {
    VERIFY(thread.codeHandle != nullptr && *thread.codeHandle != nullptr);
    VERIFY(stackBase != nullptr);
    loadCode();
}

void Machine::loadCode() {
    void* data = *thread.codeHandle;
    code = {static_cast<uint8_t*>(data), static_cast<uint32_t>(RMemPtrSize(data))};
}

void Machine::reserve(int32_t n) {
    // Worked out in signed 32 bits, so a crossing shows before the cast could wrap it: sp 4 with n
    // 6 gives -2.
    int32_t next = sp - n;
    if (next < 0) {
        throwScriptFault("Script stack overflow");
    }
    if (next > stackSize) {
        throwScriptFault("Script stack underflow");
    }
    sp = static_cast<uint16_t>(next);
}

void Machine::enterSegment(int16_t seg) {
    // Locked before the old one is released: if this throws, the thread still holds its old
    // segment.
    RMemHandle next = lockCodeSegment(seg);
    RMemUnlockHandle(thread.codeHandle);
    thread.codeHandle = next;
    thread.codeSeg = seg;
    loadCode();
}
