// Stand-in for the music selection until it lands: no theme changes; each
// call is noted so that a test can check what the tile mode told it.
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
void audioKeyCommand() {}
