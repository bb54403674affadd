/*
 * Reads and writes WAV files of plain samples. Reading loads the whole file and walks its chunks
 * until the first data chunk that follows a format chunk. Writing builds the bytes in memory with
 * wavBytes() and puts them out in one go.
 */
#include "tools/lib/sound/wavfile.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "core/files/bytestream.h"
#include "host/wavwrite.h"

namespace {

// Packs four letters with the first in the lowest byte, as a little-endian read of the file gives
// them: "RIFF" becomes 0x46464952. The fifth array element is the literal's closing null.
constexpr uint32_t tag(const char (&name)[5]) {
    return static_cast<uint32_t>(name[0]) | static_cast<uint32_t>(name[1]) << 8 |
           static_cast<uint32_t>(name[2]) << 16 | static_cast<uint32_t>(name[3]) << 24;
}

}  // namespace

bool readWav(const std::string& path, WavAudio& audio, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    const std::vector<uint8_t> file{std::istreambuf_iterator<char>(in),
                                    std::istreambuf_iterator<char>()};
    ByteReader reader(file.data(), file.size());
    const uint32_t riff = reader.u32();
    reader.u32();
    if (riff != tag("RIFF") || reader.u32() != tag("WAVE")) {
        error = path + " is not a WAV file";
        return false;
    }
    bool haveFormat = false;
    while (reader.ok() && reader.remaining() >= 8) {
        const uint32_t id = reader.u32();
        const uint32_t size = reader.u32();
        // A chunk that claims more than the file holds ends the walk, before its size is used for
        // an allocation.
        if (size > reader.remaining())
            break;
        // The fields read below take 16 bytes; a longer format chunk has its remainder read into
        // `rest` and dropped.
        if (id == tag("fmt ") && size >= 16) {
            audio.format = reader.u16();
            audio.channels = reader.u16();
            audio.rate = static_cast<int32_t>(reader.u32());
            reader.u32();
            reader.u16();
            audio.bits = reader.u16();
            std::vector<uint8_t> rest(size - 16);
            reader.bytes(rest.data(), rest.size());
            haveFormat = true;
        } else if (id == tag("data") && haveFormat) {
            // A data chunk ahead of the format falls to the skipping branch, as its samples could
            // not be interpreted yet.
            audio.data.resize(size);
            reader.bytes(audio.data.data(), size);
            const bool plain =
                (audio.format == WavAudio::kPcm && (audio.bits == 8 || audio.bits == 16)) ||
                (audio.format == WavAudio::kMuLaw && audio.bits == 8);
            if (!plain || audio.channels < 1) {
                error = path + ": only 8-bit or 16-bit PCM and 8-bit mu-law are read";
                return false;
            }
            return true;
        } else {
            // Chunks are padded to an even length that their size leaves out, so a size of 3 skips
            // 4 bytes. The minimum below allows for a last chunk without its padding.
            std::vector<uint8_t> skipped(size + (size & 1));
            reader.bytes(skipped.data(), std::min<size_t>(skipped.size(), reader.remaining()));
        }
    }
    error = path + " has no sample data";
    return false;
}

std::vector<uint8_t> wavBytes(const WavAudio& audio) {
    return host::wavFileBytes(audio.format, audio.channels, audio.rate, audio.bits,
                              audio.data.data(), audio.data.size());
}

bool writeWav(const std::string& path, const WavAudio& audio) {
    const std::vector<uint8_t> file = wavBytes(audio);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()),
              static_cast<std::streamsize>(file.size()));
    return static_cast<bool>(out);
}
