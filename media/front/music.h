// The music selection: a few facts about the situation (the hostile faction
// that dominates near the centre actor, the aggressive mode, map 1, the
// suppression around videos) give a theme, the theme one of eight pieces,
// and a new piece starts when it changes.
#pragma once

#include <cstdint>

class GameObject;

constexpr int kMusicFactions = 64;

struct MusicState {
    int32_t dominantFaction = -1;
    int16_t aggressive = 0;
    // Stored and re-evaluated like the others, though no rule reads it.
    int16_t daylight = 1;
    int16_t onMap1 = 0;
    int16_t suppressed = 0;
    int32_t factionCounts[kMusicFactions] = {};
    int32_t lastTheme = 0;
    int32_t currentMusic = 0;
};

extern MusicState music;

// The piece of a theme, 0 for none.
int32_t musicNumberOfTheme(int32_t theme);

void clearMusicRegionCounts();
void countMusicRegion(GameObject* actor);
void chooseMusicTheme();
void setMusicAggressive(int16_t aggressive);
void setMusicDaylight(int16_t day);
void setMusicSuppressed(int16_t suppressed);
void setMusicMapFlag(int16_t mapNum);
void updateMusicTheme();
