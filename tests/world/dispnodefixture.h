// The display-node tests' ground: a world of objects over one map of no
// metatiles, and a map view whose buffer is a small text image.
#pragma once

#include <new>
#include <vector>

#include "core/services/display.h"
#include "objects/neighbours/display.h"
#include "tests/objects/objfixture.h"
#include "tests/support/world/pixelart.h"
#include "world/display/dispnode.h"
#include "world/map/quickmem.h"
#include "world/map/tile.h"
#include "world/view/mapview.h"

// Object sprites are the test's own.
class DisplayNodeTest : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        freeStores();
        makeStores(128);
        quickMem.init();
        makeMap();
        tileDrawMap = &view.buffer();
        // Point (u, v, z) is drawn at x = 2(u - v), y = 210 - u - v - z: the
        // map's picture puts the origin at (256, 256).
        tileScroll = {256, 256 - 210};
        viewCenterPoint = {100, 100, 0};
    }
    void TearDown() override {
        clearDisplayNodeList();
        tileDrawMap = nullptr;
        tileScroll = {0, 0};
        viewCenterPoint = {0, 0, 0};
        freeMap();
        quickMem.term();
        ObjectTest::TearDown();
    }

    // A map of one metatile, metatile 1 inside and out: no platforms and no
    // rip table.
    void makeMap() {
        mapList = static_cast<MapInfo*>(RMemAllocPtr(sizeof(MapInfo), nullptr, "maps"));
        new (mapList) MapInfo();
        mapList->map = RMemAllocHandleClear(8, nullptr, "map");
        auto* mapWords = static_cast<int16_t*>(*mapList->map);
        mapWords[0] = 1;  // one metatile square
        mapWords[1] = 2;  // metatile 1 beyond the border
        mapWords[2] = 1;
        mapList->mapSize = 1;
        mapList->mapHeight = 256;
        mapList->metaList = RMemAllocHandleClear(2 * sizeof(MetaTile), nullptr, "metatiles");
        for (int m = 0; m < 2; ++m)
            for (uint16_t& layer : mapList->metaTiles()[m].stack)
                layer = kEmptyLayer;
        mapList->ripTableIDList = RMemAllocHandleClear(2 * sizeof(int16_t), nullptr, "rips");
        static_cast<int16_t*>(*mapList->ripTableIDList)[1] = -1;
        mapList->metaCount = 2;
    }
    void freeMap() {
        RMemFreeHandle(mapList->map);
        RMemFreeHandle(mapList->metaList);
        RMemFreeHandle(mapList->ripTableIDList);
        RMemFreePtr(mapList);
        mapList = nullptr;
    }

    std::vector<ObjectID> displayed() const {
        std::vector<ObjectID> ids;
        for (uint16_t i = 0; i < mainDisplayList.count; ++i)
            ids.push_back(mainDisplayList.displayList[i].object->thisID());
        return ids;
    }
    void frame() {
        buildDisplayList();
        updateDisplayList(1);
        drawDisplayList();
    }

    PixelArt view{16, 12};
};
