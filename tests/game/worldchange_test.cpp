// An actor moved from the village into the house (a map 512 wide), or into
// no world, leaves the village's places behind: his walk, his task stack and
// an order that is places of the village end, an order about an actor or an
// object stays, a spell of his burns on in the village at its own place, and
// a village spell aimed at him lets go of him. Every place is a far one,
// (900, 900), on the village's map and off the house's: the game saves with
// no field held (a held one would hide a place left behind), the save loads,
// and the game plays on, saves and loads again. A brother's active region
// comes along at the move.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "actors/assignments/assignment.h"
#include "actors/tasks/task.h"
#include "core/files/chunkfields.h"
#include "game/saveload.h"
#include "magic/spelcast.h"
#include "magic/speldata.h"
#include "motion/motion.h"
#include "objects/store/objectstate.h"
#include "tests/support/demo/play_screen_test.h"
#include "tests/support/demo/play_states.h"

namespace {

constexpr ObjectID kHouse = WorldBaseID + 1;
// On the village's map (1024 wide), off the house's.
constexpr TilePoint kFar{900, 900, 0};
// On both maps: where his spell burns in the games saved below.
constexpr TilePoint kNear{400, 400, 0};
// Inside the house's room.
constexpr Location kInTheRoom{{200, 200, 0}, kHouse};
constexpr uint32_t kTicksPlayed = 64;

struct Row {
    const char* name;
    // Gives the villager, free of orders, his assignment.
    bool (*give)(Actor* villager);
    // Whether the assignment is still his in the house.
    bool kept;
    // Where he is moved.
    Location to = kInTheRoom;
};

const Row kRows[] = {
    {"aPlaceToStayNear",
     [](Actor* v) { return newStayNearLocationAssignment(v, 17999, LocationTarget(kFar), 10); },
     false},
    {"aTether",
     [](Actor* v) {
         return newTetheredWanderAssignment(v, 17999, {{880, 880, 0}, {920, 920, 0}});
     },
     false},
    {"aPatrolRouteOfTheVillage", [](Actor* v) { return newPatrolRouteAssignment(v, 17999, 0, 0); },
     false},
    {"anActorToStayNear",
     [](Actor* v) {
         return newStayNearActorAssignment(v, 17999, SpecificActorTarget(DemoIds::kBeast), 40,
                                           true);
     },
     true},
    {"anObjectToStayNear",
     [](Actor* v) {
         return newStayNearLocationAssignment(v, 17999, SpecificObjectTarget(DemoIds::kRock), 10);
     },
     true},
    {"anObjectToAttend",
     [](Actor* v) {
         return newAttendAssignment(v, 17999, GameObject::objectAddress(DemoIds::kRock));
     },
     true},
    {"movedIntoNoWorld",
     [](Actor* v) { return newStayNearLocationAssignment(v, 17999, LocationTarget(kFar), 10); },
     false,
     {{0, 0, 0}, ImportantLimbo}},
};

void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

class WorldChangeTest : public PlayScreenTest, public ::testing::WithParamInterface<Row> {
protected:
    WorldChangeTest() : PlayScreenTest({.savesHere = true}) {}

    // The villager under his row's order, with the task it builds, walking
    // toward the far place, with a spell of his burning at `spellAt` and
    // one of Tamrel's flying at him.
    Actor* villagerUnderWay(const Row& row, const TilePoint& spellAt) {
        Actor* v = actor(kVillager);
        deleteAssignment(v);
        EXPECT_TRUE(row.give(v));
        v->getAssignment()->setActorTaskStack();
        EXPECT_NE(+v->curTask, 0u);
        EXPECT_TRUE(MotionTask::walkTo(v, kFar));
        auto his = std::make_unique<SpellInstance>(v, spellAt, kFlameBurst);
        auto atHim = std::make_unique<SpellInstance>(object(kTamrel), v, kBolt);
        EXPECT_TRUE(activeSpells.add(his));
        EXPECT_TRUE(activeSpells.add(atHim));
        return v;
    }

    static SpellInstance* spellOf(ObjectID caster) {
        for (uint16_t i = 0; i < activeSpells.count; i++)
            if (activeSpells.get(i)->caster == caster)
                return activeSpells.get(i);
        return nullptr;
    }
};

TEST_P(WorldChangeTest, TheVillagesPlacesStayBehindAndTheGameSavesLoadsAndPlays) {
    const Row& row = GetParam();
    Actor* v = villagerUnderWay(row, kNear);
    if (HasFailure())
        return;
    // A walk heads for the middle of the far place's tile.
    ASSERT_GE(actorMoveTask(v)->finalTarget.u, kFar.u);

    v->move(row.to);

    ASSERT_EQ(v->IDParent(), ObjectID(row.to.context));
    EXPECT_EQ(actorMoveTask(v), nullptr) << "the walk ends";
    EXPECT_EQ(+v->curTask, 0u) << "the task stack ends";
    EXPECT_EQ(v->getAssignment() != nullptr, row.kept);
    const SpellInstance* his = spellOf(kVillager);
    ASSERT_NE(his, nullptr);
    EXPECT_EQ(ObjectID(his->world), kVillage) << "his spell burns on in the village";
    EXPECT_EQ(his->target.getPoint(), kNear);
    const SpellInstance* atHim = spellOf(kTamrel);
    ASSERT_NE(atHim, nullptr);
    EXPECT_EQ(atHim->target.obj, Nothing) << "the village's spell lets go of him";

    writeSavedGame(1, "moved");
    EXPECT_EQ(describeHeldFields(fieldsHeldInLastSave()), "");
    ASSERT_NO_THROW(readSavedGame(1));
    playTicks(kTicksPlayed);
    writeSavedGame(2, "played on");
    EXPECT_EQ(describeHeldFields(fieldsHeldInLastSave()), "");
    ASSERT_NO_THROW(readSavedGame(2));
    playTicks(kTicksPlayed);
}

// Tamrel, whose region stands round (900, 900) in the village, moved into
// the house: his region is the house's from the move on, and the game saved
// before the next world step holds no field.
TEST_F(WorldChangeTest, ABrothersRegionComesAlongIntoTheHouse) {
    object(kTamrel)->move({kFar, kVillage});
    updateActiveRegions();
    const ActiveRegion& region = getActiveRegion(0);
    ASSERT_EQ(region.anchorCoords, object(kTamrel)->location);

    object(kTamrel)->move(kInTheRoom);

    EXPECT_EQ(region.worldID, kHouse);
    EXPECT_EQ(region.anchorCoords, NowherePoint);
    writeSavedGame(1, "moved");
    EXPECT_EQ(describeHeldFields(fieldsHeldInLastSave()), "");
    ASSERT_NO_THROW(readSavedGame(1));
    updateActiveRegions();
    EXPECT_EQ(getActiveRegion(0).anchorCoords, object(kTamrel)->location);
    EXPECT_TRUE(activeRegionsAgreeWithSectors());
}

// His spell keeps the village's far place when he goes into the house.
TEST_F(WorldChangeTest, HisSpellBurnsOnAtItsFarPlaceInTheVillage) {
    Actor* v = villagerUnderWay(kRows[0], kFar);
    if (HasFailure())
        return;
    v->move(kInTheRoom);
    const SpellInstance* his = spellOf(kVillager);
    ASSERT_NE(his, nullptr);
    EXPECT_EQ(ObjectID(his->world), kVillage);
    EXPECT_EQ(his->target.getPoint(), kFar);
    EXPECT_EQ(his->caster, kVillager);
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfOrder, WorldChangeTest, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
