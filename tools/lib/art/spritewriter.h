// Writes the sprite resources: sprites encoded as pixel streams, sprite sets,
// pose lists and colour-scheme lists (the layouts are in docs/sprites.md).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

// A picture before encoding: width x height pixels, row after row, 0 for
// transparent; the offset of its top-left corner from its anchor point.
struct SpritePicture {
    int16_t width = 0, height = 0;
    int16_t offsetX = 0, offsetY = 0;
    std::vector<uint8_t> pixels;
};

// The sprite's header and its pixel stream: transparent runs and copy runs
// of at most 255 pixels, carried across row ends; a picture whose last
// pixels are opaque ends with a transparent run of 0.
std::vector<uint8_t> encodeSprite(const SpritePicture& picture);
// A set: the count, the offsets, then the sprites.
std::vector<uint8_t> spriteSetBytes(const std::vector<SpritePicture>& pictures);

struct PoseRecord {
    uint16_t flags = 0;
    uint8_t frame = 0, bank = 0;
    uint8_t leftFrame = 0, rightFrame = 0;
    int16_t leftX = 0, leftY = 0, rightX = 0, rightY = 0;
};
struct AnimationRecord {
    std::array<int16_t, 8> start{};
    std::array<uint16_t, 8> count{};
};
// An unused word, the offset of the poses, the animations, the poses.
std::vector<uint8_t> poseListBytes(const std::vector<AnimationRecord>& animations,
                                   const std::vector<PoseRecord>& poses);
// 44-byte schemes whose first 11 bytes are ramp numbers; the rest is 0.
std::vector<uint8_t> schemeListBytes(const std::vector<std::array<uint8_t, 11>>& schemes);
