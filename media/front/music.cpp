// The music selection's state, theme rule and pieces.
#include "media/front/music.h"

#include "actors/record/actor.h"
#include "core/random.h"
#include "media/front/audiofront.h"

// Turns facts about the situation into a theme and the theme into a piece. Each setter stores its
// fact and calls updateMusicTheme, which calls playMusicByID only when the piece number changes.
// Factions are counted in three steps that must keep their order: clear the counts, count each
// actor, then call chooseMusicTheme.
MusicState music;

namespace {

constexpr RES_ID kMusic = MAKE_ID('X', 'M', 'I', 0);

// The first rule that applies wins, so a dominant faction outranks the aggressive mode, and that
// outranks map 1.
int32_t chooseTheme() {
    if (music.suppressed)
        return 0;
    if (music.dominantFaction >= 0)
        return music.dominantFaction + 6;
    if (music.aggressive)
        return 5;
    if (music.onMap1)
        return 3;
    // A calm theme is kept once drawn; otherwise each update could draw another and change the
    // piece.
    if (music.lastTheme == 1 || music.lastTheme == 2 || music.lastTheme == 4)
        return music.lastTheme;
    // 1, 2 and 4 are equally likely.
    const int32_t calm = qzv2::rand() % 3 + 1;
    return calm == 3 ? 4 : calm;
}

}  // namespace

// Faction 3 has theme 9 and so piece 8; faction 8 has theme 14 and falls through to piece 6.
int32_t musicNumberOfTheme(int32_t theme) {
    if (theme < 1)
        return 0;
    if (theme <= 5)
        return theme;
    if (theme >= 9 && theme <= 11)
        return 8;
    if (theme == 12 || theme == 13)
        return 7;
    return 6;
}

void clearMusicRegionCounts() {
    for (int32_t& count : music.factionCounts)
        count = 0;
}

void countMusicRegion(GameObject* actor) {
    // Only the first 64 factions are counted: there is no counter for the
    // others.
    const uint8_t faction = static_cast<Actor*>(actor)->faction;
    if (faction < kMusicFactions)
        ++music.factionCounts[faction];
}

// On a tie the lower faction number wins, and with all counts at zero the result is -1, no
// faction.
void chooseMusicTheme() {
    int32_t best = 0;
    int32_t faction = -1;
    for (int f = 0; f < kMusicFactions; ++f) {
        if (music.factionCounts[f] > best) {
            best = music.factionCounts[f];
            faction = f;
        }
    }
    music.dominantFaction = faction;
    updateMusicTheme();
}

void setMusicAggressive(int16_t aggressive) {
    music.aggressive = aggressive;
    updateMusicTheme();
}

void setMusicDaylight(int16_t day) {
    music.daylight = day;
    updateMusicTheme();
}

void setMusicSuppressed(int16_t suppressed) {
    music.suppressed = suppressed;
    updateMusicTheme();
}

void setMusicMapFlag(int16_t mapNum) {
    music.onMap1 = mapNum == 1;
    updateMusicTheme();
}

void updateMusicTheme() {
    const int32_t theme = chooseTheme();
    const int32_t number = musicNumberOfTheme(theme);
    // Stored before the early return because themes can change within one piece: 9 and 10 both
    // give 8.
    music.lastTheme = theme;
    if (number == music.currentMusic)
        return;
    music.currentMusic = number;
    playMusicByID(number ? numberedSound(kMusic, uint8_t(number)) : 0);
}
