// The ambient loop: every eighth view update the nearest source of ambient
// sound around the centre actor, a metatile of an ambient kind or a place a
// script named, picks the loop that plays and where it is heard from. The
// kind and place also choose the service's random one-shots.
#pragma once

#include <cstdint>

#include "media/audio/sounddesc.h"
#include "objects/store/objects.h"

// The kind of a loop a script named explicitly.
constexpr int32_t kExplicitAmbience = 224;

struct AmbientSource {
    int16_t active = 0;
    Location where = Nowhere;  // world 0: any world
    RES_ID loopId = 0;
};

struct AmbienceState {
    AmbientSource sources[2];
    int32_t kind = 0;  // 0 none, 1-16 terrain kinds, 224 explicit
    RES_ID explicitId = 0;
    SoundPosition position;
    int32_t counter = 0;
};

extern AmbienceState ambience;

// Fills the first free source slot; with both taken nothing changes.
void addAmbientSource(const Location& where, RES_ID loopId);
void clearAmbientSources();
// The map display's update: looks for the nearest source on every eighth
// call.
void updateAmbientSound();
void setAmbientLoop(int32_t kind, RES_ID explicitId, SoundPosition where);
void restartAmbientLoop();
