/*
 * Builds the whole WAV file in memory, header first and then the samples, and writes it in one
 * call. The put helpers append low bytes first, so the byte order is the same on any machine.
 */
#include "host/wavfile.h"

#include <cstdio>
#include <memory>

namespace host {

namespace {

void put16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void put32(std::vector<uint8_t>& out, uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

void putTag(std::vector<uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

}  // namespace

bool writeWav(const char* path, const std::vector<int16_t>& stereoSamples, int rate) {
    constexpr uint32_t kChannels = 2;
    constexpr uint32_t kBytesPerSample = 2;
    const auto dataSize = static_cast<uint32_t>(stereoSamples.size() * kBytesPerSample);
    std::vector<uint8_t> file;
    putTag(file, "RIFF");
    // The RIFF size leaves out its own first 8 bytes: 44 header bytes minus 8 gives 36, plus the
    // samples.
    put32(file, 36 + dataSize);
    putTag(file, "WAVE");
    putTag(file, "fmt ");
    put32(file, 16);
    put16(file, 1);  // plain samples
    put16(file, kChannels);
    put32(file, static_cast<uint32_t>(rate));
    put32(file, static_cast<uint32_t>(rate) * kChannels * kBytesPerSample);
    put16(file, kChannels * kBytesPerSample);
    put16(file, 8 * kBytesPerSample);
    putTag(file, "data");
    put32(file, dataSize);
    for (int16_t sample : stereoSamples)
        put16(file, static_cast<uint16_t>(sample));
    // The deleter drops fclose's result, so the explicit flush below is what brings a late write
    // error into the return value.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(path, "wb"), std::fclose);
    return out && std::fwrite(file.data(), 1, file.size(), out.get()) == file.size() &&
           std::fflush(out.get()) == 0;
}

}  // namespace host
