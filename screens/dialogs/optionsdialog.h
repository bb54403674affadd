// The options dialog, the game's menu while playing and after the ending:
// resume, save, start over, load, quit, the credits, the three volumes and
// four play options, and the load that a chosen saved game or a new game
// asks for once the dialog has closed. optionsDialog and the toggles'
// updates are declared with the world's calls of the play screen.
#pragma once

#include <cstdint>

#include "core/geometry.h"

// The volume a slider's value sets: the value to a multiple of 8, stretched
// so that 120 gives 127.
constexpr uint8_t quantisedVolume(int16_t value) {
    const int v = value & ~7;
    return uint8_t(v + v / 16);
}

// The channel masks of the three volumes: sound effects (the sounds and the
// loops), speech and music.
constexpr int16_t kSoundVolumeChannels = 5;
constexpr int16_t kSpeechVolumeChannels = 2;
constexpr int16_t kMusicVolumeChannels = 8;

// The labels beside the sliders and the check boxes, in the order of their
// controls: their boxes in the window and their words, written in
// `labelFont`.
struct OptionsLabel {
    Rect16 box;
    const char* text;
};
inline constexpr OptionsLabel kSliderLabels[3] = {
    {{184, 53, 175, 20}, "Sound Effects Volume"},
    {{184, 83, 175, 17}, "Speech Volume"},
    {{184, 113, 175, 17}, "Music Volume"},
};
inline constexpr OptionsLabel kCheckBoxLabels[4] = {
    {{35, 137, 95, 17}, "Auto-Aggression"},
    {{35, 160, 95, 17}, "Auto-Wield Weapon"},
    {{35, 183, 95, 17}, "Speech Text"},
    {{235, 137, 95, 17}, "Night"},
};

// The end of a load in play, once the saved game is read: the mode it asks
// for, the active regions, the map view (standing on the view centre actor
// at once) and the control panel made anew from what it holds, with the
// interface drawn and the palette written again.
void showLoadedGame();
