// voiceenc [options] IN.wav OUT: writes the samples of a WAV file (8-bit or
// 16-bit PCM) as a compressed voice stream.
//   --published  the published magic instead of the program's own
//   --version N  stream version, 0 to 7 (default 2)
//   --type N     file type: 1 or 2 for 8-bit input (default 2), 3 to 6 for
//                16-bit input (default 5)
//   --block N    block size (default 256)
//   --order N    highest order of the linear predictor (default 0: none)
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

#include "core/files/lebytes.h"
#include "tools/lib/sound/voiceencoder.h"
#include "tools/lib/sound/wavfile.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: voiceenc [--published] [--version N] [--type N] [--block N] "
                 "[--order N] IN.wav OUT\n");
    return 2;
}

// The WAV samples as values of the file type, or false when the type does
// not hold samples of that size.
bool samplesOf(const WavAudio& audio, int32_t type, VoicePcm& pcm) {
    pcm.channels = audio.channels;
    if (audio.format != WavAudio::kPcm)
        return false;
    if (audio.bits == 8) {
        if (type != 1 && type != 2)
            return false;
        for (uint8_t byte : audio.data)
            pcm.samples.push_back(type == 2 ? byte : byte - 128);
        return true;
    }
    if (type < 3 || type > 6)
        return false;
    const int32_t bias = (type == 4 || type == 6) ? 32768 : 0;
    for (size_t i = 0; i + 1 < audio.data.size(); i += 2)
        pcm.samples.push_back(static_cast<int16_t>(getLE16(&audio.data[i])) + bias);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    VoiceEncoding encoding;
    int32_t type = 0;
    int i = 1;
    for (; i < argc && argv[i][0] == '-' && argv[i][1] == '-'; ++i) {
        const std::string option = argv[i];
        if (option == "--published") {
            encoding.ownMagic = false;
            continue;
        }
        if (i + 1 >= argc)
            return usage();
        const int32_t value = std::atoi(argv[++i]);
        if (option == "--version")
            encoding.version = value;
        else if (option == "--type")
            type = value;
        else if (option == "--block")
            encoding.blockSize = value;
        else if (option == "--order")
            encoding.maxOrder = value;
        else
            return usage();
    }
    if (argc - i != 2)
        return usage();

    WavAudio audio;
    std::string error;
    if (!readWav(argv[i], audio, error)) {
        std::fprintf(stderr, "voiceenc: %s\n", error.c_str());
        return 1;
    }
    encoding.fileType = type != 0 ? type : audio.bits == 8 ? 2 : 5;
    VoicePcm pcm;
    if (!samplesOf(audio, encoding.fileType, pcm)) {
        std::fprintf(stderr, "voiceenc: file type %d does not hold %d-bit samples\n",
                     encoding.fileType, audio.bits);
        return 1;
    }
    try {
        const std::vector<uint8_t> stream = encodeVoice(pcm, encoding);
        std::ofstream out(argv[i + 1], std::ios::binary);
        out.write(reinterpret_cast<const char*>(stream.data()),
                  static_cast<std::streamsize>(stream.size()));
        if (!out) {
            std::fprintf(stderr, "voiceenc: cannot write %s\n", argv[i + 1]);
            return 1;
        }
    } catch (const std::invalid_argument&) {
        std::fprintf(stderr, "voiceenc: version, channels, block size or order out of range\n");
        return 1;
    }
    return 0;
}
