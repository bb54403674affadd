// The video library on any file: it either fails the open or gives a video
// whose frames can all be taken in turn, each with a palette of 6-bit
// colours.
#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "media/video/videofile.h"
#include "tests/fuzz/fuzzreach.h"
#include "tests/fuzz/scratch.h"

namespace {

constexpr const char* kDecoded = "a video's frames decoded";
const FuzzPromises promises{kDecoded};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const FuzzInput input = startFuzzInput();
    std::ofstream("video.smk", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    std::unique_ptr<FileVideo> video = FileVideo::open("video.smk", nullptr);
    if (video == nullptr)
        return 0;
    for (uint32_t n = 1; n <= video->frameCount(); ++n) {
        for (int i = 0; i < 768; ++i)
            if (video->palette()[i] > 63)
                std::abort();
        video->decodeFrame();
        video->nextFrame();
    }
    if (video->frameCount() > 0)
        fuzzReached(kDecoded);
    return 0;
}
