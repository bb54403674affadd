/*
 * Turns tile pictures into rows of skip and copy runs and back, and draws them into a byte buffer.
 * The encoder and decoder walk a row in the same way, a skip and then a copy, and leave it only
 * when a skip brings x to the full width. tilePictureFile puts the height before the encoded rows.
 */
#include "tools/lib/art/tilepicture.h"

// A row of 10 clear, 50 coloured and 4 clear pixels becomes 10, 50, the 50 colours, 4; a wholly
// clear row is the single byte 64.
std::vector<uint8_t> encodeTilePicture(const TilePicture& picture) {
    std::vector<uint8_t> out;
    for (int row = 0; row < picture.rows; ++row) {
        const int16_t* pixel = &picture.pixels[size_t(row) * kTileWidth];
        int x = 0;
        for (;;) {
            int skip = 0;
            while (x + skip < kTileWidth && pixel[x + skip] == kClearPixel)
                ++skip;
            out.push_back(uint8_t(skip));
            x += skip;
            if (x == kTileWidth)
                break;
            int copy = 0;
            while (x + copy < kTileWidth && pixel[x + copy] != kClearPixel)
                ++copy;
            out.push_back(uint8_t(copy));
            for (int i = 0; i < copy; ++i)
                out.push_back(uint8_t(pixel[x + i]));
            x += copy;
        }
    }
    return out;
}

// Bytes left after the last row are ignored.
std::optional<TilePicture> decodeTilePicture(const std::vector<uint8_t>& data, int rows) {
    TilePicture picture{rows, std::vector<int16_t>(size_t(rows) * kTileWidth, kClearPixel)};
    size_t at = 0;
    for (int row = 0; row < rows; ++row) {
        int16_t* pixel = &picture.pixels[size_t(row) * kTileWidth];
        int x = 0;
        for (;;) {
            if (at >= data.size())
                return std::nullopt;
            x += data[at++];
            if (x > kTileWidth)
                return std::nullopt;
            if (x == kTileWidth)
                break;
            if (at >= data.size())
                return std::nullopt;
            const int copy = data[at++];
            // Both limits are checked before copying, so a bad count neither writes past the row
            // nor reads past the data.
            if (x + copy > kTileWidth || data.size() - at < size_t(copy))
                return std::nullopt;
            for (int i = 0; i < copy; ++i)
                pixel[x++] = data[at++];
        }
    }
    return picture;
}

// The height is a single byte, so `rows` must not exceed kMostTileRows.
std::vector<uint8_t> tilePictureFile(const TilePicture& picture) {
    std::vector<uint8_t> file{uint8_t(picture.rows)};
    const std::vector<uint8_t> runs = encodeTilePicture(picture);
    file.insert(file.end(), runs.begin(), runs.end());
    return file;
}

void drawTilePicture(uint8_t* buffer, int width, int height, int x, int y,
                     const TilePicture& picture) {
    // With y = 100 and 40 rows, the picture covers rows 60 to 99.
    const int left = x - kTileWidth / 2, top = y - picture.rows;
    for (int row = 0; row < picture.rows; ++row) {
        const int by = top + row;
        if (by < 0 || by >= height)
            continue;
        for (int column = 0; column < kTileWidth; ++column) {
            const int bx = left + column;
            const int16_t pixel = picture.pixels[size_t(row) * kTileWidth + column];
            if (bx >= 0 && bx < width && pixel != kClearPixel)
                buffer[size_t(by) * width + bx] = uint8_t(pixel);
        }
    }
}
