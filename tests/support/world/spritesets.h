// Sprite sets of a test's own: pictures written as text art (see
// pixelart.h) and installed in one of the engine's set slots.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "core/memory/rmem.h"
#include "tools/lib/art/spritewriter.h"

// A picture from rows of text art, its top-left corner at the offset from
// its anchor.
SpritePicture pictureOf(std::initializer_list<const char*> rows, int16_t offsetX = 0,
                        int16_t offsetY = 0);

// The set's bytes in a handle of the main heap, put in a slot (such as
// objectSprites) for the life of the object; the slot is cleared after.
class InstalledSpriteSet {
public:
    InstalledSpriteSet(RMemHandle& slot, const std::vector<SpritePicture>& pictures);
    ~InstalledSpriteSet();
    InstalledSpriteSet(const InstalledSpriteSet&) = delete;
    InstalledSpriteSet& operator=(const InstalledSpriteSet&) = delete;

private:
    RMemHandle& slot_;
};
