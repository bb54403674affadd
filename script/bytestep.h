// One instruction run from the bytes of its code segment, every fetch, stack
// access and operand checked as it is made. The pre-decoded path of the
// interpreter hands this path every instruction that it does not run itself,
// and every one whose checks would fail: faults are raised here only.
#pragma once

#include <cstdint>

#include "script/calls.h"
#include "script/machine.h"

// Runs the instruction at the machine's program counter.
Step stepBytes(Machine& machine);

// Notes the instruction at offset `at` of the thread's code segment as the
// place of a stop.
[[gnu::cold]] void noteStop(const Thread& thread, uint16_t at, const char* text);
// Ends the thread as aborted on the instruction at offset `at`.
Step abortThread(Thread& thread, uint16_t at, const char* text);
