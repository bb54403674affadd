#include "world/view/automap.h"

#include <algorithm>

#include "core/errors/errors.h"
#include "core/files/archive.h"
#include "core/files/savefile.h"
#include "world/map/tile.h"
#include "world/worldstate.h"

namespace {

// Metatiles marked on each side of the centre's.
constexpr int16_t kMarkReach = 2;

// Calls `visit` with every cell of every map, maps in order, each map's cells
// in their order.
template <class Visit>
void forEachCell(Visit visit) {
    for (int16_t mapNum = 0; mapNum < worldCount; mapNum++) {
        const MapInfo& map = mapList[mapNum];
        uint16_t* cells = map.mapCells();
        const int32_t count = int32_t(map.mapSize) * map.mapSize;
        for (int32_t i = 0; i < count; i++)
            visit(cells[i]);
    }
}

uint32_t totalCells() {
    uint32_t total = 0;
    for (int16_t mapNum = 0; mapNum < worldCount; mapNum++)
        total += uint32_t(mapList[mapNum].mapSize) * uint32_t(mapList[mapNum].mapSize);
    return total;
}

}  // namespace

void initAutoMap() {
    forEachCell([](uint16_t& cell) { cell &= ~kCellSeen; });
}

void markAutoMap(const TilePoint& centre) {
    const int16_t mapNum = currentWorldMap();
    if (mapNum < 0)
        return;
    MapInfo& map = mapList[mapNum];
    const int16_t mu = centre.u >> kMetaTileShift, mv = centre.v >> kMetaTileShift;
    const int16_t last = static_cast<int16_t>(map.mapSize - 1);
    const int16_t minU = std::max<int16_t>(mu - kMarkReach, 0);
    const int16_t maxU = std::min<int16_t>(mu + kMarkReach, last);
    const int16_t minV = std::max<int16_t>(mv - kMarkReach, 0);
    const int16_t maxV = std::min<int16_t>(mv + kMarkReach, last);
    uint16_t* cells = map.mapCells();
    for (int16_t u = minU; u <= maxU; u++) {
        for (int16_t v = minV; v <= maxV; v++) {
            const bool corner = (u == minU || u == maxU) && (v == minV || v == maxV);
            if (!corner)
                cells[u * map.mapSize + v] |= kCellSeen;
        }
    }
}

namespace {

constexpr const char* kNoBuffer = "Unable to allocate auto map archive buffer";

// One bit a cell, from the lowest bit of each byte up; the last byte is
// filled with 0 bits.
void describeSeen(ChunkIO& io) {
    uint16_t* group[8];
    int n = 0;
    auto byte = [&] {
        uint8_t bits = 0;
        for (int i = 0; i < n; i++)
            if (*group[i] & kCellSeen)
                bits |= uint8_t(1 << i);
        bits = io.value(bits);
        for (int i = 0; i < n; i++)
            *group[i] = (bits & (1 << i)) ? *group[i] | kCellSeen : *group[i] & ~kCellSeen;
        n = 0;
    };
    forEachCell([&](uint16_t& cell) {
        group[n++] = &cell;
        if (n == 8)
            byte();
    });
    if (n > 0)
        byte();
}

}  // namespace

void saveAutoMap(SaveGameWriter& writer) {
    saveChunk(writer, chunkId("AMAP"), kNoBuffer, describeSeen);
}

// The chunk must hold the bits of these maps exactly: one too short fails
// the check that each bit lies inside it, before any cell changes.
void loadAutoMap(SaveGameReader& saveGame) {
    const uint32_t total = totalCells();
    VERIFY_TEXT(total == 0 || ((total - 1) >> 3) < saveGame.getChunkSize(),
                "( totalMapIndex >> 3 ) < archiveBufSize");
    loadChunk(saveGame, (total + 7) / 8, kNoBuffer, describeSeen);
}
