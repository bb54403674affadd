// The spells the brothers know in a new game of the demo world, cast as the
// scripts cast them: Tamrel's flame burst, thrown through the built-in at the
// beast, burns what stands in its ring when it lands, also in a game saved
// while it flies; and the beast, cued by its hunt, spits at its opponent
// within reach.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "actors/actormodes.h"
#include "actors/record/actor.h"
#include "game/saveload.h"
#include "magic/magicstate.h"
#include "magic/spelcast.h"
#include "magic/speldata.h"
#include "motion/motion.h"
#include "objects/neighbours/magic.h"
#include "objects/prototypes/protos.h"
#include "objects/searches/iterators.h"
#include "script/builtins/globalbuiltins.h"
#include "tests/support/demo/demo_game_test.h"
#include "world/display/dispnode.h"
#include "world/neighbours/motion.h"

namespace {

constexpr int16_t kSpellContainerClass = 27;
// Where the beast stands when the burst is thrown at it: on the lawn, beside
// the first villager.
constexpr TilePoint kBurst = {360, 360, 0};
constexpr int kBurstRadius = 48;

class DemoSpellsTest : public DemoGameTest {
protected:
    DemoSpellsTest() : DemoGameTest(Options{.savesHere = true}) {}

    // The spells in a brother's spell container, in the order of its grid:
    // row by row, each row from its first column.
    static std::vector<int16_t> spellsOf(ObjectID brother) {
        GameObject* container = nullptr;
        GameObject* obj = nullptr;
        ContainerIterator contents(object(brother));
        for (ObjectID id = contents.first(&obj); id != Nothing && !container;
             id = contents.next(&obj))
            if (obj->proto()->classNumber == kSpellContainerClass)
                container = obj;
        std::vector<std::pair<int32_t, int16_t>> cells;
        if (container) {
            ContainerIterator spells(container);
            for (ObjectID id = spells.first(&obj); id != Nothing; id = spells.next(&obj))
                cells.push_back({obj->location.u * 100 + obj->location.v, obj->proto()->lockType});
        }
        std::sort(cells.begin(), cells.end());
        std::vector<int16_t> numbers;
        for (const auto& cell : cells)
            numbers.push_back(cell.second);
        return numbers;
    }

    // The beast where the burst goes; the two villagers and Fenwic round it,
    // each with vitality enough to show what the burst took.
    static void gatherRoundTheBurst() {
        static const struct {
            ObjectID id;
            TilePoint at;
        } places[] = {
            {kBeast, kBurst},
            {kVillager, {344, 360, 0}},
            {kSecondVillager, {int16_t(kBurst.u + kBurstRadius), kBurst.v, 0}},
            {kFenwic, {kBurst.u, int16_t(kBurst.v + kBurstRadius + 1), 0}},
        };
        for (const auto& p : places) {
            object(p.id)->move({p.at, kVillage});
            actor(p.id)->effStats.vitality = 50;
        }
    }

    // Tamrel throws his burst, the first spell he knows, at the beast through
    // the script's built-in.
    static void throwTheBurstAtTheBeast() {
        ASSERT_EQ(spellsOf(kTamrel).front(), kFlameBurst);
        const TilePoint at = object(kBeast)->getLocation();
        int16_t args[5] = {int16_t(kTamrel), kFlameBurst, at.u, at.v, at.z};
        EXPECT_EQ(scriptCastSpellAtLocation(args), 0);
    }

    // Frames of the motions until a spell is in flight; false when none is.
    static bool castUntilInFlight() {
        for (int frame = 0; frame < 50 && activeSpells.count == 0; frame++)
            updateMotionTasks();
        return activeSpells.count == 1;
    }

    // World steps of the map view's display until no spell is in flight.
    static int stepUntilDone() {
        int steps = 0;
        while (activeSpells.count > 0 && steps < 100) {
            buildDisplayList();
            updateDisplayList(2);
            steps++;
        }
        return steps;
    }

    // What the burst did: each of the four lost 2 to 12 (two six-sided dice
    // of heat) when it stood within the ring, nothing otherwise.
    static void expectTheRingBurnt() {
        const struct {
            ObjectID id;
            bool inRing;
        } cases[] = {
            {kBeast, true},   {kVillager, true}, {kSecondVillager, true},  // on the ring's edge
            {kFenwic, false},                                              // a unit beyond it
            {kTamrel, false},                                              // the caster, far away
        };
        for (const auto& c : cases) {
            const int lost = (c.id == kTamrel ? 30 : 50) - actor(c.id)->effStats.vitality;
            if (c.inRing) {
                EXPECT_GE(lost, 2) << c.id;
                EXPECT_LE(lost, 12) << c.id;
            } else {
                EXPECT_EQ(lost, 0) << c.id;
            }
        }
    }
};

TEST_F(DemoSpellsTest, TheBrothersKnowTheirSpellsInTheirSpellContainers) {
    const struct {
        ObjectID brother;
        std::vector<int16_t> spells;
    } cases[] = {
        {kTamrel, {kFlameBurst, kHeal, kWard}},
        {kOsgarth, {kBolt}},
        {kFenwic, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(spellsOf(c.brother), c.spells) << c.brother;
    // What the brothers' spells are aimed at: a place, oneself or a brother,
    // oneself with a ward that shows as an enchantment, another actor.
    EXPECT_TRUE(canTargetWithSkill(kTamrel, Nothing, NoActiveItem, kFlameBurst));
    EXPECT_TRUE(canTargetWithSkill(kTamrel, kTamrel, NoActiveItem, kHeal));
    EXPECT_TRUE(canTargetWithSkill(kTamrel, kTamrel, NoActiveItem, kWard));
    EXPECT_TRUE(canTargetWithSkill(kOsgarth, kTamrel, NoActiveItem, kBolt));
    EXPECT_FALSE(canTargetWithSkill(kOsgarth, Nothing, NoActiveItem, kBolt));
}

TEST_F(DemoSpellsTest, TheBrothersManaLastsForSeveralCastsOfEachSpell) {
    const struct {
        ObjectID brother;
        int8_t spell;
        int casts;  // mana 30 of the spell's colour over its cost
    } cases[] = {
        {kTamrel, kFlameBurst, 6},
        {kTamrel, kHeal, 7},
        {kTamrel, kWard, 5},
        {kOsgarth, kBolt, 10},
    };
    for (const auto& c : cases) {
        int casts = 0;
        while (casts < 20 && performSpellAtObject(c.brother, c.brother, c.spell)) {
            casts++;
            cleanupActiveSpells();
        }
        EXPECT_EQ(casts, c.casts) << int(c.spell);
        EXPECT_FALSE(canCastSpell(c.brother, c.spell)) << int(c.spell);
    }
}

TEST_F(DemoSpellsTest, TamrelsBurstThrownAtTheBeastBurnsWhatStandsInItsRing) {
    gatherRoundTheBurst();
    throwTheBurstAtTheBeast();
    ASSERT_TRUE(castUntilInFlight());
    EXPECT_EQ(+actor(kTamrel)->effStats.mana[0], 25);  // red, the burst's cost
    EXPECT_EQ(+actor(kBeast)->effStats.vitality, 50);  // in flight, nothing burnt yet
    EXPECT_GT(stepUntilDone(), 8);
    expectTheRingBurnt();
}

TEST_F(DemoSpellsTest, ABurstInFlightWhenTheGameIsSavedLandsWhenItIsLoaded) {
    gatherRoundTheBurst();
    throwTheBurstAtTheBeast();
    ASSERT_TRUE(castUntilInFlight());
    buildDisplayList();
    updateDisplayList(2);
    writeSavedGame(1, "burst in flight");
    clearGameState();
    readSavedGame(1);
    ASSERT_EQ(activeSpells.count, 1);
    EXPECT_EQ(activeSpells.get(0)->phase, 0);
    EXPECT_EQ(+actor(kBeast)->effStats.vitality, 50);
    stepUntilDone();
    expectTheRingBurnt();
}

// Thrown by the script's built-in at a point past the map's first row, the
// burst is aimed at the edge: the cast and the spell in flight name a place
// on the map, and the game saved then loads.
TEST_F(DemoSpellsTest, ABurstThrownPastTheMapsEdgeIsAimedAtTheEdge) {
    const TilePoint at = object(kTamrel)->getLocation();
    int16_t args[5] = {int16_t(kTamrel), kFlameBurst, at.u, -40, at.z};
    EXPECT_EQ(scriptCastSpellAtLocation(args), 0);
    ASSERT_NE(actorMoveTask(actor(kTamrel)), nullptr);
    EXPECT_EQ(actorMoveTask(actor(kTamrel))->targetLoc.v, 0);
    ASSERT_TRUE(castUntilInFlight());
    EXPECT_EQ(activeSpells.get(0)->target.getPoint().v, 0);
    writeSavedGame(1, "burst at the edge");
    clearGameState();
    EXPECT_NO_THROW(readSavedGame(1));
}

TEST_F(DemoSpellsTest, TheBeastCuedByItsHuntSpitsAtItsOpponentWithinReach) {
    // Osgarth stands at (456, 232); the beast along v from him.
    const struct {
        int16_t distance;
        bool spits;
    } cases[] = {{16, true}, {32, true}, {33, false}};
    for (const auto& c : cases) {
        object(kBeast)->move({{456, int16_t(232 + c.distance), 0}, kVillage});
        actor(kOsgarth)->effStats.vitality = 30;
        // The cue's script event, as the actors' update runs it for a hunter.
        ProtoObj::runStdMethodWithValue(kMethodAttackCue, kBeast, kBeast, kOsgarth, 0);
        EXPECT_EQ(castUntilInFlight(), c.spits) << c.distance;
        stepUntilDone();
        // One four-sided die of acid.
        const int lost = 30 - actor(kOsgarth)->effStats.vitality;
        EXPECT_GE(lost, c.spits ? 1 : 0) << c.distance;
        EXPECT_LE(lost, c.spits ? 4 : 0) << c.distance;
    }
    // A brother's cue is his own to answer: the engine fights for him.
    ProtoObj::runStdMethodWithValue(kMethodAttackCue, kOsgarth, kOsgarth, kBeast, 0);
    EXPECT_FALSE(castUntilInFlight());
}

}  // namespace
