// A Smacker file as FFmpeg decodes it, frame by frame and sample by sample,
// for tests that hold the writer and the video library to it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct SmackerDecoding {
    bool opened = false;
    std::vector<std::vector<uint8_t>> frames;  // width x height pixels each
    // Each frame's palette, in 6-bit components.
    std::vector<std::array<uint8_t, 768>> palettes;
    int soundRate = 0, soundChannels = 0, soundBits = 0;
    // The sound track's samples, interleaved, as stored: 8-bit unsigned or
    // 16-bit signed.
    std::vector<uint8_t> sound;
};

SmackerDecoding decodeSmacker(const std::string& path);
