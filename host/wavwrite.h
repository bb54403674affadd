// WAV files of plain samples as written: the headless host's mixed output,
// and the voice tools' decoded streams.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace host {

// A WAV file holding `data` as stored (little-endian, channels interleaved)
// under a format tag (1 PCM, 7 mu-law), channel count, rate and sample width.
std::vector<uint8_t> wavFileBytes(uint16_t format, int32_t channels, int32_t rate, int32_t bits,
                                  const uint8_t* data, std::size_t size);
// 16-bit PCM samples, channels interleaved, written to `path`; false when the
// file cannot be written.
bool writePcmWav(const char* path, const std::vector<int16_t>& samples, int32_t channels,
                 int32_t rate);

}  // namespace host
