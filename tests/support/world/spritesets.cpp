/*
 * Makes sprite pictures from text art and lends a set of them to an engine slot. The slot is held
 * by reference and must outlive the InstalledSpriteSet.
 */
#include "tests/support/world/spritesets.h"

#include <cstring>

#include "tests/support/world/pixelart.h"

SpritePicture pictureOf(std::initializer_list<const char*> rows, int16_t offsetX, int16_t offsetY) {
    const PixelArt art(rows);
    const gPixelBuffer& buffer = art.buffer();
    SpritePicture picture;
    picture.width = buffer.size.x;
    picture.height = buffer.size.y;
    picture.offsetX = offsetX;
    picture.offsetY = offsetY;
    // Copied, since the local art goes on return.
    picture.pixels.assign(buffer.data, buffer.data + buffer.bytes());
    return picture;
}

InstalledSpriteSet::InstalledSpriteSet(RMemHandle& slot, const std::vector<SpritePicture>& pictures)
    : slot_(slot) {
    const std::vector<uint8_t> bytes = spriteSetBytes(pictures);
    slot_ = RMemAllocHandle(bytes.size(), nullptr, "test sprite set");
    std::memcpy(*slot_, bytes.data(), bytes.size());
}

// The slot ends null, not with what it held before the constructor, and the heap must still exist
// here.
InstalledSpriteSet::~InstalledSpriteSet() {
    RMemFreeHandle(slot_);
    slot_ = nullptr;
}
