/*
 * Converts between value and thumb position in integer percentages, with divisors held to at least
 * 1.
 */
#include "core/panels/controls/sliderscale.h"

#include <algorithm>

int16_t SliderScale::holdThumb(int x) const {
    const int high = width - thumbRight;
    if (x < left)
        return left;
    if (x > high)
        return int16_t(high);
    return int16_t(x);
}

// With width 100 and maxValue 10, x 50 becomes 48, then 51; 10000 / 51 is 196 and 1000 / 196 gives
// 5.
int16_t SliderScale::valueAt(int x, int16_t& thumbX) const {
    x &= ~7;
    x += x / 16;
    // At least 1 even on a slider without width, where the division would
    // otherwise be by zero.
    const int c = std::max(std::min(x, int(width)), 1);
    thumbX = holdThumb(x);
    return int16_t(maxValue * 100 / std::max(width * 100 / c, 1));
}

// Values below 1 are placed as 1.
int16_t SliderScale::thumbFor(int value) const {
    return holdThumb(width * 100 / std::max(maxValue * 100 / std::max(value, 1), 1));
}

int SliderScale::imageFor(int value, int count) const {
    const int per = (maxValue - minValue) / std::max(count, 1);
    return std::clamp(value / std::max(per, 1), 0, std::max(count - 1, 0));
}
