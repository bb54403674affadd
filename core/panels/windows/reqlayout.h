// Where a requester puts its message lines and its buttons.
#pragma once

#include <cstdint>

#include "core/geometry.h"

struct Font;

// Cuts text in place at each separator into at most maxCount parts, whose
// starts go to parts; the last part allowed ends at its separator and the
// rest of the text is dropped. Answers the count.
int splitText(char* text, char** parts, int maxCount, char separator);

constexpr int kMaxRequestLines = 16;
constexpr int kMaxRequestButtons = 16;

// Lines centred one under the other in the message rectangle: the block is
// centred vertically but starts no higher than the rectangle, and a line
// that would reach the rectangle's last font height is left out with all
// that follow it. Answers how many lines are shown.
int layoutMessageLines(char* const* lines, int count, const Font& font, const Rect16& message,
                       Point16* positions);

// The row of count buttons along the bottom of a window width x height: each
// 60 pixels wide plus its share of the room left over, the gaps before,
// between and after the buttons equal give or take a pixel.
void layoutButtonRow(int count, int16_t width, int16_t height, int16_t fontHeight, Rect16* buttons);
