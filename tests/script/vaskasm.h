// A small assembler for script byte code in the tests: opcodes, operands and
// forward labels, little-endian like the program files.
#pragma once

#include <cstdint>
#include <vector>

#include "script/interp/opcodes.h"

class Vasm {
public:
    // A code segment's header: its string table is (strSeg, strOff).
    explicit Vasm(int16_t strSeg = 0, uint16_t strOff = 0) {
        w(0).w(static_cast<uint16_t>(strSeg)).w(strOff);
    }
    Vasm& b(uint8_t value) {
        bytes.push_back(value);
        return *this;
    }
    Vasm& w(uint16_t value) {
        return b(static_cast<uint8_t>(value)).b(static_cast<uint8_t>(value >> 8));
    }
    Vasm& push(int16_t value) { return b(op::PUSHCONST).w(static_cast<uint16_t>(value)); }
    // A word to be patched with a label later; its position.
    size_t hole() {
        w(0xDEAD);
        return bytes.size() - 2;
    }
    uint16_t here() const { return static_cast<uint16_t>(bytes.size()); }
    void patch(size_t at, uint16_t value) {
        bytes[at] = static_cast<uint8_t>(value);
        bytes[at + 1] = static_cast<uint8_t>(value >> 8);
    }
    Vasm& append(const std::vector<uint8_t>& more) {
        bytes.insert(bytes.end(), more.begin(), more.end());
        return *this;
    }

    std::vector<uint8_t> bytes;
};

// Words as little-endian bytes, for data segments, exports and tables.
inline std::vector<uint8_t> words(std::initializer_list<int32_t> values) {
    std::vector<uint8_t> out;
    for (int32_t v : values) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    }
    return out;
}
