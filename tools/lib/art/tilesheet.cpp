/*
 * Lays tile pictures out eight to a row, each with its name below, in a gDrawPort's pixel map, and
 * writes that as a PNG. Row heights are measured first, since they size the map and later place
 * the pictures. Pictures and names share the one buffer of palette indices; the colours come in
 * only when the PNG is written.
 */
#include <algorithm>

#include "core/graphics/drawport.h"
#include "core/graphics/font.h"
#include "host/pngwrite.h"
#include "tools/lib/art/tileviews.h"

namespace {

constexpr int kColumns = 8, kSpacing = 8, kNameRows = 14;
constexpr uint8_t kBackground = 3, kInk = 1;  // grey and white in the demo palette

}  // namespace

std::array<host::Colour, 256> pngPalette(const ArtSource& source) {
    // The colours the game will show, from the six bits it keeps.
    const std::array<uint8_t, 768> bytes = paletteBytes(source);
    // Stretches 0 to 63 over 0 to 255: 63 gives 255, and 32 gives 8160 / 63 = 129, rounded down.
    const auto wide = [](uint8_t v) { return uint8_t(v * 255 / 63); };
    std::array<host::Colour, 256> colours;
    for (size_t i = 0; i < colours.size(); ++i)
        colours[i] = {wide(bytes[i * 3]), wide(bytes[i * 3 + 1]), wide(bytes[i * 3 + 2])};
    return colours;
}

bool writeContactSheet(const ArtSource& source, const std::vector<TilePicture>& pictures,
                       const char* path) {
    constexpr int kPitch = kTileWidth + 32;  // room for the longer names
    const int width = kColumns * kPitch + kSpacing;
    std::vector<int> rowHeights;
    for (size_t i = 0; i < pictures.size(); i += kColumns) {
        int tallest = 0;
        // The last row may hold fewer than eight pictures, so its end is clamped.
        for (size_t j = i; j < std::min(pictures.size(), i + kColumns); ++j)
            tallest = std::max(tallest, pictures[j].rows);
        rowHeights.push_back(tallest + kNameRows + kSpacing);
    }
    int height = kSpacing;
    for (const int rows : rowHeights)
        height += rows;

    gDrawPort port;
    if (port.allocMap(int16_t(width), int16_t(height)) != 0)
        return false;
    port.setColor(kBackground);
    port.clear();
    port.setFont(&systemFont);
    port.setColor(kInk);
    port.setMode(kDrawTransparent);
    int top = kSpacing;
    for (size_t i = 0; i < pictures.size(); ++i) {
        const size_t row = i / kColumns;
        const int left = kSpacing + int(i % kColumns) * kPitch;
        // The pictures of a row stand on one line. With top 8 and a tallest picture of 80 rows,
        // the row height is 102 and bottom is 8 + 102 - 14 - 8 = 88.
        const int bottom = top + rowHeights[row] - kNameRows - kSpacing;
        drawTilePicture(port.map->data, width, height, left + kTileWidth / 2, bottom, pictures[i]);
        // The name is found by index alone, so pictures must follow the order of source.tiles and
        // be no more than its tiles.
        const std::string& name = source.tiles[i].name;
        port.drawChars(name.c_str(), int16_t(name.size()), int16_t(left), int16_t(bottom + 2));
        if (i % kColumns == kColumns - 1)
            top += rowHeights[row];
    }
    return host::writePalettePng(path, unsigned(width), unsigned(height), port.map->data,
                                 pngPalette(source).data());
}
