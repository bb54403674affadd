// The script program that the script-thread target's saved threads run in,
// and that its seeds' threads are made in: a data segment, an export table
// and segment 2, straight code without jumps, so that a restored thread
// cannot loop: ENTER 0, PUSHONE, PUSHCONST 5, ADD, CCALL 0 of 1 argument,
// RETVAL.
#pragma once

#include <cstdint>
#include <vector>

#include "core/resources/resources.h"
#include "tools/lib/resources/hreswriter.h"

constexpr int16_t kVaskCodeSegment = 2;
// The code's place past the segment's header, where its export entry starts it.
constexpr uint16_t kVaskEntry = 6;

inline void writeVaskProgram(const char* path) {
    HresWriter writer;
    writer.addGroup(MAKE_ID('V', 'A', 'S', 'K'));
    writer.addResource(MAKE_ID('_', '_', 'D', 'A'), std::vector<uint8_t>(16));
    writer.addResource(MAKE_ID('_', 'E', 'X', 'P'), {0, 0, 2, 0, kVaskEntry, 0});
    writer.addResource(MAKE_ID('C', 'O', 'D', 'E'),
                       {0, 0, 0, 0, 0, 0, 35, 0, 0, 5, 6, 5, 0, 53, 31, 1, 0, 0, 36});
    writer.write(path);
}
