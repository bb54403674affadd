// The emulated screen's share of a main-loop pass: at the end of each pass
// the video card looks whether the picture changed and hands it to the host.
// Measured on the headless host, whose clock moves one frame a pass, for a
// picture that stands still and for one that changes every pass.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "core/platform/host.h"
#include "core/platform/machine.h"
#include "core/platform/videocard.h"
#include "host/headless/headlesshost.h"

namespace {

// A headless machine in the 640x480 mode with a picture in the first bank.
struct Screen {
    host::HeadlessHost machine;
    uint8_t* window = nullptr;
    Screen() {
        host::setCurrent(&machine);
        ResetVideoCard();
        VideoSetMode(kSvgaMode, true);
        window = VideoWindowForWrite(0xA0000);
        for (uint32_t i = 0; i < kWindowSize; ++i)
            window[i] = uint8_t(i * 7);
    }
    ~Screen() { host::setCurrent(nullptr); }
};

void BM_PassEndStillPicture(benchmark::State& state) {
    Screen screen;
    for (auto _ : state)
        endHostPass(false);
    state.counters["frames"] = double(screen.machine.frameCount());
}
BENCHMARK(BM_PassEndStillPicture);

void BM_PassEndChangingPicture(benchmark::State& state) {
    Screen screen;
    uint8_t n = 0;
    for (auto _ : state) {
        screen.window[1000] = ++n;
        endHostPass(false);
    }
    state.counters["frames"] = double(screen.machine.frameCount());
}
BENCHMARK(BM_PassEndChangingPicture);

}  // namespace
