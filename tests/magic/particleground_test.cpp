// The ground under a particle: unlike an object's, it counts a surface at the
// particle's own top as under it, and it sits on walls as on raised blocks.
#include <gtest/gtest.h>

#include "magic/speldraw.h"
#include "tests/world/terrainfixture.h"

namespace {

TEST_F(TerrainTest, AParticleStandsOnASurfaceAtItsTopAndOnWalls) {
    cell(1, 1, 0, floorTile, 8);  // a storey at 64 over the ground floor
    cell(0, 2, 0, wallTile);      // kind 5, 32 high
    cell(0, 3, 0, blockTile);     // kind 4, 16 high
    load();
    const struct {
        const char* what;
        TilePoint at;  // of a particle 8 high
        int16_t particle, object;
    } cases[] = {
        {"top at the storey", {24, 8, 56}, 64, 0},
        {"top just below the storey", {24, 8, 55}, 0, 0},
        {"wall", {40, 8, 0}, 32, 0},
        {"block", {56, 8, 0}, 16, 16},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(particleGroundHeight(0, c.at, 8), c.particle) << c.what;
        EXPECT_EQ(tileSlopeHeight(c.at, 0, 8, nullptr, nullptr), c.object) << c.what;
    }
}

}  // namespace
