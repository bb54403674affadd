// soundgen <source> <output>: makes a sound of the demo from its text: a tone
// list (.tones) becomes the samples of a sound effect or loop, a note list
// (.notes) an XMIDI music file (docs/audio.md).
#include <cstdio>
#include <fstream>
#include <string>

#include "core/files/inputfile.h"
#include "tools/lib/sound/soundsource.h"

namespace {

constexpr size_t kMostSourceBytes = 1 << 20;

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: soundgen <source.tones|source.notes> <output>\n");
        return 2;
    }
    const std::string source = argv[1];
    std::string error;
    const auto text = readInputFile(source, "sound source", kMostSourceBytes, error);
    if (!text) {
        std::fprintf(stderr, "soundgen: %s\n", error.c_str());
        return 1;
    }
    std::vector<uint8_t> bytes;
    try {
        if (endsWith(source, ".tones"))
            bytes = synthesiseTones(*text);
        else if (endsWith(source, ".notes"))
            bytes = writeNotes(*text);
        else
            throw SoundSourceError("the source is neither .tones nor .notes");
    } catch (const SoundSourceError& fault) {
        std::fprintf(stderr, "soundgen: %s: %s\n", source.c_str(), fault.what());
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
        std::fprintf(stderr, "soundgen: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
