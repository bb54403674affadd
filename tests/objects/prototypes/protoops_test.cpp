/*
 * Exercises the layer between a request made to an object (use, drop, open, accept something) and
 * the prototype's own action for it. A request first passes checks of its arguments, then
 * pre-checks and the object's script, either of which can end it; the action runs when the script
 * answers 2. The tests drive this with a recording prototype: stage sets what the pre-checks and
 * actions return, and ran() gives the actions reached, with their arguments, as text. The record
 * accumulates, so it is cleared where each case is judged alone.
 */
#include <functional>
#include <string>

#include "core/random.h"
#include "objects/grabinfo.h"
#include "objects/scriptanswer.h"
#include "tests/objects/testproto.h"
#include "tests/support/core/failed_check.h"

namespace {

// The script's return value is read from word 14 of its arguments, and only when the run ended as
// kScriptFinished. Any other result, even one that is no known code such as 7, gives 2, which lets
// the action run. A finished run's value is passed on as it is, sign included.
TEST(ScriptAnswerTest, OnlyAFinishedRunAnswers) {
    struct Case {
        uint8_t result;
        int16_t returned;
        int16_t answer;
    };
    const Case cases[] = {
        {kScriptNoMethod, 1, 2},   {kScriptAborted, 1, 2},
        {kScriptWaiting, 0, 2},    {7, 1, 2},  // the low byte of a built-in method's answer
        {kScriptFinished, 1, 1},   {kScriptFinished, 0, 0},
        {kScriptFinished, 2, 2},   {kScriptFinished, 3, 3},
        {kScriptFinished, -1, -1},
    };
    for (const Case& c : cases) {
        ScriptArgs args;
        args.word[14] = c.returned;
        EXPECT_EQ(scriptAnswer(c.result, args), c.answer) << int(c.result) << " " << c.returned;
    }
}

TEST(ScriptAnswerTest, AHandledEventKeepsTheActionFromRunning) {
    struct Case {
        int16_t answer;
        bool actionResult;
        bool result;
        bool actionRan;
    };
    // Answer 2 runs the action and returns its result; 1 is true and 0, 3 and -1 are false,
    // without running it. In those last four rows actionResult is the opposite of the expected
    // result, so a result taken from the action by mistake would show.
    const Case cases[] = {
        {2, true, true, true},   {2, false, false, true}, {1, false, true, false},
        {0, true, false, false}, {3, true, false, false}, {-1, true, false, false},
    };
    for (const Case& c : cases) {
        bool ran = false;
        const bool result = operationResult(c.answer, [&] {
            ran = true;
            return c.actionResult;
        });
        EXPECT_EQ(result, c.result) << c.answer;
        EXPECT_EQ(ran, c.actionRan) << c.answer;
    }
}

// The demo world's class handles use (it answers 1), answers 2 to take, drop,
// open and close, and has no method for the others.
TEST_F(ProtoOpsTest, TheDemoScriptHandlesUseAndLeavesTheOtherOperationsToTheirActions) {
    // close() turns away an object that is not open before its action is reached, so the close
    // case needs this flag.
    GameObject::objectAddress(kObj)->objectFlags |= isOpen;
    // In the expected texts 5, 7 and 6 are kObj, kEnactor and kOther, and 8195 is 0x2003. This
    // location shows as its u, 40, and its context kWorld, 61440, or as the context alone.
    const Location here{{40, 10, 0}, kWorld};
    struct Case {
        std::function<bool()> operation;
        const char* action;  // "" when the script handles the operation
    };
    const Case cases[] = {
        {[&] { return proto->use(kObj, kEnactor); }, ""},
        {[&] { return proto->useOn(kObj, kEnactor, kOther); }, "useOn(5,7,6) "},
        {[&] { return proto->useOnTAI(kObj, kEnactor, 0x2003); }, "useOnTAI(5,7,8195) "},
        {[&] { return proto->useOnLocation(kObj, kEnactor, here); },
         "useOnLocation(5,7,40,61440) "},
        {[&] { return proto->open(kObj, kEnactor); }, "open(5,7) "},
        {[&] { return proto->close(kObj, kEnactor); }, "close(5,7) "},
        {[&] { return proto->take(kObj, kEnactor, 4); }, "take(5,7,4) "},
        {[&] { return proto->drop(kObj, kEnactor, here, 4); }, "drop(5,7,40,61440,4) "},
        {[&] { return proto->dropOnTAI(kObj, kEnactor, 0x2003, here, 4); },
         "dropOnTAI(5,7,8195,61440,4) "},
        {[&] { return proto->strike(kObj, kEnactor, kOther); }, "strike(5,7,6) "},
        {[&] { return proto->damage(kObj, kEnactor, kOther); }, "damage(5,7,6) "},
        {[&] { return proto->spareOperationA(kObj, kEnactor); }, "spareA(5,7) "},
        {[&] { return proto->spareOperationB(kObj, kEnactor, kOther); }, "spareB(5,7,6) "},
        {[&] { return proto->spareOperationC(kObj, kEnactor); }, "spareC(5,7) "},
        {[&] { return proto->acceptDamage(kObj, kEnactor, 9, 2, -1, 6, 1); },
         "acceptDamage(5,7,9,2,-1,6,1) "},
        {[&] { return proto->acceptStrike(kObj, kEnactor, kOther, 3); }, "acceptStrike(5,7,6,3) "},
        {[&] { return proto->acceptLockToggle(kObj, kEnactor, 12); }, "acceptLockToggle(5,7,12) "},
        {[&] { return proto->acceptMix(kObj, kEnactor, kOther); }, "acceptMix(5,7,6) "},
        {[&] { return proto->acceptInsertion(kObj, kEnactor, kOther, 4); },
         "acceptInsertion(5,7,6,4) "},
        {[&] {
             return proto->acceptInsertionAt(kObj, kEnactor, kOther, {2, 1, 0}, 4);
         },
         "acceptInsertionAt(5,7,6,2,4) "},
        // The base dropOn and acceptDrop end in the target's insertion.
        {[&] { return proto->dropOn(kObj, kEnactor, kOther, 4); }, "acceptInsertion(6,7,5,4) "},
        {[&] { return proto->acceptDrop(kObj, kEnactor, kOther, 4); }, "acceptInsertion(5,7,6,4) "},
    };
    // Both values are tried so that an operation returning a fixed result, rather than that of its
    // action, fails in one of the two rounds.
    for (const bool actionResult : {true, false}) {
        for (const Case& c : cases) {
            stage.ran.clear();
            stage.actionResult = actionResult;
            // The script answers 1 to use, so its result is true even in the round where the
            // actions return false.
            const bool handled = *c.action == '\0';
            EXPECT_EQ(c.operation(), handled || actionResult) << c.action;
            EXPECT_EQ(ran(), c.action);
        }
    }
    // One use in each of the two rounds. The script's own counter proves that it ran, which an
    // empty action record alone would not.
    EXPECT_EQ(demoCount(demoUses), 2);
}

// With stage.checks false these operations fail before their actions. The later cases end early
// for other reasons, and two of them succeed without an action.
TEST_F(ProtoOpsTest, PreChecksEndTheOperationFirst) {
    const Location here{{40, 10, 0}, kWorld};
    stage.checks = false;
    EXPECT_FALSE(proto->open(kObj, kEnactor));
    EXPECT_FALSE(proto->drop(kObj, kEnactor, here, 1));
    EXPECT_FALSE(proto->acceptLockToggle(kObj, kEnactor, 1));
    EXPECT_FALSE(proto->acceptInsertion(kObj, kEnactor, kOther, 1));
    EXPECT_FALSE(proto->acceptInsertionAt(kObj, kEnactor, kOther, {0, 0, 0}, 1));
    // Not open: nothing to close.
    stage.checks = true;
    // This test does not set isOpen, so close() fails although the checks now pass.
    EXPECT_FALSE(proto->close(kObj, kEnactor));
    // Dropped on itself: done.
    EXPECT_TRUE(proto->dropOn(kObj, kEnactor, kObj, 1));
    // Put on the pointer as a tool: the use ends there.
    stage.useCursor = true;
    EXPECT_TRUE(proto->use(kObj, kEnactor));
    // The record was not cleared on the way, so this covers the whole test: a true result from
    // dropOn or use does not mean that an action ran.
    EXPECT_EQ(ran(), "");
}

// The limit of 200 is inclusive and holds for mass and bulk separately: 201 in one is refused even
// with 0 in the other. The empty record shows that the refusal comes before the action.
TEST_F(ProtoOpsTest, OnlyObjectsUpTo200InMassAndBulkCanBeTaken) {
    struct Case {
        uint8_t mass, bulk;
        bool taken;
    };
    const Case cases[] = {{200, 200, true}, {201, 0, false}, {0, 201, false}};
    for (const Case& c : cases) {
        proto->mass = c.mass;
        proto->bulk = c.bulk;
        stage.ran.clear();
        EXPECT_EQ(proto->take(kObj, kEnactor, 1), c.taken) << int(c.mass) << " " << int(c.bulk);
        EXPECT_EQ(stage.ran.size(), c.taken ? 1u : 0u);
    }
}

TEST_F(ProtoOpsTest, HealingRollsItsDice) {
    // Draws the two rolls ahead, then seeds again so that acceptHealing meets the same numbers.
    // Its call must be the first to use the generator after that.
    qzv2::srand(11);
    const int first = qzv2::rand() % 4 + 1;
    const int second = qzv2::rand() % 4 + 1;
    qzv2::srand(11);
    // A negative count of dice is rolled like a positive one and subtracted: two four-sided dice
    // taken from the base of 5.
    proto->acceptHealing(kObj, kEnactor, 5, -2, 4, 0);
    // A die without sides rolls 1, and 1 more of its bonus; the total
    // reaches the action as 8 bits.
    proto->acceptHealing(kObj, kEnactor, 5, 3, 0, 1);
    // Ten one-sided dice with a bonus of 10 each add 10 * (1 + 10) = 110 to the base of 100. The
    // total of 210 read as a signed byte is 210 - 256 = -46. The call before it gives 5 + 3 * (1 +
    // 1) = 11.
    proto->acceptHealing(kObj, kEnactor, 100, 10, 1, 10);
    EXPECT_EQ(ran(), "acceptHealing(5,7," + std::to_string(5 - first - second) +
                         ") acceptHealing(5,7,11) acceptHealing(5,7,-46) ");
}

// Each call breaks one precondition and must stop at the check whose condition is quoted. The
// quoted text is part of the expectation, so rewording a condition in protoops means changing it
// here too.
TEST_F(ProtoOpsTest, ChecksOfTheArgumentsAreFatal) {
    const Location here{{40, 10, 0}, kWorld};
    // A location inside an object rather than a world, which dropOnTAI does not accept.
    const Location inside{{0, 0, 0}, kOther};
    struct Case {
        std::function<void()> call;
        const char* condition;
    };
    const Case cases[] = {
        {[&] { proto->use(Nothing, kEnactor); }, "dObj != Nothing"},
        {[&] { proto->useOn(kObj, kEnactor, Nothing); }, "item != Nothing"},
        {[&] { proto->useOnTAI(kObj, kEnactor, NoActiveItem); }, "item != NULL"},
        {[&] { proto->useOnLocation(kObj, kEnactor, Nowhere); },
         "loc != Nowhere && loc.context != Nothing"},
        {[&] {
             proto->useOnLocation(kObj, kEnactor, {{1, 1, 1}, Nothing});
         },
         "loc != Nowhere && loc.context != Nothing"},
        {[&] { proto->dropOnTAI(kObj, kEnactor, 0x2003, inside, 1); }, "isWorld( loc.context )"},
        {[&] { proto->dropOnTAI(kObj, kEnactor, NoActiveItem, here, 1); }, "target != NULL"},
        {[&] { proto->strike(kObj, kEnactor, kWorld); }, "isObject( item ) || isActor( item )"},
        {[&] { proto->damage(kWorld, kEnactor, kObj); }, "isObject( dObj ) || isActor( dObj )"},
        {[&] { proto->spareOperationA(Nothing, kEnactor); }, "dObj != Nothing"},
        {[&] { proto->spareOperationB(kObj, kEnactor, Nothing); }, "item != Nothing"},
        {[&] { proto->spareOperationC(Nothing, kEnactor); }, "dObj != Nothing"},
        {[&] { proto->acceptDrop(kObj, kEnactor, Nothing, 1); }, "droppedObj != Nothing"},
        {[&] { proto->acceptStrike(kObj, kEnactor, Nothing, 1); }, "strikingObj != Nothing"},
        {[&] { proto->acceptMix(kObj, kEnactor, Nothing); }, "mixObj != Nothing"},
        {[&] { proto->acceptInsertion(kObj, kEnactor, Nothing, 1); }, "item != Nothing"},
    };
    // The expected text has a plain N for the line, so the cases do not depend on where a check
    // stands in its source.
    for (const Case& c : cases)
        EXPECT_EQ(failedCheckText(c.call),
                  std::string("VERIFY failed in protoops, line N: (") + c.condition + ")\n");
    // The checks come before the actions: a failed one leaves no operation half done.
    EXPECT_EQ(ran(), "");
}

// The pointer can hold one object. Taking another is a fatal check and not a plain false, so
// callers must empty the pointer first.
TEST_F(ProtoOpsTest, NothingIsTakenWhileThePointerHoldsAnObject) {
    mouseInfo.grabID = kOther;
    EXPECT_THROW(proto->take(kObj, kEnactor, 1), EngineError);
    // mouseInfo is shared between tests, so the pointer is emptied again. EXPECT_THROW does not
    // leave the test when it fails, so this line is reached either way.
    mouseInfo.grabID = Nothing;
    EXPECT_NE(std::string(MessageBufferText()).find("mouseInfo.getObjectId() == Nothing"),
              std::string::npos);
}

}  // namespace
