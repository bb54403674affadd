/*
 * Packs pictures, pose lists and colour schemes into byte vectors, with every 16- and 32-bit
 * number stored low byte first. encodeSprite handles one picture, and spriteSetBytes calls it for
 * each picture in turn to learn the offsets. The pose and scheme lists are plain fixed-size
 * records. No function keeps state between calls.
 */
#include "tools/lib/art/spritewriter.h"

#include <algorithm>

namespace {

constexpr size_t kLongestRun = 255;

void append16(std::vector<uint8_t>& out, uint16_t value) {
    out.push_back(uint8_t(value));
    out.push_back(uint8_t(value >> 8));
}

void append32(std::vector<uint8_t>& out, uint32_t value) {
    append16(out, uint16_t(value));
    append16(out, uint16_t(value >> 16));
}

}  // namespace

// Pixels 0 0 5 6 in one 4 x 1 picture become, after the 8-byte header, 2, 2, 5, 6, 0: two clear,
// two copied, then the empty clear run that ends the stream.
std::vector<uint8_t> encodeSprite(const SpritePicture& picture) {
    std::vector<uint8_t> out;
    append16(out, uint16_t(picture.width));
    append16(out, uint16_t(picture.height));
    append16(out, uint16_t(picture.offsetX));
    append16(out, uint16_t(picture.offsetY));
    const std::vector<uint8_t>& pixels = picture.pixels;
    // A negative size counts as 0, and a pixel vector shorter than width x height limits the
    // total, so the loops stay inside the vector.
    const size_t total = std::min(pixels.size(), size_t(std::max(0, int(picture.width))) *
                                                     size_t(std::max(0, int(picture.height))));
    size_t at = 0;
    // The loop leaves only after a clear run. A run over 255 is split by an empty run of the other
    // kind: 300 opaque pixels give copy 255, clear 0, copy 45.
    while (true) {
        size_t clear = 0;
        while (at + clear < total && pixels[at + clear] == 0 && clear < kLongestRun)
            ++clear;
        out.push_back(uint8_t(clear));
        at += clear;
        if (at == total)
            break;
        size_t copy = 0;
        while (at + copy < total && pixels[at + copy] != 0 && copy < kLongestRun)
            ++copy;
        out.push_back(uint8_t(copy));
        out.insert(out.end(), pixels.begin() + long(at), pixels.begin() + long(at + copy));
        at += copy;
    }
    return out;
}

std::vector<uint8_t> spriteSetBytes(const std::vector<SpritePicture>& pictures) {
    std::vector<uint8_t> out;
    append32(out, uint32_t(pictures.size()));
    std::vector<uint8_t> sprites;
    // Offsets count from the start of the set, past the count and the offset table: with 3
    // pictures the first sprite is at 16.
    const uint32_t first = uint32_t(4 + 4 * pictures.size());
    for (const SpritePicture& picture : pictures) {
        append32(out, first + uint32_t(sprites.size()));
        const std::vector<uint8_t> bytes = encodeSprite(picture);
        sprites.insert(sprites.end(), bytes.begin(), bytes.end());
    }
    out.insert(out.end(), sprites.begin(), sprites.end());
    return out;
}

std::vector<uint8_t> poseListBytes(const std::vector<AnimationRecord>& animations,
                                   const std::vector<PoseRecord>& poses) {
    std::vector<uint8_t> out;
    append32(out, 0);
    // An animation takes 32 bytes, eight starts and eight counts of 2 each, so after two
    // animations the poses begin at 72.
    append32(out, uint32_t(8 + 32 * animations.size()));
    for (const AnimationRecord& animation : animations) {
        for (int16_t start : animation.start)
            append16(out, uint16_t(start));
        for (uint16_t count : animation.count)
            append16(out, count);
    }
    for (const PoseRecord& pose : poses) {
        append16(out, pose.flags);
        out.insert(out.end(), {pose.frame, pose.bank, pose.leftFrame, pose.rightFrame});
        for (int16_t value : {pose.leftX, pose.leftY, pose.rightX, pose.rightY})
            append16(out, uint16_t(value));
    }
    return out;
}

std::vector<uint8_t> schemeListBytes(const std::vector<std::array<uint8_t, 11>>& schemes) {
    std::vector<uint8_t> out;
    for (const auto& ramps : schemes) {
        out.insert(out.end(), ramps.begin(), ramps.end());
        out.resize(out.size() + 44 - ramps.size(), 0);
    }
    return out;
}
