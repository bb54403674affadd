// The tiles of one metatile, drawn back to front into the map view's buffer.
#include <algorithm>

#include "core/services/display.h"
#include "world/view/mapview.h"
#include "world/view/tiledraw.h"

// Row r holds the cells with u + v = 14 - r, u rising. A tile whose top row
// would reach no further than the buffer's last row is not drawn.
void drawMetaTileTiles(Platform* const* platforms, Point16 position, TileCoords origin) {
    gPixelBuffer& buffer = *tileDrawMap;
    for (int r = 0; r < kCellRows; r++) {
        const int sum = kCellRows - 1 - r;
        const int baseY = position.y - kCellHalfHeight * sum;
        if (baseY <= 0)
            continue;
        for (int u = std::max(0, sum - (platformWidth - 1));
             u <= std::min<int>(platformWidth - 1, sum); u++) {
            const int v = sum - u;
            const int x = position.x + kHalfTile * (u - v);
            if (x < 0)
                continue;
            if (x > buffer.size.x)
                break;
            for (Platform* const* platform = platforms; *platform; platform++) {
                TileImage image;
                int16_t height, flags;
                const TileInfo* info = (*platform)->fetchTileImage(
                    currentMapNum, {int16_t(u), int16_t(v)}, origin, image, height, flags);
                if (!info || info->imageHeight == 0)
                    continue;
                const int bottom = baseY - height;
                if (bottom >= buffer.size.y + info->imageHeight - 1)
                    continue;
                drawTileImage(buffer, int16_t(x), int16_t(bottom), info->imageHeight, image);
            }
        }
    }
}
