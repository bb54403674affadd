// The options dialog, the game's menu while playing and after the ending:
// resume, save, start over, load, quit, the credits, the three volumes and
// four play options, and the load that a chosen saved game or a new game
// asks for once the dialog has closed. optionsDialog and the toggles'
// updates are declared with the world's calls of the play screen.
#pragma once

#include <cstdint>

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
