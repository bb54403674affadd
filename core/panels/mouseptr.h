// The pointer image: a base image (an arrow, a hand, the picture of the
// object held on the pointer), below it an optional line of text and below
// that an optional small gauge, composed into one image for the mouse
// pointer. Each change rebuilds the composed image.
#pragma once

#include <cstdint>

struct gPixelBuffer;

// The base image and its hot-spot offset (added to the pointer position to
// give its top left). Nothing happens when both are the current ones.
void setMouseImage(const gPixelBuffer& image, int16_t offsetX, int16_t offsetY);
// The text line under the base image (at most 79 characters); null removes
// it. Null while there is no line, or the current text, changes nothing.
void setMouseText(const char* text);
// The same from a format (null for none); it also notes in the window
// manager that a pointer text was set this way.
[[gnu::format(printf, 1, 2)]] void setMouseTextF(const char* format, ...);
// A 48 x 5 gauge under the text, filled in proportion; the denominator must
// not be 0 nor below the numerator.
void setMouseGauge(int32_t numerator, int32_t denominator);
void clearMouseGauge();
// Frees the composed image and the text line and returns to the arrow with
// no text and no gauge.
void cleanupMouseImage();
// Whether a composed image is set: the pointer is up.
bool mouseImageSet();
