// Frame-rate statistics and the debug status lines. Three rates are measured
// in game ticks: how often the map view is drawn, how often the display frame
// runs and how often the main-loop pass runs. They are shown on three debug
// lines at the bottom of the screen, next to twenty numbered status lines on
// which the subsystems write short diagnostics. Every line stays off unless
// its [Debug] key in the settings file is nonzero.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

class Messager;

// The rate of whatever calls update: the game clock's ticks a second divided
// by the ticks since the last update.
class FrameCounter {
public:
    explicit FrameCounter(uint32_t ticksPerSecond, uint32_t startTick = 0)
        : ticksPerSecond(ticksPerSecond), lastTick(startTick) {}
    virtual ~FrameCounter() = default;
    FrameCounter(const FrameCounter&) = delete;
    FrameCounter& operator=(const FrameCounter&) = delete;

    // fps = ticksPerSecond / ticks since the last update, in whole-number
    // division; 100 for a second update within the same tick.
    virtual void update();
    // fps, whatever the kind.
    virtual float value(int kind);
    // "FPS: %02.2f" of the rate.
    virtual void text(char* buffer, std::size_t size);

    uint32_t ticksPerSecond;
    uint32_t lastTick;
    uint32_t count = 0;
    float fps = 0;
};

// A rate with five seconds of history at a nominal rate, recomputing every
// nominal-second averages and mean absolute deviations, all times 1000.
class FrameStats : public FrameCounter {
public:
    FrameStats(uint32_t fps, uint32_t ticksPerSecond, uint32_t startTick = 0);

    void update() override;
    // Kind 1 the rate times 1000; 2 to 6 the averages of the seconds, the last
    // complete one first and the one being filled last; 7 the five-second
    // average; 9 to 13 the deviations of the seconds in the same order; 14 the
    // five-second deviation; any other kind the rate itself.
    float value(int kind) override;
    // The current rate, the last second's average and deviation, the
    // five-second average and deviation, in frames a second within -99..99.
    void text(char* buffer, std::size_t size) override;

    float nominalFps;
    uint32_t historySize;
    std::unique_ptr<float[]> history;
    float secondAverage[5] = {};
    float fiveSecondAverage = 0;
    float secondDeviation[5] = {};
    float fiveSecondDeviation = 0;
};

// How often the map view is drawn (updateFrameStats), how often the display
// frame runs, and how often the main-loop pass runs.
extern FrameStats displayRate;
extern FrameCounter engineRate;
extern FrameCounter messageRate;

// Once per drawing of the map view.
void updateFrameStats();
// The map view's rate in percent of its nominal 10 frames a second, within
// 10..240: the movement code scales its steps with it.
int32_t clampedFrameRate();

// Status lines 0 to 19 (two columns of ten), the debug log (20) and the
// frame-rate lines (21 display, 22 engine, 23 message).
constexpr int kStatusLineCount = 24;
constexpr int kDebugLogLine = 20;
constexpr int kFrameRateLines = 21;
extern Messager* statusLines[kStatusLineCount];

// Tower step 23 and its term. The frame-rate lines outlive the term.
int32_t createStatusLines();
void deleteStatusLines();

// Formatted text on a status line (0 to 23), only while the display is
// enabled and when the line exists; other line numbers write nothing.
[[gnu::format(printf, 2, 3)]] void statusLinePrintf(int line, const char* format, ...);
// The same on line 10 + `line`, the second column.
[[gnu::format(printf, 2, 3)]] void statusLinePrintf2(int line, const char* format, ...);

// Writes the three frame-rate lines (those switched on).
void writeFrameRateLines();
