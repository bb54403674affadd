/*
 * Makes tile pictures from text, as plain blocks or from the demo art, and packs their encodings
 * end to end in a bank. Each picture is a run of rows, kTileWidth pixels apiece.
 */
#include "tests/support/world/tilepictures.h"

#include <cstring>

#include "tests/support/world/pixelart.h"
#include "tools/lib/art/artsource.h"
#include "tools/lib/art/tilerender.h"

TilePicture pictureArt(std::initializer_list<const char*> rows) {
    TilePicture picture;
    for (const char* row : rows) {
        const int width = int(std::strlen(row));
        // A row five columns short starts at column 2. One two columns too wide starts at -1 and
        // loses a character at each end.
        const int first = (kTileWidth - width) / 2;
        for (int x = 0; x < kTileWidth; ++x) {
            const char c = x >= first && x < first + width ? row[x - first] : ' ';
            // A '.' is a drawn pixel of value 0, unlike ' '.
            picture.pixels.push_back(c == ' ' ? kClearPixel : pixelOf(c));
        }
        ++picture.rows;
    }
    return picture;
}

// `last` may be at most kTileWidth, or the colour runs into the next row.
TilePicture blockPicture(int rows, int first, int last, uint8_t colour) {
    TilePicture picture{rows, std::vector<int16_t>(size_t(rows) * kTileWidth, kClearPixel)};
    for (int y = 0; y < rows; ++y)
        for (int x = first; x < last; ++x)
            picture.pixels[size_t(y) * kTileWidth + x] = colour;
    return picture;
}

std::map<std::string, TilePicture> demoTilePictures() {
    const ArtSource source = readArtSource(QZV2_SOURCE_DIR "/demo/art/tiles.txt");
    std::map<std::string, TilePicture> pictures;
    for (const ArtTile& tile : source.tiles)
        pictures.emplace(tile.name, renderTile(source, tile));
    return pictures;
}

uint16_t TileImageBank::add(const TilePicture& picture) {
    TileInfo info{};
    // Taken before the bytes are appended, so it is where this picture starts.
    info.offset = int32_t(bytes.size());
    info.imageHeight = uint8_t(picture.rows);
    const std::vector<uint8_t> encoded = encodeTilePicture(picture);
    bytes.insert(bytes.end(), encoded.begin(), encoded.end());
    tiles.push_back(info);
    return uint16_t(tiles.size() - 1);
}
