/*
 * Paints a small demo view into a 512 by 360 buffer of palette indices and writes it as a PNG. Two
 * 8 by 8 character grids give the tile of a cell on the ground and on the roofs; the legend turns
 * a key into a tile name, and the caller's map turns the name into a picture. Cells are painted
 * from the farthest to the nearest, so nearer pictures cover those behind them.
 */
#include "host/pngwrite.h"
#include "tools/lib/art/tileviews.h"

namespace {

// The metatile, one line a value of u from 0, one character a value of v
// from 0. The ground platform stands at height 0, the roofs' at 48, on the
// walls' tops.
constexpr const char* kGround[8] = {
    "ss,..C.;",  //
    "sp.ww.WW",  //
    ".,.ww.DW",  //
    "=,...,WW",  //
    "R=====.,",  //
    ".,WFW.;.",  //
    ";.WWW.,T",  //
    ".ttS.,;.",  //
};
constexpr const char* kRoofs[8] = {
    "        ",  //
    "      rk",  //
    "      rk",  //
    "      rk",  //
    "        ",  //
    "  lll   ",  //
    "  mmm   ",  //
    "        ",  //
};
constexpr int kRoofHeight = 48;

struct Legend {
    char key;
    const char* tile;
};
constexpr Legend kLegend[] = {
    {'.', "grass1"},      {',', "grass2"},        {';', "grass3"},      {'=', "path"},
    {'s', "stonefloor"},  {'p', "plate"},         {'w', "water1"},      {'W', "woodwall"},
    {'S', "stonewall"},   {'t', "stonestep"},     {'R', "rock"},        {'T', "tree"},
    {'C', "chest"},       {'D', "door_r_closed"}, {'F', "door_l_open"}, {'r', "roof_r"},
    {'k', "roof_back_r"}, {'l', "roof_l"},        {'m', "roof_back_l"},
};

constexpr int kWidth = 512, kHeight = 360;
// Cell (7, 7) falls at y 352 - 16 * 14 = 128, and cells (0, 7) and (7, 0) at x 32 and 480, half a
// 64-pixel tile from either edge.
constexpr int kOriginX = 256, kOriginY = 352;  // where the near corner of cell (0, 0) falls

const TilePicture& pictureFor(const ArtSource& source,
                              const std::map<std::string, TilePicture>& pictures, char key) {
    // A space has no entry here, so the caller has to skip it first. A key without an entry and a
    // tile name without a picture both throw.
    for (const Legend& entry : kLegend) {
        if (entry.key != key)
            continue;
        const auto found = pictures.find(entry.tile);
        if (found == pictures.end())
            throw ArtError(source.name + ": the scene needs a tile \"" + entry.tile + "\"");
        return found->second;
    }
    throw ArtError(std::string("the scene has no tile for '") + key + "'");
}

}  // namespace

bool writeTileScene(const ArtSource& source, const std::map<std::string, TilePicture>& pictures,
                    const char* path) {
    std::vector<uint8_t> pixels(size_t(kWidth) * kHeight, 0);
    // Rows from the far corner to the near one; in a row, u rising.
    for (int row = 0; row <= 14; ++row) {
        // Cells with the same u + v lie at the same screen height. For row 5 the sum is 9, so u
        // runs from 2 to 7 and v from 7 down to 2.
        const int sum = 14 - row;
        for (int u = std::max(0, sum - 7); u <= std::min(7, sum); ++u) {
            const int v = sum - u;
            const int x = kOriginX + 32 * (u - v), y = kOriginY - 16 * (u + v);
            const struct {
                const char* const* platform;
                int height;
            } layers[] = {{kGround, 0}, {kRoofs, kRoofHeight}};
            // Ground before roof, so that a roof, lifted by 48 rows, covers its own cell's wall.
            for (const auto& layer : layers) {
                const char key = layer.platform[u][v];
                if (key != ' ')
                    drawTilePicture(pixels.data(), kWidth, kHeight, x, y - layer.height,
                                    pictureFor(source, pictures, key));
            }
        }
    }
    return host::writePalettePng(path, kWidth, kHeight, pixels.data(), pngPalette(source).data());
}
