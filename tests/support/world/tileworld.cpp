/*
 * Encodes a TileWorld as the resources of a TILE group, writes them to a file and has the engine
 * load it. TileWorld::writer does the encoding from records that the small helpers make.
 * LoadedTileWorld then writes, opens and loads, and takes it all down again; it works through the
 * global tileRes, so two of them must not be alive at once.
 */
#include "tests/support/world/tileworld.h"

#include <algorithm>
#include <cstring>

#include "core/resources/resources.h"
#include "world/map/tileresources.h"

namespace {

// Low byte first on any host: 0x1234 becomes 34 12.
void put16(Bytes& bytes, uint16_t value) {
    bytes.push_back(static_cast<uint8_t>(value));
    bytes.push_back(static_cast<uint8_t>(value >> 8));
}

Bytes mapBytes(const TileWorldMap& map) {
    Bytes bytes;
    put16(bytes, static_cast<uint16_t>(map.mapSize));
    put16(bytes, static_cast<uint16_t>(map.edgeMode));
    // A negative size makes the first factor 0, so no cells are written though the header still
    // carries that size. This lets a test write a map with a bad size.
    const size_t cells = size_t(std::max<int16_t>(map.mapSize, 0)) * size_t(map.mapSize);
    // Cells beyond mapSize² are dropped: size 2 with cells {5} gives 5, 0, 0, 0.
    for (size_t i = 0; i < cells; i++)
        put16(bytes, i < map.cells.size() ? map.cells[i] : 0);
    return bytes;
}

}  // namespace

TileWorldMap::TileWorldMap() : metaTiles{metaTile(), metaTile()} {}

TileWorld::TileWorld() : cycles{tileCycle({0})} {}

HresWriter TileWorld::writer() const {
    std::map<RES_ID, Bytes> resources;
    for (size_t n = 0; n < maps.size(); n++) {
        const TileWorldMap& map = maps[n];
        const int i = static_cast<int>(n);
        resources[tileResId('M', 'A', 'P', i)] = mapBytes(map);
        resources[tileResId('M', 'E', 'T', i)] = recordBytes(map.metaTiles);
        resources[tileResId('P', 'L', 'T', i)] = recordBytes(map.platforms);
        resources[tileResId('T', 'A', 'G', i)] = recordBytes(map.items);
        resources[tileResId('T', 'G', 'D', i)] = recordBytes(map.groupCells);
        resources[tileResId('A', 'S', 'C', i)] = recordBytes(map.associations);
        resources[tileResId('T', 'S', 'T', i)] = map.states;
    }
    for (const auto& [bank, tiles] : banks) {
        // Four zero bytes come before the records, so record i starts at 4 + i * sizeof(TileInfo).
        // They also mean that a bank without tiles is still written.
        Bytes bytes(4, 0);
        const Bytes records = recordBytes(tiles);
        bytes.insert(bytes.end(), records.begin(), records.end());
        resources[tileResId('T', 'E', 'R', bank)] = bytes;
    }
    for (const auto& [bank, images] : imageBanks)
        resources[tileResId('T', 'I', 'L', bank)] = images;
    resources[MAKE_ID('C', 'Y', 'C', 'L')] = recordBytes(cycles);
    // Comes last so that it overrides what the records made; empty bytes here make the loop below
    // leave the resource out.
    for (const auto& [id, bytes] : replaced)
        resources[id] = bytes;

    HresWriter writer;
    writer.addGroup(MAKE_ID('T', 'I', 'L', 'E'));
    for (const auto& [id, bytes] : resources)
        if (!bytes.empty())
            writer.addResource(id, bytes);
    return writer;
}

MetaTile metaTile(std::initializer_list<uint16_t> layers) {
    MetaTile meta{};
    // Places not given must read as kEmptyLayer, not as the zero of the initialiser. The copy
    // checks no bounds, so `layers` must fit the stack.
    std::fill(std::begin(meta.stack), std::end(meta.stack), kEmptyLayer);
    std::copy(layers.begin(), layers.end(), meta.stack);
    return meta;
}

Platform platform(uint16_t flags) {
    Platform p{};
    p.flags = flags;
    return p;
}

TileInfo tileInfo(uint8_t terrainA, uint8_t terrainB, uint8_t cycleNum) {
    TileInfo info{};
    info.terrainA = terrainA;
    info.terrainB = terrainB;
    info.cycleNum = cycleNum;
    return info;
}

ActiveItem tileGroup(uint16_t firstCell, uint8_t numStates, uint8_t uSize, uint8_t vSize,
                     uint8_t stateSize) {
    ActiveItem item{};
    item.itemType = activeTypeGroup;
    item.group = {firstCell, numStates, uSize, vSize, stateSize};
    return item;
}

ActiveItem instanceItem(uint16_t group, int16_t u, int16_t v, int16_t z, uint16_t stateIndex,
                        uint16_t flags) {
    ActiveItem item{};
    item.nextHash = 0x55555555;  // whatever the resource holds is ignored
    item.itemType = activeTypeInstance;
    item.instance.groupID = group;
    item.instance.u = u;
    item.instance.v = v;
    item.instance.z = z;
    item.instance.stateIndex = stateIndex;
    item.instance.flags = flags;
    return item;
}

TileCycle tileCycle(std::initializer_list<uint16_t> frames, uint8_t current, uint8_t rate) {
    TileCycle cycle{};
    // The count is kept in eight bits, and the copy below needs the frames to fit the record's
    // array.
    cycle.frameCount = static_cast<uint8_t>(frames.size());
    cycle.currentFrame = current;
    cycle.rate = rate;
    std::copy(frames.begin(), frames.end(), cycle.frames);
    return cycle;
}

TileRef instanceCell(uint16_t group, int du, int dv, uint8_t height) {
    // du = 1 and dv = 2 add 0x02 and 0x20 to the flag. A du above 7 would run into dv's bits, and
    // a dv above 15 loses its top bits in the cast.
    return {group, static_cast<uint8_t>(TileRef::kInstanceCell | du << 1 | dv << 4), height};
}

LoadedTileWorld::LoadedTileWorld(const TileWorld& world, const char* fileName) {
    world.writer().write(fileName);
    file_ = new ResourceFile(fileName, ".\\", "tile test file");
    // A constructor that throws gets no destructor call, so what was opened is closed here before
    // the exception goes on.
    try {
        tileRes = file_->openGroup(MAKE_ID('T', 'I', 'L', 'E'), "tile test group");
        initMaps();
    } catch (...) {
        close();
        throw;
    }
}

LoadedTileWorld::~LoadedTileWorld() {
    close();
}

// Also runs after a failed load, when the group may not have been opened. The maps go before the
// group they were read from, and the group before its file.
void LoadedTileWorld::close() {
    cleanupMaps();
    if (tileRes)
        file_->closeGroup(tileRes);
    tileRes = nullptr;
    delete file_;
    file_ = nullptr;
}
