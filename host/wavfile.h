// Sound kept by a host written as a WAV file: 16-bit stereo frames at a rate.
#pragma once

#include <cstdint>
#include <vector>

namespace host {

// False when the file cannot be written.
bool writeWav(const char* path, const std::vector<int16_t>& stereoSamples, int rate);

}  // namespace host
