// The demo house's door as the map view draws it: opening it changes the
// picture there and nowhere else.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/graphics/drawport.h"
#include "core/services/display.h"
#include "tests/support/demo/demo_world.h"
#include "tests/support/process/tempdir.h"
#include "tools/lib/art/viewshot.h"
#include "tools/lib/toolheap.h"
#include "tools/lib/world/loadedworld.h"
#include "world/map/tile.h"
#include "world/view/mapview.h"

namespace {

constexpr TilePoint kDoor{27 * 16, 17 * 16, 0};
constexpr int16_t kDoorHeight = 48;

// Draws the map centred on the middle of the door's tile and returns a copy of the visible pixels,
// row after row without gaps, so that two drawings can be compared.
std::vector<uint8_t> drawnView() {
    centreMapView(0, {kDoor.u + 8, kDoor.v + 8, 0});
    drawMapTiles();
    std::vector<uint8_t> pixels(size_t(mapViewRect.width) * size_t(mapViewRect.height));
    // The visible picture starts this many pixels into each buffer row: a scroll of 70 gives 6.
    // Rows are size.x apart in the buffer but only the view's width apart in the copy.
    const int shift = tileScroll.x & 31;
    for (int y = 0; y < mapViewRect.height; y++)
        std::memcpy(&pixels[size_t(y) * size_t(mapViewRect.width)],
                    tileDrawMap->data + y * tileDrawMap->size.x + shift, size_t(mapViewRect.width));
    return pixels;
}

TEST(DemoDoorViewTest, AnOpenedDoorIsDrawnOpenWhereItStands) {
    // Destroyed in reverse order: the view goes before the world, and the world before its heap.
    ScopedTempDir dir;
    copyDemoFile("QZVIMAGE.HRS", dir.path());
    ToolHeap heap{8u << 20};
    LoadedWorld world(".");
    NewGameView view;
    ActiveItem* door = nullptr;
    // The loop does not stop at a match, so the last door instance in the list is used; it must be
    // the one at kDoor for the bounds below to fit.
    for (int16_t i = 0; i < mapList[0].activeCount; i++) {
        ActiveItem& item = mapList[0].activeItemList[i];
        if (item.itemType == activeTypeInstance && item.kind() == ActiveItem::kindDoor)
            door = &item;
    }
    ASSERT_NE(door, nullptr);
    const std::vector<uint8_t> closed = drawnView();
    door->setState(3);
    const std::vector<uint8_t> open = drawnView();

    // The door's block from its floor to its top, as the view shows it.
    int16_t left = 32767, right = -32768, top = 32767, bottom = -32768;
    for (int16_t du : {0, 16})
        for (int16_t dv : {0, 16})
            for (int16_t z : {int16_t(0), kDoorHeight}) {
                // All eight corners are projected, since which of them lies outermost depends on
                // the projection.
                Point16 p;
                tileToScreenCoords({int16_t(kDoor.u + du), int16_t(kDoor.v + dv), z}, p);
                left = std::min(left, p.x);
                right = std::max(right, p.x);
                top = std::min(top, p.y);
                bottom = std::max(bottom, p.y);
            }
    int changed = 0;
    for (int y = 0; y < mapViewRect.height; y++)
        for (int x = 0; x < mapViewRect.width; x++) {
            const size_t at = size_t(y) * size_t(mapViewRect.width) + size_t(x);
            if (closed[at] == open[at])
                continue;
            changed++;
            EXPECT_TRUE(x >= left && x <= right && y >= top && y <= bottom) << x << ", " << y;
        }
    // Without this, two identical pictures would pass, as the loop checks only pixels that differ.
    EXPECT_GT(changed, 100);
}

}  // namespace
