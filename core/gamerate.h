// Frame-rate statistics and the debug status lines.
#pragma once

#include <cstdint>

class Messager;

class FrameCounter {
public:
    virtual ~FrameCounter() = default;
    virtual void update();
    uint32_t count = 0;
};

// How often the display frame runs, and how often the main-loop pass runs.
extern FrameCounter engineRate;
extern FrameCounter messageRate;

// Status lines 0 to 19, the debug log (20) and the frame-rate lines (21-23).
constexpr int kStatusLineCount = 24;
constexpr int kDebugLogLine = 20;
extern Messager* statusLines[kStatusLineCount];

int32_t createStatusLines();
void deleteStatusLines();
// Writes the three frame-rate lines (when switched on).
void writeFrameRateLines();
