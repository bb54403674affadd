// Writes XMIDI files: one sequence of notes, each with its channel, key,
// velocity and length, and the instruments of the channels, in a file with
// its directory, as the game's music resources are.
#pragma once

#include <cstdint>
#include <vector>

struct XmidiNote {
    uint32_t tick;  // 120 ticks a second
    uint8_t channel;
    uint8_t key;
    uint8_t velocity;
    uint32_t length;  // in ticks
};

struct XmidiProgram {
    uint8_t channel;
    uint8_t program;  // General MIDI instrument, from 0
};

// The end of the sequence is the end of its last note, or `endTick` when
// that is later.
std::vector<uint8_t> writeXmidi(const std::vector<XmidiProgram>& programs,
                                const std::vector<XmidiNote>& notes, uint32_t endTick = 0);
