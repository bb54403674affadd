// The health gauges: each brother's vitality as one of 23 pictures on a
// square-root scale whose top grows with his base vitality; one gauge per
// brother in the trio view and one in the individual view (slot 3).
#pragma once

#include <cstdint>

#include "core/panels/controls/compimage.h"

struct gEvent;

constexpr int16_t kGaugeImages = 23;
constexpr int16_t kGaugeSlots = 4;
// The first brother's gauge and its frame; the others lie a block lower
// each, and the individual view's stands where the first one does.
constexpr Rect16 kGaugeRect = {572, 21, 32, 32};
constexpr Rect16 kGaugeFrameRect = {571, 20, 32, 32};

// The picture for a current vitality of a base vitality (a base of 0 counts
// as 1; a negative base is fatal).
int16_t healthGaugeIndex(int16_t base, int16_t current);

class HealthIndicators {
public:
    // Makes the gauges and their frames on the trio and the individual list.
    explicit HealthIndicators(AppFunc action);
    ~HealthIndicators();
    HealthIndicators(const HealthIndicators&) = delete;
    HealthIndicators& operator=(const HealthIndicators&) = delete;

    // Shows the vitality on the slot's gauge, redrawn only when its picture
    // changes.
    void update(int16_t slot, int16_t base, int16_t current);

    gCompImage* gauges[kGaugeSlots] = {};
    gImage* images = nullptr;
    gImage frameImage = nullptr;
    int16_t lastIndex[kGaugeSlots] = {-1, -1, -1, -1};
};

extern HealthIndicators* healthIndicators;

// Hover text: the brother's health against his base.
void healthGaugeCallback(gEvent& event);
