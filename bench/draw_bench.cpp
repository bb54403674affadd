// Drawing to the screen through the screen port, in frames a second: a
// full-screen blit and a screen of text, beside a plain copy of a 640x480
// frame in memory, which no screen path can beat.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "core/graphics/drawport.h"
#include "core/graphics/font.h"
#include "core/graphics/screenport.h"
#include "core/graphics/vesa.h"
#include "core/platform/dpmi.h"
#include "core/platform/videocard.h"

namespace {

constexpr int kWidth = 640, kHeight = 480;

void openScreen() {
    ResetConventionalMemory();
    ResetVideoCard();
    OpenSvgaScreen(screenPort);
    screenPort.setOrigin({0, 0});
}

void framesPerSecond(benchmark::State& state) {
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_MemcpyFrame(benchmark::State& state) {
    std::vector<uint8_t> from(kWidth * kHeight, 7), to(kWidth * kHeight);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    framesPerSecond(state);
}
BENCHMARK(BM_MemcpyFrame);

// The whole screen from one image, in the opaque and the transparent mode.
void BM_ScreenBlit(benchmark::State& state) {
    openScreen();
    std::vector<uint8_t> pixels(kWidth * kHeight);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = uint8_t(i % 13 ? i : 0);
    const gPixelBuffer image = {{kWidth, kHeight}, pixels.data()};
    screenPort.setMode(int8_t(state.range(0)));
    for (auto _ : state)
        screenPort.bltPixels(image, 0, 0, 0, 0, kWidth, kHeight);
    framesPerSecond(state);
    CloseSvgaScreen();
}
BENCHMARK(BM_ScreenBlit)->Arg(kDrawOpaque)->Arg(kDrawTransparent);

// Every line of the screen filled with text in the system font.
void BM_ScreenText(benchmark::State& state) {
    openScreen();
    screenPort.setFont(&systemFont);
    screenPort.setMode(kDrawTransparent);
    screenPort.setColor(15);
    const char* line =
        "The quick brown fox jumps over the lazy dog; 0123456789 pack my box with five dozen jugs.";
    for (auto _ : state) {
        for (int y = 0; y + systemFont.height <= kHeight; y += systemFont.height) {
            screenPort.moveTo(0, int16_t(y));
            screenPort.drawText(line);
        }
    }
    framesPerSecond(state);
    CloseSvgaScreen();
}
BENCHMARK(BM_ScreenText);

}  // namespace
