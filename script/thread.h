// A script thread: the machine state that the interpreter works on, and what
// the scheduler keeps to decide when it runs again.
#pragma once

#include <cstdint>

#include "core/files/stored.h"
#include "core/memory/rmem.h"
#include "core/time/calender.h"
#include "core/time/gameclock.h"

// Thread flags.
constexpr uint16_t kThreadWaiting = 0x1;
constexpr uint16_t kThreadFinished = 0x2;
constexpr uint16_t kThreadAborted = 0x4;
// Set by the delay built-ins; it has no effect of its own.
constexpr uint16_t kThreadBusy = 0x8;
constexpr uint16_t kThreadResultExpected = 0x10;
// The scheduler gives the thread slice after slice in one frame.
constexpr uint16_t kThreadKeepRunning = 0x20;
// A thread with any of these runs no slice.
constexpr uint16_t kThreadStopFlags = kThreadWaiting | kThreadFinished | kThreadAborted;

// What a waiting thread waits for. Other values test nothing: the thread
// waits until it is woken, like kWaitWakeUp.
enum ThreadWaitKind : uint8_t {
    kWaitNone = 0,
    kWaitTicks = 1,
    kWaitCalendar = 2,
    kWaitWakeUp = 3,
    kWaitScriptLock = 4,
};

constexpr uint16_t kThreadStackSize = 512;
constexpr int kThreadVarCount = 15;

struct Thread {
    // The stack grows downward from base + size; the stack pointer and the
    // frame are byte offsets from the base. Null while the thread is free.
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
    // The condition of a waiting thread, by kind: a game-clock delay, a
    // calendar delay, or the active item whose script lock it wants.
    uint8_t waitKind = kWaitNone;
    Countdown delay;
    DayCountdown calendarDelay;
    Stored<uint16_t> lockItem{0};
    int16_t threadVars[kThreadVarCount] = {};
    // Of the last built-in call.
    uint8_t* receiver = nullptr;
    int16_t argCount = 0;
};
