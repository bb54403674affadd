// What the core uses of the audio and video subsystem. Provided by media/.
#pragma once

#include <cstdint>

// Finds the video directory, asking the player while the file is missing;
// false when the videos cannot be played.
bool locateVideos(const char* name);
// The interface's click sample n (1 or 2); nothing without sound.
void playClickSound(int16_t n);
void skipVideo();

// The speech lines' handler of the play screen's response area: a click
// picks the choice under the pointer.
struct gEvent;
void speechMouseHandler(gEvent& event);
