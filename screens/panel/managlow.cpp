/*
 * Places the mana glows and colours them. placeGlow turns a mana value into a position and a size;
 * GlowWorkMaps then merges a ring and a star as brightness levels and maps the result through a
 * colour's table into the picture. The maps are shared by successive colours, so each drawColour
 * call must leave them zeroed.
 */
#include "screens/panel/managlow.h"

#include <algorithm>
#include <vector>

#include "world/sprites/spriteblitters.h"

// Levels 0 to 8 map to 0 in all six tables, so the faintest part of a glow doesn't show.
const GlowTable manaGlowTables[kManaColours] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 24, 116, 115, 114, 128, 132, 131, 130, 130, 129, 129, 244, 233},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 24, 116, 115, 114, 120, 119, 118, 117, 107, 106, 105, 58, 57},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 24, 100, 99, 98, 97, 96, 95, 94, 93, 92, 91, 90, 89},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 24, 232, 231, 230, 229, 228, 227, 226, 225, 224, 223, 222, 201},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 24, 160, 159, 158, 178, 177, 176, 175, 174, 173, 172, 170, 169},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 24, 160, 152, 151, 150, 149, 148, 147, 147, 146, 146, 145, 12},
};

namespace {

constexpr Point16 kCentre = {76, 67};
constexpr uint8_t kOverBright = 10;

int16_t along(int16_t centre, int16_t well, int16_t value) {
    return int16_t(centre + (well - centre) * value / kFullMana);
}

}  // namespace

// A value of 100 puts the glow's middle halfway to the well and picks size 100 * 7 / 200 = 3; 200
// would give 7 and is clamped to 6. Half the size is taken off to get from the middle to the
// corner.
GlowPlacement placeGlow(Point16 well, int16_t value, const Point16 sizes[kGlowSizes]) {
    if (value == 0)
        value = 1;
    const auto index = int16_t(std::clamp(value * kGlowSizes / kFullMana, 0, kGlowSizes - 1));
    const Point16 size = sizes[index];
    return {{int16_t(along(kCentre.x, well.x, value) - size.x / 2),
             int16_t(along(kCentre.y, well.y, value) - size.y / 2)},
            index};
}

GlowWorkMaps::GlowWorkMaps(Point16 size)
    : size_(size),
      ringLevels_(size_t(size.x) * size_t(size.y)),
      starLevels_(size_t(size.x) * size_t(size.y)) {}

void GlowWorkMaps::drawColour(gPixelBuffer& picture, const gPixelBuffer& ringImage, Point16 ringAt,
                              const gPixelBuffer& starImage, Point16 starAt,
                              const GlowTable& table) {
    // These are views of the level vectors, so the merge below changes what the last blit reads.
    gPixelBuffer rings = ring(), stars = star();
    blitTransparentClipped(rings, ringImage, ringAt.x, ringAt.y);
    blitTransparentClipped(stars, starImage, starAt.x, starAt.y);
    for (size_t i = 0; i < ringLevels_.size(); ++i) {
        uint8_t& level = ringLevels_[i];
        uint8_t starLevel = starLevels_[i];
        // Keeps the level inside the 22 entries of the table.
        if (level >= kGlowLevels)
            level = kOverBright;
        if (starLevel >= kGlowLevels)
            starLevel = kOverBright;
        if (starLevel > level)
            level = starLevel;
    }
    blitColorMapped(picture, rings, 0, 0, table.data());
    std::fill(ringLevels_.begin(), ringLevels_.end(), 0);
    std::fill(starLevels_.begin(), starLevels_.end(), 0);
}
