// videogen [--picture] <source> <palette> <output>: draws a video of the demo
// from its text, in the colours of a palette file (768 bytes, 6-bit
// components, as tileart writes noon.pal), and writes it as the game's video
// files are kept; with --picture, writes its first frame as an interface
// image instead, in the entries that night keeps as they are
// (docs/videos.md).
#include <cstdio>
#include <cstring>
#include <fstream>

#include "tools/lib/resources/hreswriter.h"
#include "tools/lib/resources/textwords.h"
#include "tools/lib/sound/videosource.h"

namespace {

// An unpacked interface image: 16-bit width, height and packed flag (0), then
// the pixels row by row.
void writePicture(const VideoSource& source, const std::string& path) {
    std::vector<uint8_t> bytes = {uint8_t(source.width),
                                  uint8_t(source.width >> 8),
                                  uint8_t(source.height),
                                  uint8_t(source.height >> 8),
                                  0,
                                  0};
    const std::vector<uint8_t> pixels = drawVideoFrame(source, 0);
    bytes.insert(bytes.end(), pixels.begin(), pixels.end());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out.flush())
        throw HresError("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
    const bool picture = argc == 5 && std::strcmp(argv[1], "--picture") == 0;
    if (argc != 4 && !picture) {
        std::fprintf(stderr, "usage: videogen [--picture] <source> <palette> <output>\n");
        return 2;
    }
    char** args = argv + (picture ? 2 : 1);
    try {
        const std::string text = readToolFile(args[0], "video source", 1 << 20);
        const std::string colours = readToolFile(args[1], "palette", 768);
        std::array<uint8_t, 768> palette{};
        if (colours.size() != palette.size())
            throw HresError(std::string(args[1]) + ": a palette is 768 bytes");
        std::copy(colours.begin(), colours.end(), palette.begin());
        const VideoSource source =
            readVideoSource(text, palette, picture ? VideoColours::keptAtNight : VideoColours::any);
        if (picture)
            writePicture(source, args[2]);
        else
            writeVideoFile(source, args[2]);
    } catch (const HresError& error) {
        std::fprintf(stderr, "videogen: %s: %s\n", args[0], error.what());
        return 1;
    }
    return 0;
}
