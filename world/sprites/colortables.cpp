#include "world/sprites/colortables.h"

#include <algorithm>
#include <cstring>

const uint8_t spriteBaseColors[kBaseColors] = {0x00, 0x0A, 0x0C, 0x0E, 0x10, 0x12, 0x15, 0x18,
                                               0x65, 0x68, 0x82, 0x84, 0xC5, 0xC7, 0xE4, 0xE6};

// The runs lie between the entries the interface and the mana's glows take.
constexpr PaletteRun paletteRuns[kPaletteRunCount] = {
    {193, 8},   // skin
    {25, 16},   // grass
    {41, 12},   // leaves
    {53, 12},   // earth
    {65, 16},   // stone
    {179, 14},  // wood
    {234, 6},   // bark
    {108, 6},   // water
    {161, 8},   // red cloth
    {153, 5},   // metal
    {210, 12},  // roof tiles
    {138, 7},   // blue cloth
    {202, 7},   // ochre cloth
    {101, 4},   // bloom
    {81, 8},    // dark wood
};

namespace {

using Rows = std::array<std::array<uint8_t, kRampShades>, kColorRampCount>;

// Rows 1..6 run through the low entries 10..24; every later row spreads one run of the palette over
// eight shades, the runs taken in turn, so that any ramp number gives one hue.
constexpr Rows makeRamps() {
    Rows rows{};
    const uint8_t fixed[6][kRampShades] = {
        {0x0A, 0x0A, 0x0C, 0x0E, 0x10, 0x12, 0x14, 0x16},
        {0x0A, 0x0C, 0x0E, 0x10, 0x12, 0x14, 0x16, 0x18},
        {0x0C, 0x0E, 0x10, 0x12, 0x14, 0x16, 0x18, 0x18},
        {0x0E, 0x10, 0x12, 0x14, 0x16, 0x18, 0x18, 0x18},
        {0x0A, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10},
        {0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10, 0x11},
    };
    for (int r = 1; r <= 6; ++r)
        for (int i = 0; i < kRampShades; ++i)
            rows[r][i] = fixed[r - 1][i];
    for (int r = 7; r < kColorRampCount; ++r) {
        const PaletteRun run = paletteRuns[(r - 7) % kPaletteRunCount];
        for (int i = 0; i < kRampShades; ++i)
            rows[r][i] = uint8_t(run.first + i * run.count / kRampShades);
    }
    return rows;
}

}  // namespace

constinit const Rows colorRamps = makeRamps();

void buildColorTable(uint8_t* table, const uint8_t* ramps, int16_t count) {
    std::memcpy(table, spriteBaseColors, kBaseColors);
    const int16_t n = std::clamp<int16_t>(count, 0, kMostRampsInTable);
    for (int16_t i = 0; i < n; ++i) {
        const uint8_t ramp = ramps[i] < kColorRampCount ? ramps[i] : 0;
        std::memcpy(table + kBaseColors + kRampShades * i, colorRamps[ramp].data(), kRampShades);
    }
}
