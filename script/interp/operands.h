// The operand decoders of the interpreter: address, bit and object operands.
// Each reads its operand at the program counter and moves past it.
#pragma once

#include <cstdint>

#include "script/interp/machine.h"

struct BitOperand {
    uint8_t* byte;
    uint8_t mask;
};

// The receiver of a method call: its bytes and its reference, which becomes `this`.
struct ObjectOperand {
    ScriptSpan at;
    ScriptRef ref;
};

// The stack from the frame + off on: a local below the frame, an argument
// above it.
[[gnu::always_inline]] inline ScriptSpan frameSpan(const Machine& machine, int32_t off) {
    return machine.stackSpan(machine.thread.frame + off);
}

// The address operand whose mode byte has been read.
ScriptSpan addressOfMode(Machine& machine, uint8_t mode);

// Most address operands name a local or an argument (mode 1): that mode is
// decoded in line, the others out of line.
[[gnu::always_inline]] inline ScriptSpan byteAddress(Machine& machine) {
    uint8_t mode = machine.fetchByte();
    if (mode == 1) {
        return frameSpan(machine, static_cast<int16_t>(machine.fetchWord()));
    }
    return outOfLine(machine, addressOfMode, mode);
}

BitOperand bitAddress(Machine& machine);
ObjectOperand objectOperand(Machine& machine);
