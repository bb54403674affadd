// A patrol that ends with its walk under way, replayed as a player met it
// (tests/e2e/repro/orphan-task/, kept as reported): a game saved by the
// house, its villager's patrol task changed to name route 1, which the demo
// does not have, lies in the first slot and a good game in the second, no
// last game noted. The input loads the first slot, plays a little, saves in
// the fourth and loads that. The patrol has ended by the save, and the save
// must hold nothing of it, its walk to the waypoint neither.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "actors/tasks/patroltask.h"
#include "game/saveload.h"
#include "tests/e2e/game_run.h"
#include "tests/support/demo/demo_game_test.h"

namespace {

// The route the damaged patrol names, and the world steps within which its
// first step must come.
constexpr int16_t kMissingRoute = 1;
constexpr int kSteps = 100;

std::string reported(const std::string& name) {
    return reproFile("orphan-task/" + name);
}

bool patrolOfMissingRoute() {
    for (int16_t id = firstTaskID(); id != NoTask; id = nextTaskID(id)) {
        const Task* t = getTaskAddress(id);
        if (t->getType() == followPatrolRouteTask &&
            static_cast<const FollowPatrolRouteTask*>(t)->patrolIter.routeNo == kMissingRoute)
            return true;
    }
    return false;
}

class OrphanTaskTest : public DemoGameTest {
protected:
    OrphanTaskTest() : DemoGameTest(Options{.savesHere = true}) {}
};

TEST_F(OrphanTaskTest, TheGameSavedAfterThePatrolEndedLoads) {
    BuiltDemoDir run;
    const std::string damaged = reported("patrol-route-1.SAV");
    const std::string good = reported("good-001.SAV");
    const std::string input = reported("cycle-input.txt");
    ASSERT_FALSE(damaged.empty() || good.empty() || input.empty());
    run.write("000.SAV", damaged);
    run.write("001.SAV", good);
    run.write("play.txt", input);
    run.forgetLastGame();

    // What the reproduction stands on: the damaged game is accepted, and its
    // patrol ends at its first step.
    clearGameState();
    ASSERT_NO_THROW(readSavedGame(0));
    ASSERT_TRUE(patrolOfMissingRoute());
    for (int i = 0; i < kSteps && patrolOfMissingRoute(); ++i)
        updateActorTasks();
    ASSERT_FALSE(patrolOfMissingRoute()) << "the patrol has not ended";

    const Outcome outcome = runGame(run, {"QZV2_HOST=headless", "QZV2_INPUT=play.txt"});
    EXPECT_EQ(outcome.status, 0) << outcome.errors;
    EXPECT_EQ(outcome.errors, "");
    ASSERT_TRUE(std::filesystem::exists(run.path() / "003.SAV")) << "the game was not saved";
    clearGameState();
    EXPECT_NO_THROW(readSavedGame(3));
}

}  // namespace
