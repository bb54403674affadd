// Stand-in for the music selection and the speech text until they land:
// no theme changes and no speech is shown; each call is noted so that a
// test can check what the tile mode told them.
#include "objects/standincalls.h"
#include "world/neighbours.h"

void setMusicAggressive(int16_t aggressive) {
    noteStandinCall("setMusicAggressive", {aggressive});
}
void clearMusicRegionCounts() {
    noteStandinCall("clearMusicRegionCounts", {});
}
void countMusicRegion(GameObject* actor) {
    noteStandinCall("countMusicRegion", {actor->thisID()});
}
void chooseMusicTheme() {
    noteStandinCall("chooseMusicTheme", {});
}
void skipSpeech() {
    noteStandinCall("skipSpeech", {});
}
int16_t speechTextLines() {
    return 0;
}
void audioKeyCommand() {}
