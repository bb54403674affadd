/*
 * Lays out a 44-byte WAV header and the sample data in one buffer sized beforehand. writePcmWav
 * first turns its samples into little-endian bytes, passes them through wavFileBytes and writes
 * the result to disk.
 */
#include "host/wavwrite.h"

#include <cstring>
#include <fstream>

namespace host {

namespace {

// Little-endian fields written at a place of a block of known size.
class FieldWriter {
public:
    // Advances a bare pointer with no bounds check: the block must already be large enough for the
    // fields written through it.
    explicit FieldWriter(uint8_t* at) : at_(at) {}
    void u16(uint32_t value) {
        *at_++ = static_cast<uint8_t>(value);
        *at_++ = static_cast<uint8_t>(value >> 8);
    }
    void u32(uint32_t value) {
        u16(value & 0xFFFF);
        u16(value >> 16);
    }
    void tag(const char (&name)[5]) {
        std::memcpy(at_, name, 4);
        at_ += 4;
    }

private:
    uint8_t* at_;
};

}  // namespace

std::vector<uint8_t> wavFileBytes(uint16_t format, int32_t channels, int32_t rate, int32_t bits,
                                  const uint8_t* data, std::size_t size) {
    const auto blockAlign = static_cast<uint32_t>(channels * bits / 8);
    // The data chunk is padded to an even size, as RIFF asks.
    const std::size_t padded = size + (size & 1);
    std::vector<uint8_t> out(44 + padded, 0);
    FieldWriter header(out.data());
    header.tag("RIFF");
    // The RIFF size counts the padding byte, but the data chunk's own size does not. For 5 data
    // bytes the buffer is 50 bytes, this field is 42 and the data size stays 5.
    header.u32(static_cast<uint32_t>(36 + padded));
    header.tag("WAVE");
    header.tag("fmt ");
    header.u32(16);
    header.u16(format);
    header.u16(static_cast<uint32_t>(channels));
    header.u32(static_cast<uint32_t>(rate));
    header.u32(static_cast<uint32_t>(rate) * blockAlign);
    header.u16(blockAlign);
    header.u16(static_cast<uint32_t>(bits));
    header.tag("data");
    header.u32(static_cast<uint32_t>(size));
    // An empty input may come with a null pointer, which memcpy must not be given even for zero
    // bytes.
    if (size > 0)
        std::memcpy(out.data() + 44, data, size);
    return out;
}

bool writePcmWav(const char* path, const std::vector<int16_t>& samples, int32_t channels,
                 int32_t rate) {
    std::vector<uint8_t> data(samples.size() * 2);
    FieldWriter writer(data.data());
    for (int16_t sample : samples)
        writer.u16(static_cast<uint16_t>(sample));
    const std::vector<uint8_t> file = wavFileBytes(1, channels, rate, 16, data.data(), data.size());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()),
              static_cast<std::streamsize>(file.size()));
    return static_cast<bool>(out);
}

}  // namespace host
