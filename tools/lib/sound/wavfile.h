// WAV files of plain samples: 8-bit unsigned or 16-bit signed PCM, or
// 8-bit mu-law, any number of channels interleaved.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct WavAudio {
    static constexpr uint16_t kPcm = 1;
    static constexpr uint16_t kMuLaw = 7;

    uint16_t format = kPcm;
    int32_t channels = 1;
    int32_t rate = 22050;
    int32_t bits = 16;
    // The sample data as stored: little-endian, channels interleaved.
    std::vector<uint8_t> data;
};

// False, with the reason in `error`, for a file that is not such a WAV file.
bool readWav(const std::string& path, WavAudio& audio, std::string& error);
bool writeWav(const std::string& path, const WavAudio& audio);
// The file's bytes.
std::vector<uint8_t> wavBytes(const WavAudio& audio);
