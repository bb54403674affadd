// The demo world's sprites: simple shapes rendered with light and shade
// from a text source (docs/sprites.md), written as the sprite groups of the
// imagery file: SPRI (sprite sets), FRML, POSE (pose lists) and SCHM
// (colour schemes).
#pragma once

#include <string>

#include "tools/lib/art/spritewriter.h"
#include "tools/lib/resources/hreswriter.h"

// A shape of `width` x `height` pixels, lit from the upper left, in the
// shades of colour-table ramp `ramp`: pixel values 16 + 8 * ramp + shade.
enum class SpriteShape { ball, box, rod, ring, diamond, shield, key, scroll, blade };
SpritePicture renderShape(SpriteShape shape, int16_t width, int16_t height, int ramp);

// Reads the source and adds the four groups. Throws HresError naming
// file:line for a statement it cannot take.
void addSpriteGroups(HresWriter& writer, const std::string& sourcePath);
