// The ground under a particle: unlike an object's, it counts a surface at the
// particle's own top as under it, it sits on walls as on raised blocks, and
// off the map, where no platform lies, it is 0; and where the terrain stops a
// particle.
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
        {"a row past the map's last", {1032, 8, 0}, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(particleGroundHeight(0, c.at, 8), c.particle) << c.what;
        EXPECT_EQ(tileSlopeHeight(c.at, 0, 8, nullptr, nullptr), c.object) << c.what;
    }
}

// Walls stop a particle outright. Floors it meets, and any point at or below
// 0 whatever it meets there, stop it when the ground lies above it; higher
// up with no floor in its box it flies free, even under a storey.
TEST_F(TerrainTest, AParticleAtOrBelowZeroOrInAFloorIsStoppedByTheGroundAboveIt) {
    cell(0, 1, 0, noTile);        // no ground at all...
    cell(1, 1, 0, floorTile, 8);  // ...under a storey at 64
    cell(0, 2, 0, wallTile);
    load();
    const struct {
        const char* what;
        TilePoint at;
        int16_t height;
        bool blocked;
    } cases[] = {
        {"at 0 on the floor", {8, 8, 0}, 1, false},
        {"below the floor", {8, 8, -1}, 1, true},
        {"at 0 under the storey", {24, 8, 0}, 1, true},
        {"at 1 under the storey", {24, 8, 1}, 1, false},
        {"dipping into the storey", {24, 8, 60}, 8, true},
        {"on the storey", {24, 8, 64}, 8, false},
        {"in the wall", {40, 8, 8}, 1, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(particleBlocked(0, c.at, 1, c.height), c.blocked) << c.what;
}

}  // namespace
