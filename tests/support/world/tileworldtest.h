// The fixture of the tests that read world maps: a main heap, a folder of
// the test's own for the resource file, a world to fill in and load, and a
// new game's active item states and tile cycles on request.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "core/errors/errors.h"
#include "core/errors/msgout.h"
#include "tests/support/process/tempdir.h"
#include "tests/support/world/tileworld.h"
#include "tools/lib/toolheap.h"
#include "world/worldstate.h"

class TileWorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetMessageBufferSize(4000);
        SetMessageBuffering(true);
    }
    void TearDown() override {
        cleanupActiveItemStates();
        cleanupTileCycling();
        loaded.reset();
        SetMessageBufferSize(128);
        SetMessageBuffering(false);
        resetMessageOutputs();
    }

    void load() { loaded = std::make_unique<LoadedTileWorld>(world); }
    // What a new game sets up of the maps.
    void newGame() {
        initActiveItemStates();
        initTileCycling();
    }
    MapInfo& map(int16_t n = 0) { return mapList[n]; }
    MetaTile* meta(int16_t index, int16_t n = 0) { return &mapList[n].metaTiles()[index]; }

    ScopedTempDir dir;
    ToolHeap heap{8u << 20};
    TileWorld world;
    std::unique_ptr<LoadedTileWorld> loaded;
};
