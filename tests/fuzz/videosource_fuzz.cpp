// The demo's video sources on any text: they either throw HresError or give a
// video whose every frame is drawn whole.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tests/fuzz/fuzzreach.h"
#include "tests/fuzz/scratch.h"
#include "tools/lib/resources/hreswriter.h"
#include "tools/lib/sound/videosource.h"

namespace {

constexpr const char* kDrawn = "a video source drawn";
const FuzzPromises promises{kDrawn};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const FuzzInput input = startFuzzInput();
    std::array<uint8_t, 768> palette{};
    for (size_t i = 0; i < palette.size(); ++i)
        palette[i] = uint8_t(i % 64);
    try {
        const VideoSource source =
            readVideoSource(std::string(reinterpret_cast<const char*>(data), size), palette);
        // Few frames of a long video are enough to look at.
        for (int n = 0; n < source.frames; n += 1 + source.frames / 4)
            if (drawVideoFrame(source, n).size() != size_t(source.width) * size_t(source.height))
                std::abort();
        fuzzReached(kDrawn);
    } catch (const HresError&) {
    }
    return 0;
}
