/*
 * Prints either a summary line for each map or the platform stack of one metatile, from the
 * engine's own tables while a LoadedWorld keeps them alive. listWorld picks the listing and runs
 * it inside useLoadedWorld, which checks the map number first and turns engine errors into text
 * and a false result. Output written before such an error stays in `out`.
 */
#include "tools/lib/world/worldlister.h"

#include <cstdio>

#include "core/errors/errors.h"
#include "tools/lib/world/loadedworld.h"
#include "world/map/tile.h"
#include "world/map/tileresources.h"

namespace {

// Pads with zeros to `digits` but never cuts: 0x1f in 4 digits is "001f".
std::string hex(unsigned value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*x", digits, value);
    return text;
}

void listMaps(std::ostream& out) {
    out << worldCount << (worldCount == 1 ? " map\n" : " maps\n");
    for (int16_t n = 0; n < worldCount; ++n) {
        const MapInfo& map = mapList[n];
        // The number of platforms is worked out from the byte size of the map's platform resource,
        // as a whole number of Platform records.
        const int32_t platforms =
            tileResourceSize(tileResId('P', 'L', 'T', n)) / static_cast<int32_t>(sizeof(Platform));
        out << "map " << n << ": size " << map.mapSize << ", edge mode " << map.edgeMode() << ", "
            << map.metaCount << " metatiles, " << platforms << " platforms, " << map.activeCount
            << " active items\n";
    }
}

// Indexes mapList without a check of its own; the map number must have been checked by the caller.
void listStack(const MetaTilePlace& place, std::ostream& out) {
    MapInfo& map = mapList[place.map];
    MetaTile* meta = map.lookupMeta({static_cast<int16_t>(place.u), static_cast<int16_t>(place.v)});
    out << "map " << place.map << " metatile (" << place.u << ", " << place.v << "): metatile "
        << meta->thisID(static_cast<int16_t>(place.map)).index << ", ambient sound "
        << int(meta->ambientSoundID()) << "\n";
    for (int16_t layer = 0; layer < maxPlatforms; ++layer) {
        // Read before fetching: the fetch puts the cache entry in its place.
        const uint16_t number = meta->stack[layer];
        const Platform* platform = meta->fetchPlatform(static_cast<int16_t>(place.map), layer);
        if (!platform)
            continue;
        out << "layer " << layer << ": platform " << number << ", height " << platform->height * 8
            << ", flags 0x" << hex(platform->flags, 4) << ", roof " << platform->roofID() << "\n";
        // One line for each u with its cells in v order, each as tile:flags:height. Tile 0x12 with
        // flags 1 and height 2 prints "0012:01:16", as heights are stored in steps of 8 units.
        for (int u = 0; u < platformWidth; ++u) {
            out << "  u " << u << ":";
            for (int v = 0; v < platformWidth; ++v) {
                const TileRef& cell = platform->tiles[u][v];
                out << " " << hex(cell.tile, 4) << ":" << hex(cell.flags, 2) << ":"
                    << cell.height * 8;
            }
            out << "\n";
        }
    }
}

}  // namespace

bool listWorld(const std::string& dataFolder, const std::optional<MetaTilePlace>& place,
               std::ostream& out, std::ostream& errors) {
    // Without a place no map number is passed on, so there is none to check and all maps are
    // listed.
    const std::optional<int16_t> map = place ? std::optional<int16_t>(place->map) : std::nullopt;
    return useLoadedWorld(dataFolder, map, errors, [&](LoadedWorld& world) {
        out << world.path() << ": ";
        if (place)
            listStack(*place, out);
        else
            listMaps(out);
    });
}
