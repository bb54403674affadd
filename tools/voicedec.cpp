// voicedec IN OUT: decodes a compressed voice stream through the engine's
// codec and writes exactly the bytes the codec puts out: the bytes passed on
// unchanged and the samples in the file type's format, channels interleaved.
// voicedec --wav IN OUT.wav writes the samples as a WAV file instead, at the
// game's 22,050 samples a second.
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/errors/errors.h"
#include "core/files/inputfile.h"
#include "tools/lib/sound/voicememory.h"
#include "tools/lib/sound/wavfile.h"

namespace {

// A stream is read whole, up to this many bytes: some 25 minutes of 16-bit
// sound even if it were stored uncompressed, where a spoken line lasts
// seconds.
constexpr size_t kMostStreamBytes = 64u << 20;

void toStandardError(const char* text) {
    std::fputs(text, stderr);
}

// The samples of the decoded types as a WAV file holds them: 8-bit unsigned,
// 16-bit signed low byte first, or mu-law.
WavAudio wavOf(const VoiceDecoding& decoded) {
    WavAudio audio;
    audio.channels = decoded.channels;
    const int32_t type = decoded.fileType;
    audio.data.assign(decoded.output.begin() + decoded.passedBytes, decoded.output.end());
    std::vector<uint8_t>& data = audio.data;
    if (type == 0 || type == 7) {
        audio.format = WavAudio::kMuLaw;
        audio.bits = 8;
    } else if (type == 1 || type == 2) {
        audio.bits = 8;
        if (type == 1)
            for (uint8_t& byte : data)
                byte ^= 0x80;
    } else {
        data.resize(data.size() & ~size_t{1});
        for (size_t i = 0; i < data.size(); i += 2) {
            if (type == 3 || type == 4)
                std::swap(data[i], data[i + 1]);
            if (type == 4 || type == 6)
                data[i + 1] ^= 0x80;
        }
    }
    return audio;
}

bool writeBytes(const char* path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    const bool wav = argc == 4 && std::string(argv[1]) == "--wav";
    if (argc != 3 && !wav) {
        std::fprintf(stderr, "usage: voicedec [--wav] IN OUT\n");
        return 2;
    }
    const char* inPath = argv[argc - 2];
    const char* outPath = argv[argc - 1];
    std::string error;
    const std::optional<std::string> bytes =
        readInputFile(inPath, "voice stream", kMostStreamBytes, error);
    if (!bytes) {
        std::fprintf(stderr, "voicedec: %s\n", error.c_str());
        return 1;
    }
    const std::vector<uint8_t> stream(bytes->begin(), bytes->end());
    SetMessageHook(toStandardError);
    const VoiceDecoding decoded = decodeVoice(stream);
    bool ok;
    if (wav)
        ok = decoded.fileType >= 0 && writeWav(outPath, wavOf(decoded));
    else
        ok = writeBytes(outPath, decoded.output);
    if (!ok)
        std::fprintf(stderr, "voicedec: cannot write %s\n", outPath);
    return ok && !decoded.failed ? 0 : 1;
}
