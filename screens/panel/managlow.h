// The mana indicator's glows: stars and rings drawn as intensity levels
// (0 empty, up to 21 brightest) and coloured through a table of each mana
// colour when they are put into the picture.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/geometry.h"
#include "core/graphics/drawport.h"

constexpr int kManaColours = 6;  // red, orange, yellow, green, blue, purple
constexpr int kGlowLevels = 22;
constexpr int kGlowSizes = 7;  // the sizes of star and ring, smallest first
// The value at which a glow sits on its well point at its largest.
constexpr int16_t kFullMana = 200;

using GlowTable = std::array<uint8_t, kGlowLevels>;

// Palette index of each level for each colour; 0 leaves the picture alone.
extern const GlowTable manaGlowTables[kManaColours];

// Where a glow of a value goes on its track from the picture's centre to
// the well point: its top left corner and which of the sizes it takes.
struct GlowPlacement {
    Point16 corner;
    int16_t index;
};
GlowPlacement placeGlow(Point16 well, int16_t value, const Point16 sizes[kGlowSizes]);

// The two maps of levels that one colour's ring and star meet in, as large
// as the picture, kept zeroed between colours.
class GlowWorkMaps {
public:
    explicit GlowWorkMaps(Point16 size);
    gPixelBuffer ring() { return {size_, ringLevels_.data()}; }
    gPixelBuffer star() { return {size_, starLevels_.data()}; }

    // Puts the ring and the star at their corners (clipped to the picture),
    // keeps the brighter of the two at each pixel, draws the result into
    // the picture through the table and clears the maps again. A level
    // above the brightest counts as 10.
    void drawColour(gPixelBuffer& picture, const gPixelBuffer& ringImage, Point16 ringAt,
                    const gPixelBuffer& starImage, Point16 starAt, const GlowTable& table);

private:
    Point16 size_;
    std::vector<uint8_t> ringLevels_;
    std::vector<uint8_t> starLevels_;
};
