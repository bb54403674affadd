// The machine state of a script thread that the interpreter works on. The
// scheduler's bookkeeping (lists, waits, saving) is built around it.
#pragma once

#include <cstdint>

#include "core/rmem.h"

// Thread flags.
constexpr uint16_t kThreadWaiting = 0x1;
constexpr uint16_t kThreadFinished = 0x2;
constexpr uint16_t kThreadAborted = 0x4;
constexpr uint16_t kThreadResultExpected = 0x10;

constexpr uint16_t kThreadStackSize = 512;
constexpr int kThreadVarCount = 15;

struct Thread {
    // The stack grows downward from base + size; the stack pointer and the
    // frame are byte offsets from the base.
    uint8_t* stackBase = nullptr;
    uint16_t stackSize = kThreadStackSize;
    uint16_t sp = 0;
    uint16_t frame = 0;
    int16_t codeSeg = 0;
    // Locked while the thread runs in the segment.
    RMemHandle codeHandle = nullptr;
    uint16_t pc = 0;
    int16_t returnValue = 0;
    uint16_t flags = 0;
    int16_t threadVars[kThreadVarCount] = {};
    // Of the last built-in call.
    uint8_t* receiver = nullptr;
    int16_t argCount = 0;
};
