// The state arrays of the active items, one byte per state index of each
// map: loaded from the maps' TST resources for a new game, kept in the TAGS
// chunk of a saved game together with the instances' locks.
#include <algorithm>
#include <cstring>
#include <vector>

#include "core/errors/errors.h"
#include "core/files/archive.h"
#include "core/files/savefile.h"
#include "world/map/tile.h"
#include "world/map/tileresources.h"
#include "world/worldstate.h"

ActiveItemStates* stateArray = nullptr;

namespace {

void allocateTable() {
    cleanupActiveItemStates();
    stateArray = static_cast<ActiveItemStates*>(
        RMemAllocPtrClear(sizeof(ActiveItemStates) * size_t(std::max<int16_t>(worldCount, 1)),
                          nullptr, "active item state array array"));
    if (!stateArray)
        throw EngineError("Unable to allocate the active item state array array");
}

// Whether every instance of a map finds its byte in a state array of `size`.
bool statesFit(const MapInfo& map, int32_t size) {
    for (int16_t i = 0; i < map.activeCount; i++) {
        const ActiveItem& item = map.activeItemList[i];
        if (item.itemType == activeTypeInstance && item.instance.stateIndex >= size)
            return false;
    }
    return true;
}

template <typename Visit>
void forEachInstance(const MapInfo& map, Visit visit) {
    for (int16_t i = 0; i < map.activeCount; i++)
        if (map.activeItemList[i].itemType == activeTypeInstance)
            visit(map.activeItemList[i]);
}

constexpr uint8_t kLockedState = 0x80;

}  // namespace

void initActiveItemStates() {
    allocateTable();
    for (int16_t mapNum = 0; mapNum < worldCount; mapNum++) {
        ActiveItemStates& states = stateArray[mapNum];
        states.bytes = static_cast<uint8_t*>(
            loadTileBlock(tileResId('T', 'S', 'T', mapNum), "active item state array",
                          "Unable to load active item state array", states.size));
        if (!statesFit(mapList[mapNum], states.size))
            throw EngineError("Unable to load active item state array");
    }
}

namespace {

// A map's state array as the chunk holds it: the byte of each locked
// instance has its top bit set.
using SavedStates = std::vector<uint8_t>;

// The array's length, 16 bits unsigned (none is 0), then its bytes; every
// instance of the map must find its byte in it.
void describe(ChunkIO& io, SavedStates& saved, const MapInfo& map) {
    const uint16_t n = io.value(static_cast<uint16_t>(saved.size()));
    if (io.reading()) {
        io.require(statesFit(map, n));
        saved.resize(n);
    }
    io.bytes(saved.data(), saved.size());
}

void describeMaps(ChunkIO& io, std::vector<SavedStates>& saved) {
    for (int16_t mapNum = 0; mapNum < worldCount; mapNum++)
        describe(io, saved[size_t(mapNum)], mapList[mapNum]);
}

}  // namespace

void saveActiveItemStates(SaveGameWriter& writer) {
    std::vector<SavedStates> saved(size_t(std::max<int16_t>(worldCount, 0)));
    for (int16_t mapNum = 0; mapNum < worldCount; mapNum++) {
        const ActiveItemStates& states = stateArray[mapNum];
        SavedStates& copy = saved[size_t(mapNum)];
        if (states.bytes)
            copy.assign(states.bytes, states.bytes + states.size);
        forEachInstance(mapList[mapNum], [&](const ActiveItem& item) {
            if (item.instance.flags & ActiveItem::kLocked)
                copy[item.instance.stateIndex] |= kLockedState;
        });
    }
    saveChunk(writer, chunkId("TAGS"), "Unable to allocate a state array archive buffer",
              [&](ChunkIO& io) { describeMaps(io, saved); });
}

// The whole chunk is read and checked before anything is taken from it:
// every map's array must lie inside it, every instance must find its byte,
// and nothing may follow the last map's array.
void loadActiveItemStates(SaveGameReader& saveGame) {
    allocateTable();
    std::vector<SavedStates> saved(size_t(std::max<int16_t>(worldCount, 0)));
    loadChunk(saveGame, ArchiveBuffer::kAnySize, "Unable to allocate state array archive buffer",
              [&](ChunkIO& io) { describeMaps(io, saved); });
    for (int16_t mapNum = 0; mapNum < worldCount; mapNum++) {
        SavedStates& bytes = saved[size_t(mapNum)];
        if (bytes.empty())
            continue;
        forEachInstance(mapList[mapNum], [&](ActiveItem& item) {
            uint8_t& state = bytes[item.instance.stateIndex];
            if (state & kLockedState)
                item.instance.flags |= ActiveItem::kLocked;
            else
                item.instance.flags &= ~ActiveItem::kLocked;
            state &= ~kLockedState;
        });
        ActiveItemStates& states = stateArray[mapNum];
        states.bytes =
            static_cast<uint8_t*>(RMemAllocPtr(bytes.size(), nullptr, "active item state array"));
        if (!states.bytes)
            throw EngineError("Unable to allocate active item state array");
        std::memcpy(states.bytes, bytes.data(), bytes.size());
        states.size = int32_t(bytes.size());
    }
}

void cleanupActiveItemStates() {
    if (!stateArray)
        return;
    for (int16_t mapNum = 0; mapNum < worldCount; mapNum++)
        RMemFreePtr(stateArray[mapNum].bytes);
    RMemFreePtr(stateArray);
    stateArray = nullptr;
}
