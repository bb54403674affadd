#include "tools/lib/world/mapsummary.h"

#include <array>
#include <limits>
#include <map>

#include "tools/lib/art/tilepicture.h"

namespace {

constexpr int kSummarySide = 8;
constexpr uint8_t kGroupCell = 0x01;
// The terrain kind of no ground, which the terrain queries pass over.
constexpr uint8_t kNoGroundKind = 8;

// The palette index (never 0, which the automap leaves transparent) nearest
// to the mean colour of a tile's picture; 0 for a tile without a picture or
// without ground.
class TileColours {
public:
    explicit TileColours(const WorldData& world) : world_(world) {}

    uint8_t colour(uint16_t tileID) {
        auto found = colours_.find(tileID);
        if (found == colours_.end())
            found = colours_.emplace(tileID, compute(tileID)).first;
        return found->second;
    }

private:
    uint8_t compute(uint16_t tileID) const {
        const size_t bank = tileID >> 10, index = tileID & 0x3FF;
        if (tileID == 0 || bank >= world_.banks.size() || index >= world_.banks[bank].tiles.size())
            return 0;
        const TileBank& tiles = world_.banks[bank];
        const TileInfoRecord& tile = tiles.tiles[index];
        // A tile of no ground (kind 8), such as the dark painted round a
        // room, is there for the view alone: the automap shows nothing.
        if (tile.kindA == kNoGroundKind && tile.kindB == kNoGroundKind)
            return 0;
        if (tile.imageHeight == 0 || tile.imageOffset >= tiles.images.size())
            return 0;
        const std::vector<uint8_t> data(tiles.images.begin() + tile.imageOffset,
                                        tiles.images.end());
        const std::optional<TilePicture> picture = decodeTilePicture(data, tile.imageHeight);
        if (!picture)
            return 0;
        std::array<int64_t, 3> sum = {};
        int64_t count = 0;
        for (int16_t pixel : picture->pixels) {
            if (pixel <= 0)
                continue;
            for (int c = 0; c < 3; ++c)
                sum[c] += world_.palette[size_t(pixel) * 3 + c];
            count++;
        }
        if (count == 0)
            return 0;
        return nearest({sum[0] / count, sum[1] / count, sum[2] / count});
    }

    uint8_t nearest(const std::array<int64_t, 3>& rgb) const {
        uint8_t best = 1;
        int64_t bestDistance = std::numeric_limits<int64_t>::max();
        for (size_t i = 1; i * 3 + 2 < world_.palette.size(); ++i) {
            int64_t distance = 0;
            for (int c = 0; c < 3; ++c) {
                const int64_t d = world_.palette[i * 3 + c] - rgb[c];
                distance += d * d;
            }
            if (distance < bestDistance) {
                bestDistance = distance;
                best = uint8_t(i);
            }
        }
        return best;
    }

    const WorldData& world_;
    std::map<uint16_t, uint8_t> colours_;
};

// The colour of the topmost layer's tile at a tile of the metatile; group
// cells show what lies under them.
uint8_t cellColour(TileColours& colours, const MapData& map, const MetaTileRecord& meta, int u,
                   int v) {
    for (int layer = maxPlatforms - 1; layer >= 0; --layer) {
        const uint16_t number = meta.stack[size_t(layer)];
        if (number == kEmptyLayer || number >= map.platforms.size())
            continue;
        const TileRefCell& cell = map.platforms[number].cells[size_t(u)][size_t(v)];
        if (cell.tile == 0 || (cell.flags & kGroupCell))
            continue;
        if (const uint8_t colour = colours.colour(cell.tile))
            return colour;
    }
    return 0;
}

}  // namespace

// The automap puts metatile (u, v)'s summary 4 pixels right and 2 up for
// each step in u, 4 left and 2 up for each in v, with the metatile's near
// corner at (4, 4) of the picture. Pixel (x, y), taken at its centre, so
// lies over tile (x - 2y + 3, 10 - x - 2y) of the metatile: every pixel of
// the mosaic over exactly one tile of one metatile.
std::vector<uint8_t> mapSummaries(const WorldData& world, const MapData& map) {
    TileColours colours(world);
    std::vector<uint8_t> out;
    for (const MetaTileRecord& meta : map.metaTiles) {
        std::array<uint8_t, kSummarySide* kSummarySide> summary = {};
        for (int y = 0; y < kSummarySide; ++y) {
            for (int x = 0; x < kSummarySide; ++x) {
                const int u = x - 2 * y + 3, v = 10 - x - 2 * y;
                if (u >= 0 && u < platformWidth && v >= 0 && v < platformWidth)
                    summary[size_t(y * kSummarySide + x)] = cellColour(colours, map, meta, u, v);
            }
        }
        out.insert(out.end(), summary.begin(), summary.end());
    }
    return out;
}
