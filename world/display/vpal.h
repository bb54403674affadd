// The palette the DAC shows. The noon palette of the world's tiles, a
// midnight palette derived from it and a dark one; the blend between noon and
// midnight that follows the calendar's light on the outdoor map; fades
// measured in game-clock ticks; the nested fade of the whole display to black
// and back; the palette kept across a video; and the palette state of a saved
// game (chunk PALE). Palettes are 256 entries of red, green and blue, 6 bits
// each, 768 bytes.
#pragma once

#include <cstdint>

#include "core/memory/rmem.h"

class SaveGameReader;
class SaveGameWriter;

constexpr int32_t kPaletteBytes = 768;

// The base palettes, from tower step 27 to its term.
extern RMemHandle noonPalette;
extern RMemHandle midnightPalette;
extern RMemHandle darkPalette;

// What the DAC shows, or is to show once palette writes are allowed again.
extern uint8_t currentPalette[kPaletteBytes];
// The running fade: from the source to the target, started at a game tick
// and lasting a number of ticks; no fade runs while the duration is 0.
extern uint8_t fadeSource[kPaletteBytes];
extern uint8_t fadeTarget[kPaletteBytes];
extern int32_t fadeStart;
extern int32_t fadeDuration;
// The blend of midnight and noon for the last light level seen.
extern uint8_t dayNightPalette[kPaletteBytes];
extern int32_t lastLightLevel;
// The nesting of display fade-outs; the display is shown while it is 0. It
// starts at 1: the fade-in that ends the start-up brings it to 0.
extern int32_t fadeOutNest;

// Whether the midnight palette keeps entry `entry` as it is by noon: the
// first ten and the last sixteen, the interface's colours, but for 244.
constexpr bool keptAtNight(int entry) {
    return entry < 10 || (entry >= 240 && entry < 256 && entry != 244);
}

// Tower step 27 makes the dark, noon and midnight palettes and puts the day
// and night and the display fade at their start; a noon palette (resource
// PAL 0 of the tile group) that is missing or shorter than a palette is
// fatal. Its term frees them.
void loadPalettes();
void cleanupPalettes();
// The palette's game state: chunk PALE.
void initPaletteState();
void savePaletteState(SaveGameWriter& writer);
void loadPaletteState(SaveGameReader& saveGame);
// Follows the calendar's light on the outdoor map; once a display frame.
void updateDayNightPalette();

// Copies the palette into currentPalette and writes it.
void setPalette(const uint8_t* palette);
void getPalette(uint8_t* palette);
// Writes currentPalette to the DAC, unless palette writes are held back.
void applyPalette();
// All black, written.
void clearPalette();
// The dark palette, written. The noon palette, written, and any fade
// cancelled so that it stays.
void showDarkPalette();
void showNoonPalette();
// The first `count` bytes of the current palette from `source` (at most a
// palette's), written.
void setPaletteBytes(const uint8_t* source, int32_t count);
// Run before and after a modal message box; the palette needs nothing then.
void paletteModalHook();

// The blend of a fade `amount` of `total` of the way from one palette to
// another; `total` 0 is a failed check.
void blendPalettes(uint8_t* out, const uint8_t* from, const uint8_t* to, int32_t amount,
                   int32_t total);
// Starts a fade from the current palette to the target, replacing any fade
// that runs.
void startFade(const uint8_t* target, int32_t duration);
// Advances the running fade to the game clock, writing the palette when it
// changed; true while the fade still runs.
bool fadeStep();
// Ends the running fade at once: its target is shown.
void finishFade();

// The palette kept across a video.
void savePalette();
void restorePalette();

// The whole display faded to black and blanked, or redrawn and faded back to
// the map's palette. They nest: only the first fade-out and the last fade-in
// act.
void fadeDisplayOut();
void fadeDisplayIn();
