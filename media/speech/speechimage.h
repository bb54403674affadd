// The text image of a speech line: its lines centred, the spoken part in the
// line's colour, and each response choice behind a round bullet in the
// choices' colour, over a background of 0 that the copy into the map view
// leaves transparent.
#pragma once

#include <cstdint>

#include "core/graphics/font.h"

class gDrawPort;
struct SpeechLayout;
struct SpeechTask;

// The height of a line of the image: the speech font's and 2 rows between.
inline int16_t speechLineHeight() {
    return int16_t(speechFont.height + 2);
}
// The image's size: room for the outlines round the text, 4 pixels wider
// than the widest line on each side and 2 rows taller above and below.
inline int16_t speechImageWidth(int16_t widestLine) {
    return int16_t(widestLine + 8);
}
inline int16_t speechImageHeight(int16_t lines) {
    return int16_t(lines * speechLineHeight() + 4);
}

// Gives the port a cleared image of the line's width and height and draws
// the laid-out text into it with the port's font, style and pens; false,
// without an image, when there is no memory for it.
bool drawSpeechImage(gDrawPort& port, const SpeechTask& task, const SpeechLayout& layout);
