/*
 * Lays out tile pictures in a labelled grid and writes it as a palette PNG. The row heights are
 * worked out first, since they decide the size of the bitmap; pictures and names are then drawn
 * into it, and it is saved with the source's palette.
 */
#include <algorithm>

#include "core/graphics/drawport.h"
#include "core/graphics/font.h"
#include "host/pngwrite.h"
#include "tools/lib/tileviews.h"

namespace {

constexpr int kColumns = 10, kSpacing = 8, kNameRows = 14;
constexpr uint8_t kBackground = 3, kInk = 1;  // grey and white in the demo palette

}  // namespace

std::array<host::Colour, 256> pngPalette(const ArtSource& source) {
    std::array<host::Colour, 256> colours;
    for (size_t i = 0; i < colours.size(); ++i)
        colours[i] = {source.palette[i].r, source.palette[i].g, source.palette[i].b};
    return colours;
}

bool writeContactSheet(const ArtSource& source, const std::vector<TilePicture>& pictures,
                       const char* path) {
    constexpr int kPitch = kTileWidth + kSpacing;
    const int width = kColumns * kPitch + kSpacing;
    std::vector<int> rowHeights;
    // Each row is as high as its tallest picture plus the name and a gap. With 23 pictures the
    // rows start at 0, 10 and 20, and the minimum stops the last one after three.
    for (size_t i = 0; i < pictures.size(); i += kColumns) {
        int tallest = 0;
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
        // The pictures of a row share this bottom line, so lower ones stand level with the
        // tallest.
        const int bottom = top + rowHeights[row] - kNameRows - kSpacing;
        drawTilePicture(port.map->data, width, height, left + kTileWidth / 2, bottom, pictures[i]);
        // Names are matched by index: source.tiles must have an entry for each picture, in the
        // same order.
        const std::string& name = source.tiles[i].name;
        port.drawChars(name.c_str(), int16_t(name.size()), int16_t(left), int16_t(bottom + 2));
        if (i % kColumns == kColumns - 1)
            top += rowHeights[row];
    }
    return host::writePalettePng(path, unsigned(width), unsigned(height), port.map->data,
                                 pngPalette(source).data());
}
