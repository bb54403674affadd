/*
 * Measures how often three parts of the program run, and manages the debug lines that show it.
 * Each counter's update turns the game ticks since its last call into a rate; FrameStats also
 * keeps a ring of samples and summarises it once per nominal second. The lines live in one table
 * that createStatusLines fills, the print functions look up and deleteStatusLines partly empties.
 * A missing line is a null entry, which the print functions skip.
 */
#include "core/time/gamerate.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <new>

#include "core/errors/errors.h"
#include "core/errors/messager.h"
#include "core/graphics/screenport.h"
#include "core/services/display.h"
#include "core/services/screens.h"
#include "core/time/gameclock.h"

// The game clock reads 0 before main runs, so the counters start there.
FrameStats displayRate(10, kGameTicksPerSecond, 0);
FrameCounter engineRate(kGameTicksPerSecond);
FrameCounter messageRate(kGameTicksPerSecond);

Messager* statusLines[kStatusLineCount] = {};

// --- Counters ---

void FrameCounter::update() {
    // Unsigned subtraction keeps the interval right when the tick count wraps.
    const uint32_t now = gameTime;
    const uint32_t ticks = now - lastTick;
    lastTick = now;
    ++count;
    // Whole-number division makes the rate coarse: 7 ticks give 72 / 7 = 10, 5 ticks give 14, and
    // more than 72 give 0. Zero ticks must be caught before dividing.
    fps = ticks == 0 ? 100.0f : static_cast<float>(ticksPerSecond / ticks);
}

float FrameCounter::value(int /*kind*/) {
    return fps;
}

void FrameCounter::text(char* buffer, std::size_t size) {
    std::snprintf(buffer, size, "FPS: %02.2f", static_cast<double>(value(0)));
}

FrameStats::FrameStats(uint32_t fps, uint32_t ticksPerSecond, uint32_t startTick)
    : FrameCounter(ticksPerSecond, startTick),
      nominalFps(static_cast<float>(fps)),
      historySize(5 * fps) {
    // A rate of zero would leave an empty history and make update divide by zero.
    VERIFY(fps);
    // The samples start at zero, so averages read low until five nominal seconds have been
    // recorded.
    history.reset(new float[historySize]());
}

void FrameStats::update() {
    FrameCounter::update();
    // The base update has already raised count, so the first sample goes to slot 1. At the nominal
    // 10 a second the ring has 50 slots, and slots 10 to 19 form second 1.
    history[count % historySize] = fps;
    const uint32_t n = static_cast<uint32_t>(nominalFps);
    if (count % n != 0)
        return;

    std::fill(std::begin(secondAverage), std::end(secondAverage), 0.0f);
    fiveSecondAverage = 0;
    for (uint32_t i = 0; i < historySize; ++i)
        secondAverage[i / n] += history[i] * 1000;
    for (float& average : secondAverage) {
        // The five-second total must take each second's sum before the next line turns that sum
        // into an average.
        fiveSecondAverage += average;
        average /= nominalFps;
    }
    fiveSecondAverage /= nominalFps * 5;

    std::fill(std::begin(secondDeviation), std::end(secondDeviation), 0.0f);
    fiveSecondDeviation = 0;
    // A second pass is needed because deviations are measured from the finished averages. Each
    // difference loses its fraction: 10000 against 9428.5 adds 571.
    for (uint32_t i = 0; i < historySize; ++i) {
        const float sample = history[i] * 1000;
        secondDeviation[i / n] += std::fabs(std::trunc(sample - secondAverage[i / n]));
        fiveSecondDeviation += std::fabs(std::trunc(sample - fiveSecondAverage));
    }
    for (float& deviation : secondDeviation)
        deviation /= nominalFps;
    fiveSecondDeviation /= nominalFps * 5;
}

// With count 25 and 10 samples a second, s is 2. Kind 2 then reads index (2 + 4) % 5 = 1, the last
// complete second, and kind 6 reads index 2, the one being filled.
float FrameStats::value(int kind) {
    // The second of the history now being filled.
    const int s = static_cast<int>((count % historySize) / nominalFps);
    if (kind == 1)
        return fps * 1000;
    if (kind >= 2 && kind <= 6)
        return secondAverage[(s + 6 - kind) % 5];
    if (kind == 7)
        return fiveSecondAverage;
    if (kind >= 9 && kind <= 13)
        return secondDeviation[(s + 13 - kind) % 5];
    if (kind == 14)
        return fiveSecondDeviation;
    return fps;
}

void FrameStats::text(char* buffer, std::size_t size) {
    // Undoes the factor of 1000 and bounds the width of each number, so the rate of 100 for a
    // repeated tick shows as 99.00.
    const auto shown = [this](int kind) {
        return static_cast<double>(std::clamp(value(kind) * 0.001f, -99.0f, 99.0f));
    };
    std::snprintf(buffer, size, "Imm: %02.2f  1 Sec %02.2f | %02.2f  5 Sec %02.2f | %02.2f",
                  shown(1), shown(2), shown(9), shown(7), shown(14));
}

void updateFrameStats() {
    displayRate.update();
}

// A rate of 7 gives 70. The lower limit turns a rate of 0 into 10, and the upper one turns 100
// into 240 instead of 1000.
int32_t clampedFrameRate() {
    return std::clamp(static_cast<int32_t>(displayRate.fps * 10), int32_t{10}, int32_t{240});
}

// --- Status lines ---

int32_t createStatusLines() {
    dialogsAvailable();
    char name[16];
    for (int i = 0; i < 10; ++i) {
        std::snprintf(name, sizeof name, "Status%1.1d", i);
        // Entries are overwritten without being deleted, so deleteStatusLines must run before the
        // lines are built again.
        statusLines[i] = new (std::nothrow) StatusLineMessager(name, i, screenPort);
        std::snprintf(name, sizeof name, "Status%2.2d", 10 + i);
        statusLines[10 + i] =
            new (std::nothrow) StatusLineMessager(name, i, screenPort, 468, 21 + 11 * i);
        // The nothrow form reports failure as null. Clean-up may then walk the whole range, since
        // deleting the null entries not yet filled does nothing.
        if (!statusLines[i] || !statusLines[10 + i]) {
            // The tower runs no term for a failed step: take back what was made.
            deleteStatusLines();
            return 0;
        }
    }
    for (int i = 0; i < 3; ++i) {
        // The frame-rate lines outlive the term; a run that builds the
        // lines again replaces them.
        delete statusLines[kFrameRateLines + i];
        // A failed allocation here does not fail the step; the entry stays null and its line is
        // not written.
        statusLines[kFrameRateLines + i] = new (std::nothrow)
            StatusLineMessager("FrameRates", i, screenPort, 5, 450 + 11 * i, 500);
    }
    return 1;
}

void deleteStatusLines() {
    // Stops before the debug log and the frame-rate lines. Clearing each pointer lets later prints
    // find no line instead of a deleted one.
    for (int i = 0; i < kDebugLogLine; ++i) {
        delete statusLines[i];
        statusLines[i] = nullptr;
    }
    cleanupDialogs();
}

namespace {

void vStatusLinePrintf(int line, const char* format, va_list args) {
    // The script built-in chooses the line: a number outside the table is
    // no line.
    if (line < 0 || line >= kStatusLineCount)
        return;
    if (displayEnabled() && statusLines[line])
        statusLines[line]->vprint(format, args);
}

// Formats a rate only for a line that is on, so the lines cost one test per
// frame in normal play.
void writeRateLine(int line, const char* label, FrameCounter& counter) {
    Messager* sink = statusLines[line];
    if (!sink || !sink->active)
        return;
    char text[128];
    counter.text(text, sizeof text);
    // The label serves as the format, so it must hold exactly one %s for the finished text.
    statusLinePrintf(line, label, text);
}

}  // namespace

void statusLinePrintf(int line, const char* format, ...) {
    va_list args;
    va_start(args, format);
    vStatusLinePrintf(line, format, args);
    va_end(args);
}

// The range check sees only the sum, so callers must keep `line` within 0 to 9 to stay in the
// second column.
void statusLinePrintf2(int line, const char* format, ...) {
    va_list args;
    va_start(args, format);
    vStatusLinePrintf(10 + line, format, args);
    va_end(args);
}

// The offsets must match the line numbers given in the header. text is virtual, so the display
// line shows the averages and deviations while the other two show a plain rate.
void writeFrameRateLines() {
    writeRateLine(kFrameRateLines, "Display: %s", displayRate);
    writeRateLine(kFrameRateLines + 1, "Enginge: %s", engineRate);
    writeRateLine(kFrameRateLines + 2, "Message: %s", messageRate);
}
