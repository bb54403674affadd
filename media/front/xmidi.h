// XMIDI sequences: an IFF file of one or more sequences, each an event list
// whose notes carry their length and whose time runs at 120 ticks a second.
// Converted here into a time-ordered list of plain MIDI channel messages.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr uint32_t kXmidiTicksPerSecond = 120;

struct MidiEvent {
    uint32_t tick;
    uint8_t status;
    uint8_t data1;
    uint8_t data2;
};

struct MidiSequence {
    std::vector<MidiEvent> events;
    // The tick at which the sequence ends: its end-of-track mark, or the last
    // note's end when that comes later.
    uint32_t endTick = 0;
};

// Converts sequence `number` (from 0) of the file; false with the reason in
// `error` when the data is not such a file or the sequence is missing. Every
// size and count in the data is checked against `length`.
bool convertXmidi(const uint8_t* data, size_t length, int number, MidiSequence& sequence,
                  std::string& error);
