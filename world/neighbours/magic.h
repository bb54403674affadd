// What the world uses of magic, which provides it: what the display reads and
// sets of the spells' particles, and the active spells' update and sprites.
#pragma once

#include <cstdint>

#include "core/geometry.h"
#include "objects/store/objects.h"
#include "world/sprites/sprite.h"

class EffectParticle;

// A spell's particle: its flags (bit 0 hidden, bit 1 finished), its place and
// its point in the view, its sprite in the spell sprites with the colour table
// its display prototype builds, the marks it gets when it lies outside the
// drawn area, its update.
enum ParticleFlags : uint16_t { kParticleHidden = 0x01, kParticleFinished = 0x02 };
uint16_t particleFlags(const EffectParticle* particle);
TilePoint particleLocation(const EffectParticle* particle);
Point16 particleScreenPoint(const EffectParticle* particle);
void setParticleScreenPoint(EffectParticle* particle, Point16 point);
void markParticleOffScreen(EffectParticle* particle);
int16_t particleSprite(const EffectParticle* particle);
void particleColorMap(const EffectParticle* particle, uint8_t* table);
void updateParticle(EffectParticle* particle, int16_t ticks);
// The active spells: their per-frame update (each spell links its particles
// into the draw list), the deletion of the finished ones, and the spell
// effects' sprite set (empty while it is not loaded).
void updateActiveSpells(int16_t ticks);
void removeFinishedSpells();
SpriteSet spellSpriteSet();
