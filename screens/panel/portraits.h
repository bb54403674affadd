// The brothers' portraits: a face per condition, the hover text that spells
// the condition out, and the portrait as a target of clicks and of the
// object held on the pointer. Views 0 to 2 are the brothers' portraits of
// the trio view, view 3 the individual view's.
#pragma once

#include <cstddef>
#include <cstdint>

class gMultCompButton;
struct gEvent;

class PortraitSet {
public:
    PortraitSet(gMultCompButton** portraits, gMultCompButton* indivPort, int16_t imageCount,
                int16_t numViews);

    // Shows the view's state on its portrait and has it redrawn.
    void update(int16_t brotherID);

    uint8_t states[4] = {};
    int16_t imageCount;
    int16_t numViews;
    gMultCompButton** portraits;
    gMultCompButton* indivPort;
};

extern PortraitSet* portraitSet;

// The brother's condition in words ("Dead", or up to three words joined with
// ", ", or "Normal"), cut to the buffer and always terminated.
void getBrotherStateText(char* buffer, size_t size, int16_t brother);
// The hover text of a brother: his name prefix and his condition.
void getBrotherStateLine(char* buffer, size_t size, int16_t brother);
// The ground distance at which a held object can still reach a brother.
constexpr int32_t kPortraitReach = 96;
// Whether a held object reaches a brother (du, dv) off, by the quick
// estimate of the distance.
bool withinPortraitReach(int32_t du, int32_t dv);
void portraitCallback(gEvent& event);
