// Stand-in for the spell display until magic lands: no spell is ever in
// flight, so no particle reaches the display; a particle has the fields the
// display reads and an update that leaves it where it is.
#include "world/neighbours/magic.h"

class EffectParticle {
public:
    uint16_t flags = 0;
    Point16 screenPoint = {0, 0};
    TilePoint location = {0, 0, 0};
    int16_t sprite = 0;
    int16_t offScreen[2] = {0, 0};
};

uint16_t particleFlags(const EffectParticle* particle) {
    return particle->flags;
}
TilePoint particleLocation(const EffectParticle* particle) {
    return particle->location;
}
Point16 particleScreenPoint(const EffectParticle* particle) {
    return particle->screenPoint;
}
void setParticleScreenPoint(EffectParticle* particle, Point16 point) {
    particle->screenPoint = point;
}
void markParticleOffScreen(EffectParticle* particle) {
    particle->offScreen[0] = particle->offScreen[1] = -1;
}
int16_t particleSprite(const EffectParticle* particle) {
    return particle->sprite;
}
void particleColorMap(const EffectParticle*, uint8_t* table) {
    for (int i = 0; i < 256; ++i)
        table[i] = uint8_t(i);
}
void updateParticle(EffectParticle*, int16_t) {}

void updateActiveSpells(int16_t) {}
void removeFinishedSpells() {}
SpriteSet spellSpriteSet() {
    return {};
}
