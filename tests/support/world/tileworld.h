// World maps made from C++ data for the tests and fuzz targets: each map's
// records and the terrain banks and tile cycles, written with the tools'
// writer as the TILE group of a resource file, opened as `tileRes` and loaded
// by initMaps.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <vector>

#include "core/resources/resfile.h"
#include "tools/lib/resources/hreswriter.h"
#include "world/map/tile.h"
#include "world/map/tilecycles.h"

using Bytes = std::vector<uint8_t>;

struct TileWorldMap {
    int16_t mapSize = 2;
    int16_t edgeMode = 2;
    // mapSize² cells, row u first; cells not given are metatile 0.
    std::vector<uint16_t> cells;
    // Metatile 0 inside the map and 1 outside, both without platforms.
    std::vector<MetaTile> metaTiles;
    std::vector<Platform> platforms;
    // TAG, TGD and ASC, each left out when empty.
    std::vector<ActiveItem> items;
    std::vector<TileRef> groupCells;
    std::vector<uint16_t> associations;
    // TST: one state byte.
    Bytes states{0};

    TileWorldMap();
};

struct TileWorld {
    std::vector<TileWorldMap> maps{1};
    // The terrain banks by number: tile index i of a bank is its element i.
    std::map<int16_t, std::vector<TileInfo>> banks;
    // The tile image banks (TIL) by number.
    std::map<int16_t, Bytes> imageBanks;
    // CYCL: one cycle of one frame, tile 0.
    std::vector<TileCycle> cycles;
    // Resources given as bytes, in place of what the records above make (an
    // empty one is left out).
    std::map<RES_ID, Bytes> replaced;

    TileWorld();
    HresWriter writer() const;
};

// Records.
MetaTile metaTile(std::initializer_list<uint16_t> layers = {});
Platform platform(uint16_t flags = Platform::kDrawable);
TileInfo tileInfo(uint8_t terrainA = 0, uint8_t terrainB = 0, uint8_t cycleNum = 0);
ActiveItem tileGroup(uint16_t firstCell, uint8_t numStates, uint8_t uSize, uint8_t vSize,
                     uint8_t stateSize);
ActiveItem instanceItem(uint16_t group, int16_t u, int16_t v, int16_t z, uint16_t stateIndex,
                        uint16_t flags = 0);
TileCycle tileCycle(std::initializer_list<uint16_t> frames, uint8_t current = 0, uint8_t rate = 0);
// A platform cell of an instance of the group at `group`, block offset (du, dv).
TileRef instanceCell(uint16_t group, int du, int dv, uint8_t height);

template <typename Record>
Bytes recordBytes(const std::vector<Record>& records) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(records.data());
    return Bytes(bytes, bytes + records.size() * sizeof(Record));
}

// The world written in the current folder, opened with its TILE group as
// `tileRes`, and its maps loaded; undone when it goes. Needs a main heap. A
// failure of initMaps is undone and thrown on.
class LoadedTileWorld {
public:
    explicit LoadedTileWorld(const TileWorld& world, const char* fileName = "TILES.HRS");
    ~LoadedTileWorld();
    LoadedTileWorld(const LoadedTileWorld&) = delete;
    LoadedTileWorld& operator=(const LoadedTileWorld&) = delete;

private:
    void close();

    ResourceFile* file_ = nullptr;
};
