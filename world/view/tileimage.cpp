// The tile pictures' encoding, drawn straight from the bank: rows from top
// to bottom, each exactly 64 pixels wide, each a sequence of runs: a byte S
// of pixels left as they are, then, while the row is not complete, a byte C
// and C pixel bytes to copy, then the next S, and so on. A row ends after
// the S run that completes it. Nothing marks the end of a picture; its
// height comes from its description.
#include <algorithm>
#include <cstddef>
#include <cstring>

#include "world/view/tiledraw.h"

namespace {

// Draws (or, for a mask, clears) the copy runs of the picture's rows that
// fall inside the buffer. The bytes are read only up to the first run that
// claims more than its row or reaches past the end of the bank: the picture
// stops there.
template <bool kMask>
void drawRuns(gPixelBuffer& buffer, int x, int y, int rows, TileImage picture) {
    const int width = buffer.size.x, height = buffer.size.y;
    const int left = x - kHalfTile;  // buffer column of the picture's column 0
    // The picture's columns that lie inside the buffer, first to last - 1.
    const int first = std::max(0, -left), last = std::min(kTileWidth, width - left);
    if (first >= last)
        return;
    const uint8_t* bytes = picture.data();
    const uint8_t* const end = bytes + picture.size();
    int row = y - rows;
    for (int r = 0; r < rows && row < height; r++, row++) {
        uint8_t* const line = row >= 0 ? buffer.data + ptrdiff_t(row) * width : nullptr;
        int column = 0;
        for (;;) {
            if (bytes == end || (column += *bytes++) > kTileWidth)
                return;
            if (column == kTileWidth)
                break;
            if (bytes == end)
                return;
            const int count = *bytes++;
            if (count > kTileWidth - column || count > end - bytes)
                return;
            const int from = std::max(column, first), to = std::min(column + count, last);
            if (line && from < to) {
                if constexpr (kMask)
                    std::memset(line + left + from, 0, size_t(to - from));
                else
                    std::memcpy(line + left + from, bytes + (from - column), size_t(to - from));
            }
            bytes += count;
            column += count;
        }
    }
}

}  // namespace

void drawTileImage(gPixelBuffer& buffer, int16_t x, int16_t y, int16_t rows, TileImage picture) {
    drawRuns<false>(buffer, x, y, rows, picture);
}

void maskTileImage(gPixelBuffer& buffer, int16_t x, int16_t y, int16_t rows, TileImage picture) {
    drawRuns<true>(buffer, x, y, rows, picture);
}
