// The global built-ins and the members of missions, called from assembled
// scripts on a new game of the demo world.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "actors/party/player.h"
#include "core/mainloop.h"
#include "core/panels/panel.h"
#include "core/time/calender.h"
#include "magic/speldata.h"
#include "objects/neighbours/script.h"
#include "objects/prototypes/protos.h"
#include "objects/store/objectstate.h"
#include "screens/documents/document.h"
#include "script/missions.h"
#include "tests/script/builtins/builtinfixture.h"
#include "world/map/tilecycles.h"
#include "world/view/pointerstate.h"
#include "world/view/tilemode.h"

namespace {

using GlobalBuiltinTest = BuiltinTest;

std::string fileText(const char* name) {
    std::ifstream in(name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int16_t id(ObjectID obj) {
    return static_cast<int16_t>(obj);
}

TEST_F(GlobalBuiltinTest, NumbersTimeAndIdentities) {
    struct Case {
        int f;
        std::initializer_list<int> args;
        int16_t answer;
    } cases[] = {
        {6, {4}, 0},
        {19, {4}, 0},
        {10, {4}, 0},
        {11, {4}, 0},
        {13, {-7}, -7},
        {14, {1}, 1},
        {15, {2}, 2},
        {16, {3}, 3},
        {17, {4}, 4},
        {18, {5}, 5},
        {32, {5, 5}, 5},
        {74, {300, 300, 1}, 32767},
        {74, {-300, 300, 1}, -32768},
        {74, {6, 7, 4}, 10},
        {74, {6, 7, 0}, 0},
        {12, {id(kBeast)}, id(kBeast)},
        {12, {id(rock)}, 0},
        {12, {-1}, 0},
        {35, {0}, id(kVillage)},
        {35, {7}, id(WorldBaseID + 7)},
        {30, {}, int16_t(calender.hour)},
        {31, {}, int16_t(calender.frame)},
        {24, {}, id(kTamrel)},
        {33, {id(chest), id(key)}, 1},
        {33, {id(key), id(chest)}, 0},
        {63, {id(rock), id(chest)}, 50},
        {63, {id(chest), id(kVillager)}, 82},
        {47, {}, 0},
        {47, {id(rock), id(kBeast), -1}, id(kBeast)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(global(c.f, c.args), c.answer) << c.f;
    for (int i = 0; i < 20; ++i) {
        const int16_t r = global(32, {3, 9});
        EXPECT_TRUE(r >= 3 && r < 9) << r;
    }
    EXPECT_EQ(global(70, {1}), 0);
    EXPECT_EQ(global(70, {1}, "    pushone\n    ccall 1, 70\n"), 1);
    for (int f : {35})
        EXPECT_NE(failure([&] { global(f, {8}); }), "");
    EXPECT_NE(failure([&] { global(35, {-1}); }), "");
    EXPECT_NE(failure([&] { global(63, {id(rock), id(kVillage)}); }), "");
}

TEST_F(GlobalBuiltinTest, DelaysMakeTheThreadWait) {
    EXPECT_EQ(global(8, {5}, "", kScriptWaiting), 0);
    EXPECT_EQ(global(8, {-5}, "", kScriptWaiting), 0);
    EXPECT_EQ(global(9, {5}, "", kScriptWaiting), 0);
}

TEST_F(GlobalBuiltinTest, TextIsFormattedFromScriptStrings) {
    EXPECT_EQ(global(20, {kHello, 5, -1}), 0);
    EXPECT_EQ(global(20, {kNamed, id(kTamrel)}), 0);
    EXPECT_EQ(global(20, {kHello}), 0);
    EXPECT_EQ(fileText("objfile.txt"), "hello 5 and ffffffff%Tamrel!hello 0 and 0%");
    EXPECT_EQ(global(0, {0, kHello, 1, 2}), 0);
    EXPECT_EQ(global(1, {kHello, 1, 2}), 0);
    EXPECT_EQ(global(2, {kHello, 1, 2}), 0);
    // The message boxes run their modal loop, which ends at once while the
    // game is not running.
    const int16_t running = gameRunning;
    gameRunning = 0;
    EXPECT_EQ(global(3, {kHello, kNamed, 0}), 0);
    EXPECT_EQ(global(4, {kHello, kNamed, kCode, 0, kSound}), 0);
    gameRunning = running;
    EXPECT_EQ(global(28, {kSound}), 0);
    EXPECT_EQ(global(29, {kCode}), 1005);
    EXPECT_EQ(global(29, {kLetterOnly}), 0);
    EXPECT_NE(failure([&] { global(28, {99}); }), "");
    EXPECT_NE(failure([&] { global(20, {kNamed, 0x7FFF}); }), "");
    EXPECT_NE(failure([&] { global(20, {-1}); }), "");
}

TEST_F(GlobalBuiltinTest, ObjectsAndActorsAreMadeAndDeleted) {
    const int16_t rockProto = object(rock)->getProtoNum();
    const auto made = static_cast<ObjectID>(global(21, {rockProto, 3, 0}));
    ASSERT_TRUE(isObject(made));
    EXPECT_EQ(object(made)->getProtoNum(), rockProto);
    EXPECT_EQ(object(made)->nameIndex, 3);
    EXPECT_EQ(global(22, {id(chest)}), 0);
    EXPECT_EQ(object(key)->IDParent(), ObjectLimbo);
    EXPECT_NE(failure([&] { global(22, {id(kVillage)}); }), "");
    EXPECT_NE(failure([&] { global(22, {1}); }), "");
    EXPECT_NE(failure([&] { global(21, {objectProtoCount, 0, 0}); }), "");

    const int16_t villagerProto = actor(kVillager)->getProtoNum();
    const int16_t count = global(57, {villagerProto});
    EXPECT_EQ(count, getActorCount(villagerProto));
    const auto newcomer =
        static_cast<ObjectID>(global(23, {villagerProto, 0, 0, kTraveller, 2, 4, 0}));
    ASSERT_TRUE(isActor(newcomer));
    EXPECT_EQ(+actor(newcomer)->appearanceID, MAKE_ID('T', 'R', 'V', 0));
    EXPECT_EQ(+actor(newcomer)->colorScheme, 2);
    EXPECT_EQ(+actor(newcomer)->faction, 4);
    EXPECT_EQ(global(57, {villagerProto}), count + 1);
    EXPECT_EQ(global(23, {-1, 0, 0, kTraveller, 0, 0, 0}), 0);
    EXPECT_NE(failure([&] { global(57, {actorProtoCount}); }), "");
    EXPECT_EQ(global(58, {rockProto}), static_cast<int16_t>(objectProto(rockProto)->scriptValue));
    EXPECT_NE(failure([&] { global(58, {-1}); }), "");
}

TEST_F(GlobalBuiltinTest, WorldsRegionsEventsAndFactions) {
    const int village = id(kVillage);
    // The rectangle round the chest and the rock: each counts once.
    EXPECT_EQ(
        global(52, {village, 350, 310, 290, 270, id(rock), id(rock), id(chest), id(kVillager)}), 2);
    EXPECT_EQ(global(52, {village, 290, 270, 350, 310}), 0);
    EXPECT_NE(failure([&] { global(52, {id(rock), 0, 0, 10, 10}); }), "");
    EXPECT_NE(failure([&] { global(52, {}); }), "");

    // The chest and the rock change places with an empty corner of the house.
    const int house = id(WorldBaseID + 1);
    EXPECT_EQ(global(53, {village, 290, 270, house, 10, 10, 60, -40}), 0);
    EXPECT_EQ(object(rock)->IDParent(), WorldBaseID + 1);
    EXPECT_EQ(object(rock)->location, (TilePoint{60, 20, 0}));
    EXPECT_EQ(object(chest)->IDParent(), WorldBaseID + 1);
    EXPECT_NE(failure([&] { global(53, {village, 0, 0, id(rock), 0, 0, 1, 1}); }), "");

    const int16_t found = global(46, {344, 360, 0, village, 1, 4, 0});
    EXPECT_EQ(found, 1);
    const int16_t u = global(46, {344, 360, 0, village, 1, 4, 0}, "    pushword var[22]\n");
    EXPECT_LE(std::abs(u - 344), 4 * 32);
    EXPECT_NE(failure([&] { global(46, {0, 0, 0, id(rock), 1, 4, 0}); }), "");

    EXPECT_EQ(global(45, {3, id(rock), 0}), 0);
    EXPECT_EQ(global(45, {3, id(rock), id(kTamrel)}), 0);
    EXPECT_NE(failure([&] { global(45, {3, 0x7FFF, 0}); }), "");
    EXPECT_NE(failure([&] { global(45, {3, id(rock), id(kVillage)}); }), "");

    EXPECT_EQ(global(56, {5, 1, 30}), 30);
    EXPECT_EQ(global(56, {5, 1, 32767}), 32767);
    EXPECT_EQ(global(55, {5, 1}), 32767);
    EXPECT_EQ(global(55, {64, 0}), 0);
    EXPECT_EQ(global(56, {-1, 3, 5}), 0);

    EXPECT_EQ(global(64, {village, 500, 520, 0}), 0);
    EXPECT_EQ(actor(kTamrel)->location, (TilePoint{500, 520, 0}));
    EXPECT_NE(failure([&] { global(64, {id(rock), 0, 0, 0}); }), "");
}

TEST_F(GlobalBuiltinTest, DisplayCyclesPauseLockAndSounds) {
    ASSERT_GT(cycleCount, 0);
    EXPECT_EQ(global(50, {0, 0x1234}), 0);
    EXPECT_EQ(cycleList[0].rate, 0x34);
    cycleList[0].counter = 99;
    EXPECT_EQ(global(51, {0, cycleList[0].frameCount - 1}), 0);
    EXPECT_EQ(cycleList[0].counter, 0);
    EXPECT_EQ(cycleList[0].currentFrame, cycleList[0].frameCount - 1);
    EXPECT_NE(failure([&] { global(51, {0, cycleList[0].frameCount}); }), "");
    EXPECT_NE(failure([&] { global(50, {cycleCount, 1}); }), "");
    EXPECT_NE(failure([&] { global(50, {-1, 1}); }), "");

    EXPECT_EQ(global(54, {7}), 0);
    EXPECT_EQ(worldStepSuspended, 1);
    EXPECT_EQ(global(54, {0}), 0);
    EXPECT_EQ(worldStepSuspended, 0);
    const int32_t nest = lockUINest;
    // The lock lets go of the map view's button first.
    heldAction = 1;
    EXPECT_EQ(global(65, {1}), 0);
    EXPECT_EQ(lockUINest, nest + 1);
    EXPECT_EQ(heldAction, 0);
    EXPECT_EQ(global(65, {0}), 0);
    EXPECT_EQ(lockUINest, nest);
    EXPECT_EQ(global(7, {1}), 0);
    EXPECT_EQ(global(67, {}), 0);
    EXPECT_EQ(global(68, {}), 0);
    EXPECT_EQ(global(69, {}), 0);
    // No sound name is known yet: nothing is played.
    EXPECT_EQ(global(71, {kSound, 1, 2, 3}), 0);
    EXPECT_EQ(global(72, {kSound, id(rock)}), 0);
    // The object is looked up only for a sound that names one.
    EXPECT_EQ(failure([&] { global(72, {kSound, 0x7FFF}); }), "");
    EXPECT_NE(failure([&] { global(72, {kTraveller, 0x7FFF}); }), "");
}

// The book-text built-ins append to the document text: the strings named,
// or one text formatted.
TEST_F(GlobalBuiltinTest, BookTextIsAppendedToTheDocumentText) {
    for (int f : {36, 38}) {
        std::snprintf(documentText, sizeof documentText, "%s", "old ");
        EXPECT_EQ(global(f, {kTraveller, kLetterOnly}), 0) << f;
        EXPECT_STREQ(documentText, "old TRVA") << f;
    }
    for (int f : {37, 39}) {
        documentText[0] = '\0';
        EXPECT_EQ(global(f, {kHello, 5, -1}), 0) << f;
        EXPECT_STREQ(documentText, "hello 5 and ffffffff%") << f;
    }
}

TEST_F(GlobalBuiltinTest, SpellsAreTestedAndCastByNumber) {
    // A villager pays no mana; the chest has no charges.
    EXPECT_EQ(global(61, {id(kVillager), 4}), 1);
    EXPECT_EQ(global(61, {id(chest), 4}), 0);
    // An object casts at once and, without charges, sets nothing in flight.
    EXPECT_EQ(global(42, {id(chest), 2}), 0);
    EXPECT_EQ(global(40, {id(chest), 4, id(kVillager)}), 0);
    EXPECT_EQ(global(44, {id(chest), 1, 300, 300, 0}), 0);
    EXPECT_EQ(activeSpells.count, 0);
    // A caster, spell or target that names nothing stops the script.
    EXPECT_NE(failure([&] { global(61, {0x7FFF, 4}); }), "");
    EXPECT_NE(failure([&] { global(61, {id(kVillager), 112}); }), "");
    EXPECT_NE(failure([&] { global(40, {id(chest), 4, 0x7FFF}); }), "");
}

TEST_F(GlobalBuiltinTest, MissionsMakeWhatTheyKeepAndEndWithIt) {
    EXPECT_EQ(global(49, {id(rock)}), -1);
    EXPECT_EQ(global(48, {id(rock), kMissionClass}), 0);
    EXPECT_EQ(global(49, {id(rock)}), 0);
    const int16_t rockProto = object(rock)->getProtoNum();
    const auto made = static_cast<ObjectID>(mission(0, 1, {rockProto, 0, 0}));
    ASSERT_TRUE(isObject(made));
    const int16_t villagerProto = actor(kVillager)->getProtoNum();
    const auto newcomer =
        static_cast<ObjectID>(mission(0, 2, {villagerProto, 0, 0, kTraveller, 0, 0, 0}));
    ASSERT_TRUE(isActor(newcomer));
    EXPECT_TRUE(actor(newcomer)->isPermanent());
    EXPECT_EQ(activeMissions[0].objectCount, 2);
    EXPECT_EQ(activeMissions[0].objects[0], made);
    EXPECT_EQ(mission(0, 0, {}), 0);
    EXPECT_FALSE(activeMissions[0].inUse());
    EXPECT_EQ(object(made)->IDParent(), ObjectLimbo);

    // A mission that already keeps 32 makes nothing more.
    ActiveMission::newMission(rock, kMissionClass);
    activeMissions[0].objectCount = kMissionObjects;
    EXPECT_EQ(mission(0, 1, {rockProto, 0, 0}), 0);
    EXPECT_EQ(mission(0, 2, {villagerProto, 0, 0, kTraveller, 0, 0, 0}), 0);
    activeMissions[0].objectCount = 0;
    for (int i = 1; i < kMissionCount; ++i)
        ActiveMission::newMission(rock, kMissionClass);
    EXPECT_EQ(global(48, {id(rock), kMissionClass}), -1);
    EXPECT_NE(failure([&] { global(48, {0x7FFF, kMissionClass}); }), "");
}

}  // namespace
