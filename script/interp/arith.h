// The binary operators of the script machine on signed 16-bit words: a is
// the deeper word, b the top. The result is cut to 16 bits by the caller.
// DIV and MOD need b ≠ 0: the callers fault first.
#pragma once

#include <cstdint>

#include "script/interp/opcodes.h"

template <op::Opcode Op>
[[gnu::always_inline]] constexpr int32_t applyBinary(int16_t a, int16_t b) {
    using namespace op;
    if constexpr (Op == ADD)
        return a + b;
    if constexpr (Op == SUB)
        return a - b;
    if constexpr (Op == MUL)
        return a * b;
    if constexpr (Op == DIV)
        return a / b;
    if constexpr (Op == MOD)
        return a % b;
    if constexpr (Op == EQ)
        return a == b;
    if constexpr (Op == NE)
        return a != b;
    if constexpr (Op == GT)
        return a > b;
    if constexpr (Op == LT)
        return a < b;
    if constexpr (Op == GE)
        return a >= b;
    if constexpr (Op == LE)
        return a <= b;
    if constexpr (Op == SHR)
        return int32_t{a} >> (b & 31);
    if constexpr (Op == SHL)
        return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint16_t>(a)) << (b & 31));
    if constexpr (Op == AND)
        return a & b;
    if constexpr (Op == OR)
        return a | b;
    if constexpr (Op == XOR)
        return a ^ b;
    if constexpr (Op == LAND)
        return a != 0 && b != 0;
    if constexpr (Op == LOR)
        return a != 0 || b != 0;
    if constexpr (Op == LXOR)
        return (a != 0) != (b != 0);
}

// Whether the operator faults on a divisor of 0.
constexpr bool dividesBy(op::Opcode code) {
    return code == op::DIV || code == op::MOD;
}
