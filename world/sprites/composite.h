// Composite drawing: a sprite made of several parts (an actor's body and
// what it holds), put together in the scratch heap, masked by the scenery
// in front of it, cut at the water line, ghosted, and copied into a port.
#pragma once

#include <cstdint>

#include "world/sprites/sprite.h"
#include "world/view/scenery.h"

// One part: its sprite, its anchor relative to the composite's anchor, its
// colour table, and whether it is drawn mirrored.
struct SpriteComponent {
    const Sprite* sp;
    Point16 offset;
    const uint8_t* colorTable;
    uint8_t mirrored;
};

// The mode bits of a composite draw.
enum CompositeMode : int16_t {
    kCompositeGhost = 0x01,  // only the pixels of even x + y
    kCompositeMask = 0x02,   // cleared where the scenery covers it
    kCompositeHideTest =
        0x04,  // with the mask: drawn whole and ghosted when 10 or fewer pixels show
};

// The scenery mask as a parameter, so that the drawing can be tried with
// scenery of a test's own.
using SceneryMasker = void (*)(Point16 corner, gPixelBuffer& buffer, const TilePoint& location,
                               uint16_t roofID);

// Draws the parts, later ones over earlier ones, with their anchors at
// `anchor` of the port's buffer. With the mask and the hide test, `hidden`
// (when given) receives 1 when the sprite was found hidden, else 0.
void drawCompositeSprite(gDrawPort& port, const SpriteComponent* parts, int16_t count,
                         Point16 anchor, const TilePoint& location, int16_t mode, int16_t* hidden,
                         SceneryMasker mask = sceneryMask);

// How many pixels of the sprite, drawn at the anchor, the scenery in front
// of the location leaves visible, with roof `roofID` removed.
int32_t visiblePixelsInSprite(const Sprite& sprite, bool mirrored, const uint8_t* colorTable,
                              Point16 anchor, const TilePoint& location, uint16_t roofID,
                              SceneryMasker mask = sceneryMask);
