// What the game screens use of the audio, which the media provide: the
// volumes the options dialog sets.
#pragma once

#include <cstdint>

// Sets the volume of the channels of a mask at once; nothing without audio.
void setChannelVolume(int16_t mask, int8_t volume);
// Follows the new volumes: the ambient loop and the music start or stop.
void syncAudioOptions();
