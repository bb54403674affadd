// A writer of Smacker files (version 2): a palette chunk on each frame whose
// palette changes, the picture in 4x4 blocks of the four kinds (void where
// the last frame shows through, solid, mono of two colours, full), coded with
// Huffman trees made for the file, and one uncompressed PCM sound track.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

struct SmackerSound {
    int rate = 22050;
    int channels = 1;  // 1 or 2
    int bits = 16;     // 8: unsigned; 16: signed, low byte first
    // The samples as stored, channels interleaved; empty: no track.
    std::vector<uint8_t> bytes;
};

struct SmackerMovie {
    int width = 0, height = 0;  // multiples of 4
    int rate = 10;              // frames a second
    // Each frame's pixels, width x height, rows from the top.
    std::vector<std::vector<uint8_t>> frames;
    // Each frame's palette: 256 colours, red, green and blue from 0 to 63.
    std::vector<std::array<uint8_t, 768>> palettes;
    // Played along: frame n carries the samples of its own time, silence past
    // the track's end; what lies past the last frame is left out.
    SmackerSound sound;
};

// The file's bytes. Throws HresError when the movie cannot be written so.
std::vector<uint8_t> encodeSmacker(const SmackerMovie& movie);
