// The video files of the demo, written as Smacker files.
#include <fstream>

#include "tools/lib/resources/hreswriter.h"
#include "tools/lib/sound/smackerwriter.h"
#include "tools/lib/sound/videosource.h"

namespace {

constexpr int kSoundRate = 22050;

}  // namespace

void writeVideoFile(const VideoSource& source, const std::string& path) {
    SmackerMovie movie;
    movie.width = source.width;
    movie.height = source.height;
    movie.rate = source.rate;
    // Picture and palette are added together, so the two lists stay in step, one entry a frame.
    for (int n = 0; n < source.frames; ++n) {
        movie.frames.push_back(drawVideoFrame(source, n));
        movie.palettes.push_back(videoFramePalette(source, n));
    }
    movie.sound.rate = kSoundRate;
    // channels and bits keep their defaults, 1 and 16, so the samples must go out as signed pairs,
    // low byte first.
    for (int16_t sample : source.sound) {
        movie.sound.bytes.push_back(uint8_t(sample));
        movie.sound.bytes.push_back(uint8_t(uint16_t(sample) >> 8));
    }
    const std::vector<uint8_t> bytes = encodeSmacker(movie);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // A file that could not be opened also ends here: the stream stays failed through write, and
    // flush reports it.
    if (!out.flush())
        throw HresError("cannot write " + path);
}
