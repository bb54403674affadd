// A map of the given size for the automap's tests, every cell metatile 0
// and unseen, standing in mapList as map 0 (and the only one) while the
// fixture lives.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "world/map/tile.h"

class AutoMapMapTest : public ::testing::Test {
protected:
    void useMap(int16_t size) {
        data.assign(2 + size_t(size) * size_t(size), 0);
        data[0] = uint16_t(size);
        block = data.data();
        map = MapInfo{};
        map.map = &block;
        map.mapSize = size;
        savedList = mapList;
        savedCount = worldCount;
        mapList = &map;
        worldCount = 1;
    }
    void TearDown() override {
        if (block) {
            mapList = savedList;
            worldCount = savedCount;
        }
    }
    uint16_t& cell(int16_t u, int16_t v) { return map.mapCells()[u * map.mapSize + v]; }
    void see(int16_t u, int16_t v, uint16_t metaTile = 0) {
        cell(u, v) = uint16_t(0x8000 | metaTile);
    }

    std::vector<uint16_t> data;
    void* block = nullptr;
    MapInfo map{};
    MapInfo* savedList = nullptr;
    int16_t savedCount = 0;
};
