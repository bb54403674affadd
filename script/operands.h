// The operand decoders of the interpreter: address, bit and object operands.
// Each reads its operand at the program counter and moves past it.
#pragma once

#include <cstdint>

#include "script/machine.h"

struct BitOperand {
    uint8_t* byte;
    uint8_t mask;
};

// The receiver of a method call: its bytes and its reference, which becomes `this`.
struct ObjectOperand {
    ScriptSpan at;
    ScriptRef ref;
};

ScriptSpan byteAddress(Machine& machine);
BitOperand bitAddress(Machine& machine);
ObjectOperand objectOperand(Machine& machine);
