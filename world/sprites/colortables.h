// Colour tables: the 256 bytes that map a sprite's pixel values to palette
// entries. Values 0..15 are the sixteen base colours (0 stays 0, so pixel 0
// stays transparent); each colour ramp of a prototype or a colour scheme
// then gives eight shades, dark to light: values 16 + 8i .. 23 + 8i take
// ramp i. Objects have four ramps (pixel values up to 47), actors eleven
// (up to 103).
#pragma once

#include <array>
#include <cstdint>

constexpr int kColorRampCount = 198;
constexpr int kRampShades = 8;
constexpr int kBaseColors = 16;
// What a 256-entry table holds after the base colours.
constexpr int16_t kMostRampsInTable = (256 - kBaseColors) / kRampShades;

extern const uint8_t spriteBaseColors[kBaseColors];

// A run of palette entries of one hue, dark to light, that the ramps after
// the first six spread over their shades: the world's palette has to give
// exactly these entries to these hues.
struct PaletteRun {
    uint8_t first, count;
};
constexpr int kPaletteRunCount = 15;
extern const PaletteRun paletteRuns[kPaletteRunCount];
// Row 0 is all 0; each other row runs through the shades of one hue.
extern const std::array<std::array<uint8_t, kRampShades>, kColorRampCount> colorRamps;

// Writes entries 0..15 and the ramps' shades after them; the entries after
// 16 + 8 * count stay as they were. A ramp number past the table gives the
// shades of ramp 0 (nothing drawn); counts are kept to 0..30.
void buildColorTable(uint8_t* table, const uint8_t* ramps, int16_t count);
