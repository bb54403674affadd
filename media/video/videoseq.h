// The video sequences: the logo and intro at start-up and the endings, full
// screen and skippable; and the video box, in which a script shows a video
// over the map view. The calls the core makes are declared in
// core/services/audio.h, those of the game here.
#pragma once

#include <cstdint>

#include "core/services/audio.h"

// Set by a key, a click or a quit request while the game loads or a video
// plays, and when the videos are switched off or cannot be found.
extern int16_t videoSkipRequested;
// The ending a script asked for, -1 when none.
extern int32_t endingNumber;

void playIntroVideos();
// Plays the ending asked for, once the main loop's pass comes to it.
void playRequestedEnding();

// Asks for ending `number` (below 0 the last, 0 to 3 the others), which the
// main loop's next pass plays.
void requestEnding(int32_t number);
// The file of an ending, null for a number that has none.
const char* endingVideoName(int32_t number);
// Plays a video in a bordered box over the map view, to its end.
void playVideoInBox(const char* name);

// Resets the sequences' state for a test: no skip, no ending.
void resetVideoSequences();
