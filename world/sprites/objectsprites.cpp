// What the objects draw and measure of the sprites: a sprite of the object,
// missile or mental set by its number, and the frames of the weapon sets.
#include "objects/neighbours/display.h"
#include "objects/prototypes/protos.h"
#include "world/sprites/spritesets.h"

bool orientedSprite(const OrientedSprite& which, Sprite& out) {
    switch (which.bank) {
        case OrientedSprite::objectBank:
            return spriteSetOf(objectSprites).sprite(which.number, out);
        case OrientedSprite::missileBank:
            return spriteSetOf(missileSprites).sprite(which.number, out);
        case OrientedSprite::mentalBank:
            return spriteSetOf(mentalSprites).sprite(which.number, out);
        case OrientedSprite::none:
            break;
    }
    return false;
}

int16_t weaponSpriteFrame(int16_t set, int16_t frame) {
    Sprite sprite;
    return weaponSprite(set, frame, sprite) ? frame : -1;
}

Point16 spriteSize(const OrientedSprite& which) {
    Sprite sprite;
    if (!orientedSprite(which, sprite) || sprite.empty())
        return {0, 0};
    return sprite.size;
}

void drawSpriteToMap(gPixelBuffer& map, const OrientedSprite& which, const uint8_t* colorTable) {
    Sprite sprite;
    if (orientedSprite(which, sprite))
        drawSpriteToMap(map, sprite, colorTable);
}
