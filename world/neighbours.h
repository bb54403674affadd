// What the world map uses of the subsystems above it. Those subsystems
// provide these; what the world shares with the game objects is in
// objects/neighbours.h.
#pragma once

#include <cstdint>

#include "objects/objects.h"

// Game screens: builds the auto map's place markers, once the maps are loaded.
void initMapMarkers();

// Actors: the damage types an actor ignores now, bit n for type n.
uint16_t actorImmunity(const GameObject* actor);
// Game screens: copies the back buffer to the screen and updates the whole
// window area.
void refreshFullScreen();
// Game screens: redraws every control of the control panel.
void updateAllUserControls();

// Audio: tells the music selection whether it is day (nonzero) or night.
void setMusicDaylight(int16_t day);
// Audio: tells the music selection which map is shown.
void setMusicMapFlag(int16_t mapNum);
// Audio: the ambient loop of the metatiles in view, from the first metatile
// the map view draws.
void updateAmbientSound(const TilePoint& firstMetaTile);
// Audio: starts and times the speech lines and draws their text into the
// map view.
void updateSpeech();
// Audio: stops the music and the ambient loops while the screen is paused or
// handed to a video, and starts them again afterwards.
void stopAudioForVideo();
void restoreAudioAfterVideo();
