// Stand-in for the frame-rate statistics and the status lines until they
// land: the counters count, and no status line is made.
#include "core/gamerate.h"

FrameCounter engineRate;
FrameCounter messageRate;
Messager* statusLines[kStatusLineCount] = {};

void FrameCounter::update() {
    ++count;
}

int32_t createStatusLines() {
    return 1;
}
void deleteStatusLines() {}
void writeFrameRateLines() {}
