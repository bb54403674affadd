// The arithmetic of a horizontal slider: the value under the pointer, where
// the thumb stands, and which thumb image shows a value.
#pragma once

#include <cstdint>

struct SliderScale {
    int16_t left;        // x of the slider's rectangle, in the window
    int16_t width;       // of the slider's rectangle
    int16_t thumbRight;  // the thumb stops this far short of the width
    int16_t minValue, maxValue;

    // The value at x, the pointer relative to the slider, and in `thumbX`
    // where the thumb then stands. The pointer is taken in steps of 8 pixels
    // spread by a sixteenth; the value scales from 0 at the left to maxValue
    // at the right, whatever minValue is.
    int16_t valueAt(int x, int16_t& thumbX) const;
    // Where the thumb stands for a value.
    int16_t thumbFor(int value) const;
    // Which of count images shows the value: the range cut in count equal
    // parts, the remainder going to the last.
    int imageFor(int value, int count) const;

private:
    int16_t holdThumb(int x) const;
};
