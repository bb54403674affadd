// The state arrays of the active items, one byte per state index of each
// map: loaded from the maps' TST resources for a new game, kept in the TAGS
// chunk of a saved game together with the instances' locks.
#include <algorithm>
#include <cstring>

#include "core/errors/errors.h"
#include "core/files/archive.h"
#include "core/files/lebytes.h"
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

// The length of a map's array at `pos` of the chunk, 16 bits unsigned as
// the chunk is written; none is 0.
uint32_t arrayLength(const ArchiveBuffer& buffer, uint32_t pos) {
    return getLE16(buffer.data() + pos);
}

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

void saveActiveItemStates(SaveGameWriter& writer) {
    uint32_t size = 0;
    for (int16_t mapNum = 0; mapNum < worldCount; mapNum++)
        size += 2 + uint32_t(stateArray[mapNum].size);
    ArchiveBuffer buffer(size, "Unable to allocate a state array archive buffer");
    ByteWriter out = buffer.writer();
    for (int16_t mapNum = 0; mapNum < worldCount; mapNum++) {
        const ActiveItemStates& states = stateArray[mapNum];
        out.u16(static_cast<uint16_t>(states.size));
        uint8_t* copy = buffer.data() + out.written();
        out.bytes(states.bytes, size_t(states.size));
        forEachInstance(mapList[mapNum], [&](const ActiveItem& item) {
            if (item.instance.flags & ActiveItem::kLocked)
                copy[item.instance.stateIndex] |= kLockedState;
        });
    }
    buffer.put(writer, chunkId("TAGS"), out);
}

// The whole chunk is checked before anything is taken from it: every map's
// array must lie inside it, every instance must find its byte, and nothing
// may follow the last map's array.
void loadActiveItemStates(SaveGameReader& saveGame) {
    allocateTable();
    ArchiveBuffer buffer(saveGame, ArchiveBuffer::kAnySize,
                         "Unable to allocate state array archive buffer");
    uint32_t pos = 0;
    for (int16_t mapNum = 0; mapNum < worldCount; mapNum++) {
        if (buffer.size() - pos < 2)
            badSavedChunk();
        const uint32_t n = arrayLength(buffer, pos);
        pos += 2;
        if (n > buffer.size() - pos || !statesFit(mapList[mapNum], int32_t(n)))
            badSavedChunk();
        pos += n;
    }
    if (pos != buffer.size())
        badSavedChunk();

    pos = 0;
    for (int16_t mapNum = 0; mapNum < worldCount; mapNum++) {
        const uint32_t n = arrayLength(buffer, pos);
        uint8_t* bytes = buffer.data() + pos + 2;
        pos += 2 + n;
        if (n == 0)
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
            static_cast<uint8_t*>(RMemAllocPtr(size_t(n), nullptr, "active item state array"));
        if (!states.bytes)
            throw EngineError("Unable to allocate active item state array");
        std::memcpy(states.bytes, bytes, size_t(n));
        states.size = int32_t(n);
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
