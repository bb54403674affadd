// A world as the builder holds it between its source and the imagery file:
// every name resolved to the number the game uses, every record with the
// values of its fields (docs/world-source.md gives the byte layouts).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "world/activeitems/activeitem.h"
#include "world/map/tile.h"

// The formats' limits beyond those of the map records.
constexpr int kTilesPerBank = 1024;
// The game counts its maps up to 255.
constexpr int kMostMaps = 255;
// Maps that carry active items: item ids keep a map number, and worlds 0 to 2
// are the only ones whose items the game looks up.
constexpr int kMostMapsWithItems = 3;
// Item index 0x1FFF stands for none.
constexpr int kMostActiveItems = activeItemIndexNullID;
constexpr int kMostMetaTiles = 0x7FFF;
constexpr int kMostPlatforms = 0x7FFF;
constexpr int kMostCycleFrames = 16;

// One tile's description in its terrain bank.
struct TileInfoRecord {
    uint32_t imageOffset = 0;
    uint8_t terrainHeight = 0;
    uint8_t imageHeight = 0;
    uint16_t subTileMask = 0xFFFF;
    uint8_t kindA = 0;
    uint8_t kindB = 0;
    uint8_t maskingRule = 0;
    std::array<uint8_t, 4> corners = {};
    uint8_t cycle = 0;
};

// A terrain bank and its image bank.
struct TileBank {
    std::vector<TileInfoRecord> tiles;
    std::vector<uint8_t> images;
};

struct TileCycleRecord {
    uint8_t rate = 0;
    std::vector<uint16_t> frames;
};

// A platform cell, or a cell of a tile group's state.
struct TileRefCell {
    uint16_t tile = 0;
    uint8_t flags = 0;
    uint8_t height = 0;  // in steps of 8 units
};

struct PlatformRecord {
    int16_t height = 0;  // in steps of 8 units
    uint16_t flags = 0;
    std::array<std::array<TileRefCell, platformWidth>, platformWidth> cells = {};
};

struct MetaTileRecord {
    std::array<uint16_t, maxPlatforms> stack;
    uint8_t ambientSound = 0;
    MetaTileRecord() { stack.fill(kEmptyLayer); }
};

// A tile group (the first block of fields) or an instance (the second).
struct ActiveItemRecord {
    uint16_t scriptClass = 0;
    uint16_t firstAssociation = 0;
    uint8_t associationCount = 0;
    uint8_t type = activeTypeGroup;
    // Group.
    uint16_t firstCell = 0;
    uint8_t stateCount = 0;
    uint8_t uSize = 0;
    uint8_t vSize = 0;
    uint8_t stateSize = 0;
    // Instance.
    uint16_t group = 0;
    int16_t u = 0;
    int16_t v = 0;
    int16_t z = 0;  // in units
    uint16_t stateIndex = 0;
    uint16_t flags = 0;
    uint16_t valueA = 0;
    uint16_t valueB = 0;
    uint8_t valueC = 0;
    uint8_t valueD = 0;
};

struct MapData {
    std::string name;
    int16_t size = 0;
    int16_t edgeMode = 0;
    std::vector<uint16_t> cells;  // metatile of (u, v) at u * size + v
    std::vector<MetaTileRecord> metaTiles;
    std::vector<PlatformRecord> platforms;
    std::vector<ActiveItemRecord> items;
    std::vector<TileRefCell> groupCells;
    std::vector<uint16_t> associations;
    std::vector<uint8_t> states;  // by instance state index
};

struct WorldData {
    std::vector<uint8_t> palette;
    std::array<TileBank, kTileBankCount> banks;
    std::vector<TileCycleRecord> cycles;
    std::vector<MapData> maps;
};
