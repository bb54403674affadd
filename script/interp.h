// The interpreter of the script byte code: a stack machine over signed
// 16-bit words that runs one thread in slices of at most 16 instructions.
#pragma once

#include <cstdint>

#include "script/thread.h"

// The thread being interpreted; built-in functions read their context from it.
extern Thread* currentThread;

constexpr int kSliceLength = 16;

// Runs at most one slice of the thread; 1 when it finished by returning from
// its outermost function during this slice, otherwise 0.
int16_t runSlice(Thread& thread);
