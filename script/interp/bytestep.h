// One instruction run from the bytes of its code segment, every fetch, stack
// access and operand checked as it is made. The decoded path of the
// interpreter hands this path every instruction that it does not run itself,
// and every one whose checks would fail: faults are raised here only.
#pragma once

#include <cstdint>

#include "script/interp/calls.h"
#include "script/thread.h"

// What the bytes path leaves: the program counter and stack pointer (the
// frame is in the thread), and what the instruction asks of the slice.
struct BytesStep {
    uint32_t pc;
    uint16_t sp;
    Step step;
};

// Runs the instruction at pc of the thread's code segment, with the stack
// pointer sp and the frame; a fault ends the thread as aborted. The slice's
// machine comes and goes in scalars, so that it stays in registers.
BytesStep runBytes(Thread& thread, uint32_t sp, uint32_t pc, uint32_t frame);
