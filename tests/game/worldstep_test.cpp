// The tile mode's frame and world step over a small game; the actor tasks
// are real, and a probe task on the first brother's stack counts their
// updates.
#include <vector>

#include "actors/actormodes.h"
#include "actors/actorstate.h"
#include "actors/party/player.h"
#include "actors/record/actor.h"
#include "core/mainloop.h"
#include "core/panels/panel.h"
#include "core/services/screens.h"
#include "core/services/world.h"
#include "core/time/calender.h"
#include "core/time/gameclock.h"
#include "motion/motionstate.h"
#include "objects/mindselector.h"
#include "objects/store/objectstate.h"
#include "screens/containers/containernode.h"
#include "screens/dialogs/gamedialog.h"
#include "screens/dialogs/saveloaddialog.h"
#include "screens/dialogs/statusline.h"
#include "screens/screenstate.h"
#include "tests/objects/objfixture.h"
#include "tests/support/actors/probetask.h"
#include "tests/support/screen/shown_status_line.h"
#include "world/display/display.h"
#include "world/display/dispnode.h"
#include "world/view/combatstate.h"
#include "world/view/tilemode.h"
#include "world/worldstate.h"

namespace {

class WorldStepTest : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        // The three brothers that every game has, standing nowhere, none of them
        // the centre.
        actorCount = 3;
        actorList =
            static_cast<uint8_t*>(RMemAllocPtrClear(3 * kActorRecordSize, nullptr, "actor"));
        for (int i = 0; i < actorCount; i++)
            new (actorList + i * kActorRecordSize) GameObject();
        viewCenterObject = Nothing;
        resetTileModeState();
        reevaluateIndex = 0;
        resetCalender();
        gameTime = 0;
        worldStepCountdown.start(0);
        initTaskStacks();
        initTasks();
        TaskStack* stack = newTaskStack(actorAt(0), kTaskEvalRate);
        stack->setTask(new ProbeTask(stack, 0));
        ProbeTask::updates = 0;
    }
    void TearDown() override {
        resetTileModeState();
        resetCalender();
        setCentreMarker(0);
        actorsPaused = actorTasksPaused = combatModeOn = 0;
        interruptableMotionsPaused = 0;
        lockUINest = 0;
        gameTime = 0;
        cleanupTasks();
        cleanupTaskStacks();
        viewCenterObject = Nothing;
        RMemFreePtr(actorList);
        actorList = nullptr;
        actorCount = 0;
        ObjectTest::TearDown();
    }

    // One frame at game tick t.
    static void frameAt(uint32_t t) {
        gameTime = t;
        tileModeFrame();
    }
    // Whether the actor tasks were updated since the last look.
    static bool tasksUpdated() {
        const bool updated = ProbeTask::updates != 0;
        ProbeTask::updates = 0;
        return updated;
    }
    // The kind of the first brother's mental node, which goes; -1 without one.
    static int16_t mindOpened() {
        const ContainerNode* node =
            globalContainerList.findByType(playerList[0].actorID, ContainerNode::mentalType);
        const int16_t kind = node ? node->mindType : -1;
        cleanupContainerNodes();
        return kind;
    }
};

TEST_F(WorldStepTest, AStepCallsItsNeighboursInOrderAndTheFirstUpdatesTheTasks) {
    frameAt(1);
    EXPECT_TRUE(tasksUpdated());
    // The actor update re-evaluated its first eighth of the actors.
    EXPECT_EQ(reevaluateIndex, 1);
    EXPECT_EQ(worldStepCount, 1);
    EXPECT_EQ(calender.frame, 1);
}

// A countdown of 7 ticks lets a step follow 8 ticks after the last; the
// actor tasks follow on the frame after a step outside combat, or every
// fourth step when every frame runs one, and every step in combat.
TEST_F(WorldStepTest, StepsFollowEveryEighthTickAndTheTasksTheirOwnCadence) {
    const struct {
        const char* name;
        uint32_t ticksPerFrame;
        bool combat;
        std::vector<uint32_t> steps, tasks;
    } cases[] = {
        {"a frame a tick", 1, false, {1, 9, 17, 25, 33}, {1, 10, 18, 26, 34}},
        {"a step a frame", 8, false, {8, 16, 24, 32, 40}, {8, 40}},
        {"in combat", 1, true, {1, 9, 17, 25, 33}, {1, 9, 17, 25, 33}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resetTileModeState();
        combatActive = c.combat;
        // A locked interface keeps combat from pausing the world.
        lockUINest = c.combat;
        gameTime = 0;
        worldStepCountdown.start(0);
        std::vector<uint32_t> steps, tasks;
        for (uint32_t t = c.ticksPerFrame; t <= 40; t += c.ticksPerFrame) {
            const int32_t before = worldStepCount;
            // The music scan's steps keep the combat state as it is.
            worldStepCount = c.combat ? 15 : before;
            frameAt(t);
            if (worldStepCount != (c.combat ? 15 : before))
                steps.push_back(t);
            if (tasksUpdated())
                tasks.push_back(t);
            if (c.combat)
                worldStepCount = before + (worldStepCount != 15);
        }
        EXPECT_EQ(steps, c.steps);
        EXPECT_EQ(tasks, c.tasks);
    }
}

// The status line takes its turn in the world step, not in every frame: a
// line queued just after a step shows at the next step, 8 ticks later, and a
// lone line whose 500 ticks have run out goes at the first step after them.
TEST_F(WorldStepTest, TheStatusLineTakesItsTurnOnlyInTheWorldStep) {
    ShownStatusLine shown;
    StatusLine& line = shown.line;

    frameAt(1);
    statusMsg("a line");
    for (uint32_t t = 2; t <= 8; ++t) {
        frameAt(t);
        EXPECT_FALSE(line.isShowing()) << t;
    }
    frameAt(9);
    EXPECT_TRUE(line.isShowing());
    EXPECT_STREQ(line.getText(), "a line");

    // Its time runs out after tick 509; the steps come at 505 and 513.
    for (uint32_t t = 17; t <= 505; t += 8)
        frameAt(t);
    for (uint32_t t = 506; t <= 512; ++t) {
        frameAt(t);
        EXPECT_TRUE(line.isShowing()) << t;
    }
    frameAt(513);
    EXPECT_FALSE(line.isShowing());
}

TEST_F(WorldStepTest, ASuspendedWorldStandsStillWhileTheFrameRunsOn) {
    worldStepSuspended = 1;
    frameAt(100);
    EXPECT_EQ(worldStepCount, 0);
    // The tasks still follow: no step has updated them yet.
    EXPECT_TRUE(tasksUpdated());
    worldStepSuspended = 0;
    frameAt(101);
    EXPECT_EQ(worldStepCount, 1);
}

// In combat the world stops while the centre actor is idle and the
// interface free, in the pause's order, and goes on in the reverse order;
// the combat watch ends combat without a recent fight and resumes at once.
TEST_F(WorldStepTest, CombatPausesAndResumesTheWorldAroundTheIdleCentre) {
    beginCombat();
    EXPECT_EQ(combatModeOn, 1);

    worldStepCount = 15;  // the next step scans for music and leaves combat on
    frameAt(1);
    EXPECT_EQ(actorsPaused, 1);
    EXPECT_EQ(actorTasksPaused, 1);
    EXPECT_EQ(interruptableMotionsPaused, 1);
    EXPECT_TRUE(isCombatPaused());
    EXPECT_EQ(centreMarkerShown, 1);
    EXPECT_EQ(calenderPaused, 1);
    EXPECT_EQ(calender.frame, 0);

    // A locked interface is not idle: the world goes on.
    lockUINest = 1;
    worldStepCount = 31;
    frameAt(9);
    EXPECT_EQ(actorsPaused, 0);
    EXPECT_EQ(actorTasksPaused, 0);
    EXPECT_EQ(interruptableMotionsPaused, 0);
    EXPECT_FALSE(isCombatPaused());
    EXPECT_EQ(centreMarkerShown, 0);
    EXPECT_EQ(calender.frame, 1);

    lockUINest = 0;
    worldStepCount = 47;
    frameAt(17);
    EXPECT_TRUE(isCombatPaused());

    // No fight noted: the watch ends combat and the world resumes at once.
    frameAt(25);
    // (The attack notices are cleared after, for real.)
    EXPECT_EQ(actorsPaused, 0);
    EXPECT_EQ(combatModeOn, 0);
    EXPECT_EQ(actorTasksPaused, 0);
    EXPECT_EQ(interruptableMotionsPaused, 0);
    EXPECT_EQ(combatActive, 0);
    EXPECT_EQ(combatPaused, 0);
    EXPECT_EQ(calenderPaused, 0);
}

TEST_F(WorldStepTest, AFightIsRecentForSixtyCalendarFramesCutToSixteenBits) {
    EXPECT_EQ(framesSinceLastFight(), 0xFFFF);
    lastFightNoted = 1;
    lastFightTime = calender;
    for (int i = 0; i < 59; i++)
        calender.advance();
    EXPECT_EQ(framesSinceLastFight(), 59);
    calender = lastFightTime;
    calender.days += 4;  // 72,000 frames on: 6,464 once cut to 16 bits
    EXPECT_EQ(framesSinceLastFight(), 72000 - 65536);
}

// With a living hostile in an active region, combat holds for 59 calendar
// frames after the last noted fight and ends on the 60th.
TEST_F(WorldStepTest, TheWatchKeepsCombatOnUntilTheFightIsSixtyFramesOld) {
    const ObjectID hostile = ActorBaseID + 2;
    place(hostile, 0, kWorld, {100, 100, 0});
    Actor* a = actorAt(2);
    a->disposition = 1;
    a->effStats.vitality = 5;
    activeRegionList[0] = {StoredID(Nothing), {}, StoredID(kWorld), {0, 0, 0}, {1, 1, 0}};
    lastFightNoted = 1;
    lastFightTime = calender;
    for (int i = 0; i < 59; i++)
        calender.advance();
    watchCombat();
    EXPECT_EQ(combatActive, 1);
    calender.advance();
    watchCombat();
    EXPECT_EQ(combatActive, 0);
    activeRegionList[0] = {StoredID(Nothing), {}, StoredID(Nothing), NowherePoint, NowherePoint};
}

// The key table: what each key asks with the interface keys on, and that
// none asks anything while they are off. The space key's speech cut, which
// works either way, is a test of the speech lines; the control panel's keys
// are tests of the panel. The options dialog, which
// cannot open before the game has started, shows its call by clearing the
// load request.
TEST_F(WorldStepTest, PlayKeysGiveTheirCommandsOnlyWhileTheInterfaceKeysAreOn) {
    const struct {
        int16_t key, qualifier;
        bool options;
        uint8_t lastKey;
        // The kind of the first brother's mental node the key makes; -1 for none.
        int16_t mind = -1;
    } cases[] = {
        {27, 0, true, 0},   {'O', 0, true, 0},    {'k', 0, false, 0, mentalSkills},
        {' ', 0, false, 0}, {'Z', 0, false, 'z'},
    };
    ASSERT_EQ(gameStarted, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(enableUIKeys(1), 1);
        loadSlot = 7;
        tileModeKey(c.key, c.qualifier);
        EXPECT_EQ(loadSlot, c.options ? 0 : 7);
        EXPECT_EQ(getLastKey(), c.lastKey);
        EXPECT_EQ(mindOpened(), c.mind);

        EXPECT_EQ(enableUIKeys(0), 1);
        loadSlot = 7;
        tileModeKey(c.key, c.qualifier);
        EXPECT_EQ(mindOpened(), -1);
        EXPECT_EQ(loadSlot, 7);
        EXPECT_EQ(getLastKey(), 0);
        EXPECT_EQ(enableUIKeys(1), 0);
    }
}

}  // namespace

namespace {

// Only a fight with a player actor in it is noted: none stands in this game.
TEST_F(WorldStepTest, AFightWithoutAPlayerActorIsNotNoted) {
    place(1, 0, kWorld, {10, 10, 0});
    place(2, 0, kWorld, {12, 10, 0});
    noteCombat(1, 2);
    EXPECT_EQ(lastFightNoted, 0);
}

// The new game's set-up and the chunk's reader and writer run only while the
// interface keys are on.
TEST_F(WorldStepTest, TheStateIsSetUpOnlyWithTheInterfaceKeysOn) {
    combatActive = combatPaused = lastFightNoted = 1;
    worldStepSuspended = 1;
    initTileModeState();
    EXPECT_EQ(combatActive + combatPaused + lastFightNoted, 0);
    EXPECT_EQ(worldStepSuspended, 1);
    enableUIKeys(0);
    EXPECT_THROW(initTileModeState(), EngineError);
}

}  // namespace
