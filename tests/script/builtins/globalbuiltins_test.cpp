// The global built-ins and the members of missions, called from assembled
// scripts on a new game of the demo world.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <utility>

#include "actors/party/player.h"
#include "core/mainloop.h"
#include "core/panels/panel.h"
#include "core/time/calender.h"
#include "core/time/gameclock.h"
#include "core/time/gamerate.h"
#include "game/saveload.h"
#include "magic/speldata.h"
#include "objects/neighbours/script.h"
#include "objects/prototypes/protos.h"
#include "objects/store/objectstate.h"
#include "screens/documents/document.h"
#include "script/missions.h"
#include "script/threads.h"
#include "tests/script/builtins/builtinfixture.h"
#include "world/display/display.h"
#include "world/display/vpal.h"
#include "world/map/tilecycles.h"
#include "world/view/mapview.h"
#include "world/view/pointerstate.h"
#include "world/view/tilemode.h"

namespace {

using GlobalBuiltinTest = BuiltinTest;

// Copies the whole file through its stream buffer, so line breaks and spaces are kept. A file that
// cannot be opened gives an empty string, which shows up as a failed comparison in the caller and
// not as an error here.
std::string fileText(const char* name) {
    std::ifstream in(name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Narrows an id to the signed 16-bit word in which scripts pass and answer values. An id above
// 32767 turns negative, and so does the same id in a built-in's answer, so the two still compare
// equal.
int16_t id(ObjectID obj) {
    return static_cast<int16_t>(obj);
}

// Built-ins are named by their handler and looked up in globalCFuncs for their number, so the test
// holds when an entry moves. Where a handler may stand under several numbers, numbersOf gives the
// numbers to loop over and each one is called.
TEST_F(GlobalBuiltinTest, NumbersTimeAndIdentities) {
    for (int f : numbersOf<scriptUnusedA>(globalCFuncs))
        EXPECT_EQ(global(f, {4}), 0) << f;
    for (int f : numbersOf<scriptUnusedB>(globalCFuncs))
        EXPECT_EQ(global(f, {4}), 0) << f;
    // The argument is the negated number, so it differs from call to call: a constant answer could
    // not pass, nor could one that loses the sign.
    for (int f : numbersOf<scriptIdentity>(globalCFuncs))
        EXPECT_EQ(global(f, {-f}), -f) << f;
    const ScriptBuiltinTable& g = globalCFuncs;
    // The products are worked out wider than 16 bits and then clamped: 300 * 300 / 1 is 90000 and
    // answers 32767, its negative -32768. 6 * 7 / 4 drops the fraction to 10, and a divisor of 0
    // answers 0. The distance is no straight line: rock (340, 280) and chest (300, 300) are 40 and
    // 20 apart, and 40 plus half of 20 is 50. Of the rock, the beast and -1 only the beast is an
    // actor, so the random pick has one possible answer.
    struct Case {
        int f;
        std::initializer_list<int> args;
        int16_t answer;
    } cases[] = {
        {numberOf<scriptRandomBetween>(g), {5, 5}, 5},
        {numberOf<scriptMulDiv>(g), {300, 300, 1}, 32767},
        {numberOf<scriptMulDiv>(g), {-300, 300, 1}, -32768},
        {numberOf<scriptMulDiv>(g), {6, 7, 4}, 10},
        {numberOf<scriptMulDiv>(g), {6, 7, 0}, 0},
        {numberOf<scriptIsActorID>(g), {id(kBeast)}, id(kBeast)},
        {numberOf<scriptIsActorID>(g), {id(rock)}, 0},
        {numberOf<scriptIsActorID>(g), {-1}, 0},
        {numberOf<scriptGetWorldID>(g), {0}, id(kVillage)},
        {numberOf<scriptGetWorldID>(g), {7}, id(WorldBaseID + 7)},
        {numberOf<scriptGetHour>(g), {}, int16_t(calender.hour)},
        {numberOf<scriptGetTimeInHour>(g), {}, int16_t(calender.frame)},
        {numberOf<scriptGetCenterActor>(g), {}, id(kTamrel)},
        {numberOf<scriptIsInside>(g), {id(chest), id(key)}, 1},
        {numberOf<scriptIsInside>(g), {id(key), id(chest)}, 0},
        {numberOf<scriptGetDistance>(g), {id(rock), id(chest)}, 50},
        {numberOf<scriptGetDistance>(g), {id(chest), id(kVillager)}, 82},
        {numberOf<scriptPickLivingActor>(g), {}, 0},
        {numberOf<scriptPickLivingActor>(g), {id(rock), id(kBeast), -1}, id(kBeast)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(global(c.f, c.args), c.answer) << c.f;
    // The answer is random, so only its range can be checked: the lower bound may come up, the
    // upper one may not. The empty range {5, 5} in the table above answers its lower bound.
    for (int i = 0; i < 20; ++i) {
        const int16_t r = global<scriptRandomBetween>({3, 9});
        EXPECT_TRUE(r >= 3 && r < 9) << r;
    }
    // The built-in answers the value that was set before, which is 0 at the start of a script.
    EXPECT_EQ(global<scriptSetKeepRunning>({1}), 0);
    // Assembler text run after the first call in the same script: it pushes 1 and calls the
    // built-in again with one argument. The answer is then that of the second call, which sees the
    // 1 left by the first.
    const std::string again =
        "    pushone\n    ccall 1, " + std::to_string(numberOf<scriptSetKeepRunning>(g)) + "\n";
    EXPECT_EQ(global<scriptSetKeepRunning>({1}, again), 1);
    // World numbers run from 0 to 7. The table above takes both ends, 0 and 7, and the two checks
    // here take the first number past each end. The expected reports hold the letter N where a
    // line number would stand.
    EXPECT_EQ(failure([&] { global<scriptGetWorldID>({8}); }),
              "VERIFY failed in vaskfunc, line N: (args[ 0 ] < 8)\n");
    EXPECT_EQ(failure([&] { global<scriptGetWorldID>({-1}); }),
              "VERIFY failed in vaskfunc, line N: (args[ 0 ] >= 0)\n");
    // A world has an id too, but it is neither an object nor an actor to this check, so no
    // distance to it is given.
    EXPECT_EQ(failure([&] {
                  global<scriptGetDistance>({id(rock), id(kVillage)});
              }),
              "VERIFY failed in vaskfunc, line N: (( isObject( args[ 0 ] ) || isActor( args[ 0 ] ) "
              ") && ( isObject( args[ 1 ] ) || isActor( args[ 1 ] ) ))\n");
}

// A delay of n ticks holds the thread until more than n have passed; a
// negative one waits no time: the thread runs on at the first pass a tick
// later.
TEST_F(GlobalBuiltinTest, DelaysMakeTheThreadWait) {
    for (const int ticks : {5, 0, -5}) {
        SCOPED_TRACE(ticks);
        // The last argument is the state the script is expected to be left in. Even a delay of 0
        // or less leaves the thread waiting at first; it is released by a later pass of
        // runThreads, not by the built-in.
        EXPECT_EQ(global<scriptDelay>({ticks}, "", kScriptWaiting), 0);
        // The pass with 5 ticks ends with its thread still waiting, so the single thread demanded
        // here also shows that none is carried over from one pass to the next. Otherwise the flags
        // read below could belong to an older delay.
        Thread* thread = firstActiveThread();
        ASSERT_NE(thread, nullptr);
        ASSERT_EQ(nextActiveThread(thread), nullptr);
        // The clock is paused so that exactly one tick has passed when the threads run. At start +
        // 1, a delay of 5 still holds because 1 is not more than 5, while 0 and -5 are already
        // exceeded and the waiting flag is cleared.
        gameTime.pause();
        gameTime = thread->delay.startTime + 1;
        runThreads();
        gameTime.resume();
        EXPECT_EQ((thread->flags & kThreadWaiting) != 0, ticks > 0);
    }
    // For the calendar's delay only the answer and the waiting state are checked; no time is moved
    // on.
    EXPECT_EQ(global<scriptDelayCalendar>({5}, "", kScriptWaiting), 0);
}

TEST_F(GlobalBuiltinTest, TextIsFormattedFromScriptStrings) {
    EXPECT_EQ(global<scriptObjLog>({kHello, 5, -1}), 0);
    EXPECT_EQ(global<scriptObjLog>({kNamed, id(kTamrel)}), 0);
    EXPECT_EQ(global<scriptObjLog>({kHello}), 0);
    // The three calls add to one file with nothing between their texts. The -1 is widened with its
    // sign before it is printed in hexadecimal, hence eight f's, and the last call, given no
    // values for its two places, prints 0 for both. The file is read before the failing calls
    // below, which could add to it.
    EXPECT_EQ(fileText("objfile.txt"), "hello 5 and ffffffff%Tamrel!hello 0 and 0%");
    // Here the string number is the second argument, after a leading 0. For this call and the two
    // after it only the answer is checked, not where the text goes.
    EXPECT_EQ(global<scriptDebugPrint>({0, kHello, 1, 2}), 0);
    EXPECT_EQ(global<scriptStatusMessage>({kHello, 1, 2}), 0);
    EXPECT_EQ(global<scriptFormatOnly>({kHello, 1, 2}), 0);
    // The message boxes run their modal loop, which ends at once while the
    // game is not running.
    const int16_t running = gameRunning;
    gameRunning = 0;
    EXPECT_EQ(global<scriptMessageBox>({kHello, kNamed, 0}), 0);
    EXPECT_EQ(global<scriptMessageBoxEx>({kHello, kNamed, kCode, 0, kSound}), 0);
    // Put back before the remaining calls, so that only the message boxes run with the game
    // stopped.
    gameRunning = running;
    EXPECT_EQ(global<scriptTouchString>({kSound}), 0);
    // A string with a letter and a number gives a code, here 1005. The string kLetterOnly is just
    // the letter A, as the book-text test shows, and without a number the answer is 0.
    EXPECT_EQ(global<scriptStringToCode>({kCode}), 1005);
    EXPECT_EQ(global<scriptStringToCode>({kLetterOnly}), 0);
    // Too high a string number is caught by the bounds of the script reference, while a negative
    // one, at the end of this test, is caught earlier by a check of its own with another report.
    EXPECT_EQ(failure([&] { global<scriptTouchString>({99}); }),
              "Script reference out of bounds\n");
    // The string kNamed prints the name of the object whose id it is given, so an id that names
    // nothing fails in the lookup of the name.
    EXPECT_EQ(failure([&] {
                  global<scriptObjLog>({kNamed, 0x7FFF});
              }),
              "Invalid object ID: 32767!\n");
    EXPECT_EQ(failure([&] { global<scriptObjLog>({-1}); }),
              "VERIFY failed in scriptres, line N: (strNum >= 0)\n");
}

TEST_F(GlobalBuiltinTest, ObjectsAndActorsAreMadeAndDeleted) {
    const int16_t rockProto = object(rock)->getProtoNum();
    // The arguments are the prototype, the name index and the script class; 0 as the class gives
    // the object none of its own.
    const auto made = static_cast<ObjectID>(global<scriptMakeObject>({rockProto, 3, 0}));
    ASSERT_TRUE(isObject(made));
    EXPECT_EQ(object(made)->getProtoNum(), rockProto);
    EXPECT_EQ(object(made)->nameIndex, 3);
    // Deleting a container deletes what it holds: the key lay in the chest and ends in limbo
    // although only the chest was named.
    EXPECT_EQ(global<scriptDeleteObject>({id(chest)}), 0);
    EXPECT_EQ(object(key)->IDParent(), ObjectLimbo);
    // A world's id and the id 1 both fail the same check, since neither gives the built-in an
    // object to delete.
    EXPECT_EQ(failure([&] { global<scriptDeleteObject>({id(kVillage)}); }),
              "VERIFY failed in vaskfunc, line N: (obj)\n");
    EXPECT_EQ(failure([&] { global<scriptDeleteObject>({1}); }),
              "VERIFY failed in vaskfunc, line N: (obj)\n");
    // Prototype numbers start at 0, so the count itself is the first number past the table.
    EXPECT_EQ(failure([&] {
                  global<scriptMakeObject>({objectProtoCount, 0, 0});
              }),
              "VERIFY failed in vaskfunc, line N: (args[ 0 ] < objectProtoCount)\n");

    const int16_t villagerProto = actor(kVillager)->getProtoNum();
    // Counted before the new actor is made, so that the count further down can be compared with
    // this one plus 1 whatever the demo world holds.
    const int16_t count = global<scriptCountActorsOfProto>({villagerProto});
    EXPECT_EQ(count, getActorCount(villagerProto));
    // The fourth argument is the number of a string, not an appearance code: the three letters TRV
    // become the id 'T', 'R', 'V', 0, with the place left over filled by 0. The 2 and the 4 go
    // into the colour scheme and the faction.
    const auto newcomer =
        static_cast<ObjectID>(global<scriptMakeActor>({villagerProto, 0, 0, kTraveller, 2, 4, 0}));
    ASSERT_TRUE(isActor(newcomer));
    // The unary plus hands gtest a promoted copy of the field. The macros take their arguments by
    // reference, and a small field would otherwise be bound, and perhaps printed as a character,
    // in its own type.
    EXPECT_EQ(+actor(newcomer)->appearanceID, MAKE_ID('T', 'R', 'V', 0));
    EXPECT_EQ(+actor(newcomer)->colorScheme, 2);
    EXPECT_EQ(+actor(newcomer)->faction, 4);
    EXPECT_EQ(global<scriptCountActorsOfProto>({villagerProto}), count + 1);
    EXPECT_EQ(failure([&] {
                  global<scriptMakeActor>({-1, 0, 0, kTraveller, 0, 0, 0});
              }),
              "VERIFY failed in vaskfunc, line N: (args[ 0 ] >= 0)\n");
    EXPECT_EQ(failure([&] { global<scriptCountActorsOfProto>({actorProtoCount}); }),
              "VERIFY failed in vaskfunc, line N: (args[ 0 ] < actorProtoCount)\n");
    EXPECT_EQ(global<scriptGetObjectProtoField>({rockProto}),
              static_cast<int16_t>(objectProto(rockProto)->scriptValue));
    EXPECT_EQ(failure([&] { global<scriptGetObjectProtoField>({-1}); }),
              "VERIFY failed in vaskfunc, line N: (args[ 0 ] >= 0)\n");
}

// A brother deleted by a script keeps the control panel's ready node, which
// the panel deletes with its views: the tear-down of a load frees it once,
// where a second free was a fatal report of the heap.
TEST_F(GlobalBuiltinTest, ABrotherDeletedByAScriptLeavesHisReadyViewToThePanel) {
    // Set to 1 first, so that the value read after the tear-down tells whether a fatal report
    // cleared it on the way.
    runSucceeded = 1;
    EXPECT_EQ(global<scriptDeleteObject>({id(kTamrel)}), 0);
    clearGameState();
    EXPECT_EQ(runSucceeded, 1);
}

// A script class or schedule that a built-in puts into a record must be an
// entry of the program's export table, the last one included, and a
// prototype one of the table of the record's kind, the last one included:
// one past fails the check, where a saved game holding it would be refused.
TEST_F(GlobalBuiltinTest, ANumberPastTheProgramOrThePrototypesFailsTheSettersCheck) {
    const int lastExport = kBuiltinLastExport;
    // Both numbers are read before the cases run. One case gives the rock, and another the
    // villager, the last prototype of its table, and the later cases that make actors still need
    // the villager's original number.
    const int16_t rockProto = object(rock)->getProtoNum();
    const int16_t villagerProto = actor(kVillager)->getProtoNum();
    const std::string pastExports =
        "VERIFY failed in vaskfunc, line N: (isRunnableScriptClass(entry))\n";
    const std::string pastProtos = "VERIFY failed in vaskfunc, line N: (args[ 0 ] < protoCount)\n";
    // Each call answers what it left in the record it set or made.
    const struct {
        const char* what;
        // Each function both calls the built-in and reads the field back from the record, so one
        // loop can serve setters and makers alike. They hold references to the locals above and
        // may only be called inside this test.
        std::function<int(int)> set;
        int last;
        std::string refusal;
    } cases[] = {
        {"an object's script class",
         [&](int n) {
             member<scriptObjSetScript>(rock, {n});
             // The rock's members are reached through its class again.
             return int(std::exchange(object(rock)->script, uint16_t(0)));
         },
         lastExport, pastExports},
        {"a new object's script class",
         [&](int n) {
             return int(object(ObjectID(global<scriptMakeObject>({rockProto, 0, n})))->script);
         },
         lastExport, pastExports},
        {"a new actor's script class",
         [&](int n) {
             const auto made = global<scriptMakeActor>({villagerProto, 0, n, kTraveller, 0, 0, 0});
             return int(actor(ObjectID(made))->script);
         },
         lastExport, pastExports},
        {"an actor's schedule",
         [&](int n) {
             member<scriptActorSetActionScript>(kVillager, {n});
             return int(actor(kVillager)->schedule);
         },
         lastExport, pastExports},
        {"an object's prototype",
         [&](int n) {
             // The same built-in is used on the rock and on the villager, but its limit follows
             // the kind of the receiver: objectProtoCount for the one, actorProtoCount for the
             // other. The report names protoCount in both cases.
             member<scriptObjSetProto>(rock, {n});
             return int(object(rock)->getProtoNum());
         },
         objectProtoCount - 1, pastProtos},
        {"an actor's prototype",
         [&](int n) {
             member<scriptObjSetProto>(kVillager, {n});
             return int(actor(kVillager)->getProtoNum());
         },
         actorProtoCount - 1, pastProtos},
        {"a new object's prototype",
         [&](int n) {
             return int(object(ObjectID(global<scriptMakeObject>({n, 0, 0})))->getProtoNum());
         },
         objectProtoCount - 1,
         "VERIFY failed in vaskfunc, line N: (args[ 0 ] < objectProtoCount)\n"},
        {"a new actor's prototype",
         [&](int n) {
             // No actor made answers -1.
             const auto made = global<scriptMakeActor>({n, 0, 0, kTraveller, 0, 0, 0});
             return made != 0 ? int(actor(ObjectID(made))->getProtoNum()) : -1;
         },
         actorProtoCount - 1, "VERIFY failed in vaskfunc, line N: (args[ 0 ] < actorProtoCount)\n"},
    };
    // Each case is tried on both sides of its limit. With a table of 100 prototypes, 99 must be
    // accepted and found in the record, and 100 must be refused with the case's own report.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.set(c.last), c.last);
        EXPECT_EQ(failure([&] { c.set(c.last + 1); }), c.refusal);
    }
    // A script's schedule or class below 0 is one past the table too.
    EXPECT_EQ(failure([&] { member<scriptActorSetActionScript>(kVillager, {-1}); }), pastExports);
}

TEST_F(GlobalBuiltinTest, WorldsRegionsEventsAndFactions) {
    const int village = id(kVillage);
    // The rectangle round the chest and the rock: each counts once.
    EXPECT_EQ(global<scriptSearchWorld>(
                  {village, 350, 310, 290, 270, id(rock), id(rock), id(chest), id(kVillager)}),
              2);
    // The same two corners, but no ids after them: only objects that are asked for count, so the
    // answer is 0 although the chest and the rock lie inside.
    EXPECT_EQ(global<scriptSearchWorld>({village, 290, 270, 350, 310}), 0);
    // The fourth corner word is a corner, not an object: the rock's id as
    // the corner's v still puts the rock (v 280) inside, but only the chest
    // is asked for.
    ASSERT_LT(id(rock), 280);
    // The rectangle now reaches from v 310 down to the rock's id, which is below 280, so both
    // things lie in it. Were the corner word also taken as an id, the answer would be 2.
    EXPECT_EQ(global<scriptSearchWorld>({village, 350, 310, 290, id(rock), id(chest)}), 1);
    EXPECT_EQ(failure([&] {
                  global<scriptSearchWorld>({id(rock), 0, 0, 10, 10});
              }),
              "VERIFY failed in vaskfunc, line N: (isWorld( args[ 0 ] ))\n");
    // A call without arguments ends in the same check, not in a search of some default world.
    EXPECT_EQ(failure([&] { global<scriptSearchWorld>({}); }),
              "VERIFY failed in vaskfunc, line N: (isWorld( args[ 0 ] ))\n");

    // The chest and the rock change places with an empty corner of the house.
    const int house = id(WorldBaseID + 1);
    // Things keep their offset from the corner: the rock at (340, 280) lies (50, 10) from (290,
    // 270) and so lands at (60, 20) from (10, 10). The -40 is taken as a size of 40. Measured
    // downwards from 270 it would cover v 230 to 270 and miss both the rock and the chest at v
    // 300.
    EXPECT_EQ(global<scriptSwapRegions>({village, 290, 270, house, 10, 10, 60, -40}), 0);
    EXPECT_EQ(object(rock)->IDParent(), WorldBaseID + 1);
    EXPECT_EQ(object(rock)->location, (TilePoint{60, 20, 0}));
    EXPECT_EQ(object(chest)->IDParent(), WorldBaseID + 1);
    EXPECT_EQ(failure([&] {
                  global<scriptSwapRegions>({village, 0, 0, id(rock), 0, 0, 1, 1});
              }),
              "VERIFY failed in vaskfunc, line N: (isWorld( worldID2 ))\n");

    // The answer only tells whether a place was found. The place itself is left in the thread's
    // variables, where the next call reads it.
    const int16_t found = global<scriptFindLocationNear>({344, 360, 0, village, 1, 4, 0});
    EXPECT_EQ(found, 1);
    // The added instruction pushes a variable after the call, which makes the u of the place the
    // script's answer. The limit of 4 counts tiles of 32 units, so u may lie at most 128 from 344.
    const int16_t u =
        global<scriptFindLocationNear>({344, 360, 0, village, 1, 4, 0}, "    pushword var[22]\n");
    EXPECT_LE(std::abs(u - 344), 4 * 32);
    EXPECT_EQ(failure([&] {
                  global<scriptFindLocationNear>({0, 0, 0, id(rock), 1, 4, 0});
              }),
              "VERIFY failed in vaskfunc, line N: (isWorld( args[ 3 ] ))\n");

    // The last argument may be 0, which stands for no second object. The second argument has no
    // such exception: it must name an object or an actor.
    EXPECT_EQ(global<scriptBroadcastEvent>({3, id(rock), 0}), 0);
    EXPECT_EQ(global<scriptBroadcastEvent>({3, id(rock), id(kTamrel)}), 0);
    EXPECT_EQ(
        failure([&] {
            global<scriptBroadcastEvent>({3, 0x7FFF, 0});
        }),
        "VERIFY failed in vaskfunc, line N: (isObject( args[ 1 ] ) || isActor( args[ 1 ] ))\n");
    EXPECT_EQ(failure([&] {
                  global<scriptBroadcastEvent>({3, id(rock), id(kVillage)});
              }),
              "VERIFY failed in vaskfunc, line N: (args[ 2 ] == Nothing || isObject( args[ 2 ] ) "
              "|| isActor( args[ 2 ] ))\n");

    // The built-in answers the new tally. 30 + 32767 would be 32797, too much for a 16-bit word,
    // so the tally stops at 32767 instead of wrapping to a negative number. For the faction -1
    // nothing is added: the answer is 0, not 5.
    EXPECT_EQ(global<scriptAddFactionTally>({5, 1, 30}), 30);
    EXPECT_EQ(global<scriptAddFactionTally>({5, 1, 32767}), 32767);
    EXPECT_EQ(global<scriptGetFactionTally>({5, 1}), 32767);
    EXPECT_EQ(global<scriptGetFactionTally>({64, 0}), 0);
    EXPECT_EQ(global<scriptAddFactionTally>({-1, 3, 5}), 0);

    // No actor is named in the call; the one that is moved is the brother at the centre, whom
    // scriptGetCenterActor answers in the first test.
    EXPECT_EQ(global<scriptSetPlayerLocation>({village, 500, 520, 0}), 0);
    EXPECT_EQ(actor(kTamrel)->location, (TilePoint{500, 520, 0}));
    EXPECT_EQ(failure([&] {
                  global<scriptSetPlayerLocation>({id(rock), 0, 0, 0});
              }),
              "VERIFY failed in vaskfunc, line N: (isWorld( args[ 0 ] ))\n");
}

TEST_F(GlobalBuiltinTest, DisplayCyclesPauseLockAndSounds) {
    ASSERT_GT(cycleCount, 0);
    // The rate keeps only the low byte of the argument, so 0x1234 leaves 0x34.
    EXPECT_EQ(global<scriptSetTileCycleRate>({0, 0x1234}), 0);
    EXPECT_EQ(cycleList[0].rate, 0x34);
    // A counter other than 0 is put in first, so that the reset done with the new frame can be
    // seen. The last frame is frameCount - 1, and frameCount itself is refused below.
    cycleList[0].counter = 99;
    EXPECT_EQ(global<scriptSetTileCycleFrame>({0, cycleList[0].frameCount - 1}), 0);
    EXPECT_EQ(cycleList[0].counter, 0);
    EXPECT_EQ(cycleList[0].currentFrame, cycleList[0].frameCount - 1);
    EXPECT_EQ(failure([&] {
                  global<scriptSetTileCycleFrame>({0, cycleList[0].frameCount});
              }),
              "VERIFY failed in vaskfunc, line N: (frame < cycle.frameCount)\n");
    EXPECT_EQ(failure([&] {
                  global<scriptSetTileCycleRate>({cycleCount, 1});
              }),
              "VERIFY failed in vaskfunc, line N: (args[ 0 ] < cycleCount)\n");
    // A negative cycle number is refused by the same check as one past the end, and the report is
    // the same.
    EXPECT_EQ(failure([&] {
                  global<scriptSetTileCycleRate>({-1, 1});
              }),
              "VERIFY failed in vaskfunc, line N: (args[ 0 ] < cycleCount)\n");

    // Any argument but 0 pauses the world steps.
    const std::pair<int, int> pauses[] = {{7, 1}, {0, 0}, {-1, 1}, {0, 0}};
    for (const auto& [arg, paused] : pauses) {
        EXPECT_EQ(global<scriptSetControlFlag>({arg}), 0);
        // The flag is stored as 0 or 1: both 7 and -1 leave exactly 1, not the argument itself.
        EXPECT_EQ(worldStepSuspended, paused) << arg;
    }
    // The lock counts its nesting, so the test compares with the depth found here and not with
    // fixed numbers. Each call with 1 needs one with 0 to bring the depth back.
    const int32_t nest = lockUINest;
    // The lock lets go of the map view's button first.
    heldAction = 1;
    EXPECT_EQ(global<scriptLockUI>({1}), 0);
    EXPECT_EQ(lockUINest, nest + 1);
    EXPECT_EQ(heldAction, 0);
    EXPECT_EQ(global<scriptLockUI>({0}), 0);
    EXPECT_EQ(lockUINest, nest);
    EXPECT_EQ(global<scriptDisplayReset>({1}), 0);
    // The map view is drawn once.
    ASSERT_TRUE(allocTileDrawMap());
    // The count of drawn frames is taken just before the call, so exactly one more must follow.
    // The tile draw map is allocated before the call and freed only after the check, since the
    // redraw works with it.
    const uint32_t drawn = displayRate.count;
    EXPECT_EQ(global<scriptRedrawMap>({}), 0);
    EXPECT_EQ(displayRate.count, drawn + 1);
    freeTileDrawMap();
    // The display starts faded out: resuming ends that, then it fades out
    // and back in.
    ASSERT_EQ(fadeOutNest, 1);
    // The three calls must keep this order: each one starts from the depth the one before it left,
    // 1 to 0, 0 to 1 and 1 to 0 again. The palette may be written only while the depth is 0.
    EXPECT_EQ(global<scriptDisplayResume>({}), 0);
    EXPECT_EQ(fadeOutNest, 0);
    EXPECT_TRUE(paletteWritesAllowed());
    EXPECT_EQ(global<scriptDisplaySuspend>({}), 0);
    EXPECT_EQ(fadeOutNest, 1);
    EXPECT_FALSE(paletteWritesAllowed());
    EXPECT_EQ(global<scriptDisplayResume>({}), 0);
    EXPECT_EQ(fadeOutNest, 0);
    EXPECT_TRUE(paletteWritesAllowed());
    // No sound name is known yet: nothing is played.
    EXPECT_EQ(global<scriptPlaySoundAt>({kSound, 1, 2, 3}), 0);
    EXPECT_EQ(global<scriptPlaySoundAtObject>({kSound, id(rock)}), 0);
    // The object is looked up only for a sound that names one.
    EXPECT_EQ(failure([&] { global<scriptPlaySoundAtObject>({kSound, 0x7FFF}); }), "");
    // The same bad id passed without a report when the sound string was kSound. With kTraveller
    // the string does name a sound, so the lookup is reached and fails.
    EXPECT_EQ(failure([&] {
                  global<scriptPlaySoundAtObject>({kTraveller, 0x7FFF});
              }),
              "Invalid object ID: 32767!\n");
}

// The book-text built-ins append to the document text: the strings named,
// or one text formatted.
TEST_F(GlobalBuiltinTest, BookTextIsAppendedToTheDocumentText) {
    for (int f : numbersOf<scriptSetBookText>(globalCFuncs)) {
        // The buffer starts with a text of its own to show that the strings are added behind it:
        // "old " plus TRV plus A. It is filled anew for each number, or the texts would pile up
        // from pass to pass.
        std::snprintf(documentText, sizeof documentText, "%s", "old ");
        EXPECT_EQ(global(f, {kTraveller, kLetterOnly}), 0) << f;
        EXPECT_STREQ(documentText, "old TRVA") << f;
    }
    for (int f : numbersOf<scriptSetBookTextFormatted>(globalCFuncs)) {
        // A terminator in the first byte empties the text, so what follows is the formatted string
        // alone.
        documentText[0] = '\0';
        EXPECT_EQ(global(f, {kHello, 5, -1}), 0) << f;
        EXPECT_STREQ(documentText, "hello 5 and ffffffff%") << f;
    }
}

TEST_F(GlobalBuiltinTest, SpellsAreTestedAndCastByNumber) {
    // A villager pays no mana; the chest has no charges.
    EXPECT_EQ(global<scriptCanCastSpell>({id(kVillager), 4}), 1);
    EXPECT_EQ(global<scriptCanCastSpell>({id(chest), 4}), 0);
    // An object casts at once and, without charges, sets nothing in flight.
    EXPECT_EQ(global<scriptCastSpellOnSelf>({id(chest), 2}), 0);
    EXPECT_EQ(global<scriptCastSpellAtObject>({id(chest), 4, id(kVillager)}), 0);
    EXPECT_EQ(global<scriptCastSpellAtLocation>({id(chest), 1, 300, 300, 0}), 0);
    // Checked once after all three casts, so it covers the cast on itself, at an object and at a
    // location.
    EXPECT_EQ(activeSpells.count, 0);
    // A caster, spell or target that names nothing stops the script.
    EXPECT_EQ(failure([&] {
                  global<scriptCanCastSpell>({0x7FFF, 4});
              }),
              "VERIFY failed in vaskfunc, line N: (caster)\n");
    EXPECT_EQ(failure([&] {
                  global<scriptCanCastSpell>({id(kVillager), 112});
              }),
              "VERIFY failed in vaskfunc, line N: (spell)\n");
    EXPECT_EQ(failure([&] {
                  global<scriptCastSpellAtObject>({id(chest), 4, 0x7FFF});
              }),
              "VERIFY failed in vaskfunc, line N: (target)\n");
    // A spell object that is a free record has no prototype to name a spell.
    const int spellObject = object(ObjectLimbo)->childID;
    ASSERT_EQ(GameObject::protoAddress(ObjectID(spellObject)), nullptr);
    const int caster = id(kVillager);
    // Caster and object targets are valid in these calls, so the report can only come from the
    // spell. The functions refer to the locals above and are run one by one through failure below.
    const std::function<void()> calls[] = {
        [&] {
            global<scriptCastSpellAtObject>({caster, spellObject, id(chest)});
        },
        [&] {
            global<scriptCastSpellAtObjectAlt>({caster, spellObject, id(chest)});
        },
        [&] {
            global<scriptCastSpellOnSelf>({caster, spellObject});
        },
        [&] {
            global<scriptCastSpellAtTAG>({caster, spellObject, 0});
        },
        [&] {
            global<scriptCastSpellAtLocation>({caster, spellObject, 300, 300, 0});
        },
        [&] {
            global<scriptCanCastSpell>({caster, spellObject});
        },
    };
    for (const auto& call : calls)
        EXPECT_EQ(failure(call), "VERIFY failed in vaskfunc, line N: (spell)\n");
}

TEST_F(GlobalBuiltinTest, MissionsMakeWhatTheyKeepAndEndWithIt) {
    EXPECT_EQ(global<scriptFindMission>({id(rock)}), -1);
    // The answer is the number of the mission's slot, so 0 is a success and -1 means none. A
    // mission is found again by the object it was started for, here the rock.
    EXPECT_EQ(global<scriptNewMission>({id(rock), kMissionClass}), 0);
    EXPECT_EQ(global<scriptFindMission>({id(rock)}), 0);
    const int16_t rockProto = object(rock)->getProtoNum();
    // The leading 0 is the slot of the mission that the call is made on. What the call makes is
    // entered in that mission's list, which is what sets it apart from the global makers.
    const auto made = static_cast<ObjectID>(mission<scriptMissionMakeObject>(0, {rockProto, 0, 0}));
    ASSERT_TRUE(isObject(made));
    const int16_t villagerProto = actor(kVillager)->getProtoNum();
    const auto newcomer = static_cast<ObjectID>(
        mission<scriptMissionMakeActor>(0, {villagerProto, 0, 0, kTraveller, 0, 0, 0}));
    ASSERT_TRUE(isActor(newcomer));
    EXPECT_TRUE(actor(newcomer)->isPermanent());
    EXPECT_EQ(activeMissions[0].objectCount, 2);
    EXPECT_EQ(activeMissions[0].objects[0], made);
    // Ending the mission frees its slot and deletes what it kept: the object made above goes to
    // limbo without being named.
    EXPECT_EQ(mission<scriptMissionDelete>(0, {}), 0);
    EXPECT_FALSE(activeMissions[0].inUse());
    EXPECT_EQ(object(made)->IDParent(), ObjectLimbo);

    // A mission that already keeps 32 makes nothing more.
    ActiveMission::newMission(rock, kMissionClass);
    // Only the count is raised; no ids stand behind it. It is therefore set back to 0 right after
    // the two refused calls, before anything could go through the list by it.
    activeMissions[0].objectCount = kMissionObjects;
    EXPECT_EQ(mission<scriptMissionMakeObject>(0, {rockProto, 0, 0}), 0);
    EXPECT_EQ(mission<scriptMissionMakeActor>(0, {villagerProto, 0, 0, kTraveller, 0, 0, 0}), 0);
    activeMissions[0].objectCount = 0;
    // The mission started above took slot 0, free again since the deletion, so the loop fills the
    // others from 1 on. The next request finds no slot and answers -1.
    for (int i = 1; i < kMissionCount; ++i)
        ActiveMission::newMission(rock, kMissionClass);
    EXPECT_EQ(global<scriptNewMission>({id(rock), kMissionClass}), -1);
    // With the slots all taken the answer would be -1, yet a bad id still ends in its report: the
    // object is looked up whether or not there is room.
    EXPECT_EQ(failure([&] {
                  global<scriptNewMission>({0x7FFF, kMissionClass});
              }),
              "Invalid object ID: 32767!\n");
}

}  // namespace
