// The defences timed against a swing, the push of a hit, and death.
#include "core/random.h"
#include "motion/motionupdate.h"
#include "tests/motion/actionfixture.h"
#include "world/map/terrain.h"

namespace {

// Places an attacker and a defender 30 units apart in u and steps their motion tasks a frame at a
// time. The parry and dodge tests start a two-handed swing before the defence, since the defence
// takes its timing from a swing already under way. The stagger test fixes the random seed, so that
// whether the hit pushes does not vary. The death test compares a body that stays in the world
// with one that leaves it.
class DefenceMotionTest : public ActionMotionTest {
protected:
    void SetUp() override {
        ActionMotionTest::SetUp();
        attacker = actor(kBrother);
        defender = actor(kVillager);
        attacker->moveWithinParent({440, 232, 0});
        defender->moveWithinParent({470, 232, 0});
        recastActor(attacker);
        // A two-handed swing that turns round first strikes in its eighth
        // frame.
        face(attacker, defender);
        attacker->currentFacing ^= 4;
    }

    Actor* attacker = nullptr;
    Actor* defender = nullptr;
};

TEST_F(DefenceMotionTest, AParryBlocksFromJustBeforeTheStrikeUntilTheSwingEnds) {
    const struct {
        const char* what;
        std::function<MotionTask*()> start;
    } cases[] = {
        {"two-handed parry",
         [&] { return MotionTask::twoHandedParry(defender, obj(kFarRock), attacker); }},
        {"one-handed parry",
         [&] { return MotionTask::oneHandedParry(defender, obj(kFarRock), attacker); }},
        {"shield block",
         [&] { return MotionTask::shieldParry(defender, obj(kFarRock), attacker); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        acts.clear();
        // The swing of the case before turned him towards the defender. Without setting his back
        // to the target again, the next strike would not fall in frame 8.
        face(attacker, defender);
        attacker->currentFacing ^= 4;
        // Measured before the parry starts, as the parry may turn the defender. 3 is the direction
        // to the attacker, opposite the 7 (3 ^ 4) used for the push below.
        const int16_t turn = turnDistance(defender->currentFacing, 3);
        MotionTask* swing = MotionTask::twoHandedSwing(attacker, defender);
        MotionTask* parry = c.start();
        std::string blocking;
        for (int n = 1; n <= 9; n++) {
            frame();
            if (n == 1) {
                EXPECT_EQ(defender->actionCounter, turn + 3);
            }
            // One letter a frame, noted after it has run: "." no motion left, "-" not blocking,
            // "B" blocking. The motion is looked up first, so a parry that has ended is not asked.
            // The B after frame 7 is the state the strike of frame 8 meets.
            blocking += actorMoveTask(defender) ? parry->blockingObject(attacker) ? "B" : "-" : ".";
        }
        // Blocking from two frames before the strike in frame 8; the parry
        // ends with the swing.
        EXPECT_EQ(blocking, "-----BB..");
        EXPECT_EQ(acts, "strike(" + id(kBrother) + "," + id(kBrother) + "," + id(kVillager) +
                            ") blockedBy(" + id(kFarRock) + ") ");
        EXPECT_EQ(defender->actionCounter, 0);
        EXPECT_EQ(swing->motionType, motionTwoHandedSwing);
    }
}

TEST_F(DefenceMotionTest, ADefenceAgainstNoSwingEndsAtOnce) {
    MotionTask::oneHandedParry(defender, obj(kFarRock), attacker);
    EXPECT_EQ(framesToEnd(defender), 1);
    MotionTask::dodge(defender, attacker);
    EXPECT_EQ(framesToEnd(defender), 1);
    EXPECT_EQ(defender->actionCounter, 0);
}

TEST_F(DefenceMotionTest, ADodgeWaitsUntilTheStrikeIsTwoFramesAway) {
    MotionTask::twoHandedSwing(attacker, defender);
    MotionTask* dodge = MotionTask::dodge(defender, attacker);
    for (int n = 1; n <= 4; n++) {
        frame();
        EXPECT_TRUE(dodge->flags & motionReset) << "frame " << n;
    }
    frame();
    EXPECT_FALSE(dodge->flags & motionReset);
    EXPECT_EQ(defender->actionCounter, 4);
    // Released in frame 5, the dodge ends three frames later, in frame 8, the frame of the strike.
    EXPECT_EQ(framesToEnd(defender), 3);
}

TEST_F(DefenceMotionTest, AHitPushesTheActorAwayOnlyOntoFreeGround) {
    // A seed whose first number is odd: the hit pushes.
    uint32_t seed = 1;
    // The test of the loop uses up the first number, so the seed is kept and set again before the
    // frame that draws it.
    for (qzv2::srand(seed); !(qzv2::rand() & 1); qzv2::srand(++seed)) {
    }
    const TilePoint start{470, 232, 0};
    const TilePoint pushed = start + kDirectionSteps[7];
    for (const bool blocked : {false, true}) {
        SCOPED_TRACE(blocked ? "blocked" : "free");
        // The free case, run first, has moved him off this spot.
        defender->moveWithinParent(start);
        if (blocked)
            actor(kVillager + 1)->moveWithinParent(pushed);
        ASSERT_EQ(checkBlocked(defender, pushed) != blockageNone, blocked);
        MotionTask::stagger(defender, attacker);
        qzv2::srand(seed);
        frame();
        EXPECT_EQ(defender->getLocation(), blocked ? start : pushed);
        // The same in both cases: a blocked push leaves out the step, not the stagger.
        EXPECT_EQ(defender->actionCounter, 2);
        EXPECT_EQ(framesToEnd(defender), 1);
    }
}

TEST_F(DefenceMotionTest, DeathLeavesACorpseOrTakesTheActorAway) {
    MotionTask::die(defender);
    EXPECT_EQ(framesToEnd(defender), 1);
    EXPECT_EQ(defender->actionCounter, 0);
    EXPECT_TRUE(isWorld(defender->IDParent())) << "the corpse stays";

    // One that vanishes spills what it carries on the ground.
    Actor* beast = actor(kBeast);
    // The second part of the location is the parent, here the beast, so the rock is carried and
    // not on the ground.
    obj(kRock)->move(Location{TilePoint{0, 0, 0}, beast->thisID()});
    beast->enchantmentFlags |= 1u << effectVanishesAtDeath;
    MotionTask::die(beast);
    EXPECT_EQ(framesToEnd(beast), 1);
    EXPECT_FALSE(isWorld(beast->IDParent()));
    EXPECT_TRUE(isWorld(obj(kRock)->IDParent()));
}

}  // namespace
