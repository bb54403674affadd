// Saved games that put a brother on no ground, replayed as a damaged-save
// sweep met them (tests/e2e/repro/noground-load/, as reported): a game saved
// with the band split, Tamrel (the centre) and Osgarth in the house's room,
// Fenwic in the village, damaged in one place each: Osgarth's u set 68 units
// out into the dark round the room, mid-walk, or Tamrel's one unit past the
// room's edge. The input loads the first slot, clicks twice, plays 20 s and
// saves in the fourth. The brother stayed where the file put him: nothing
// set him on ground but a walk begun anew.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/game_run.h"
#include "tests/support/demo/demo_game_test.h"
#include "world/map/terrain.h"

namespace {

std::string reported(const std::string& name) {
    return reproFile("noground-load/" + name);
}

std::string place(const TilePoint& p) {
    return "(" + std::to_string(p.u) + ", " + std::to_string(p.v) + ")";
}

class NoGroundLoadTest : public DemoGameTest {
protected:
    NoGroundLoadTest() : DemoGameTest(Options{.savesHere = true}) {}

    static bool onGround(ObjectID brother) {
        return hasGround(object(brother)->world()->mapNum, object(brother)->getLocation());
    }
};

TEST_F(NoGroundLoadTest, ABrotherLoadedOnNoGroundIsSetOnGroundBeforeHeMoves) {
    const std::string script = reported("play-20s.txt");
    ASSERT_FALSE(script.empty());
    const struct {
        const char* file;
        ObjectID brother;
    } cases[] = {
        {"follower-in-dark.SAV", kOsgarth},
        {"centre-off-room.SAV", kTamrel},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string saved = reported(c.file);
        ASSERT_FALSE(saved.empty());
        // The premise: the load accepts the file, and it puts him on no
        // ground.
        dir.write("000.SAV", saved);
        clearGameState();
        ASSERT_NO_THROW(readSavedGame(0));
        ASSERT_FALSE(onGround(c.brother)) << place(object(c.brother)->getLocation());

        BuiltDemoDir run;
        run.write("000.SAV", saved);
        playAndLoad(run, script);
        ASSERT_FALSE(HasFatalFailure());
        for (const ObjectID brother : {kTamrel, kOsgarth, kFenwic})
            EXPECT_TRUE(onGround(brother))
                << object(brother)->objName() << " at " << place(object(brother)->getLocation());
    }
}

}  // namespace
