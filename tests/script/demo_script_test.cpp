// The demo world's script program (demo/scripts/demo.qsm) as the build
// assembles it: every prototype names its class, whose methods answer the
// engine's events.
#include <gtest/gtest.h>

#include <optional>

#include "objects/prototypes/protos.h"
#include "script/interp/machine.h"
#include "tests/script/scriptfixture.h"
#include "tests/support/core/core_state.h"
#include "tests/support/demo/game_start.h"

namespace {

constexpr uint16_t kDemoObject = 1;
constexpr uint16_t kRock = 5;  // an object of the demo world

class DemoScriptTest : public ScriptTest {
public:
    // Runs method m of the class on an object as the engine does: the
    // receiver (-1, id) in the words at 508 and 510. The answer, or 2 for a
    // method the class lacks.
    int16_t answer(int method) {
        const ScriptSpan entry = methodTable(kDemoObject).from(4 * method);
        const auto seg = static_cast<int16_t>(spanWord(entry));
        const uint16_t off = spanWord(entry.from(2));
        if (seg == -1) {
            EXPECT_EQ(off, 0xFFFF);
            return 2;
        }
        start(seg, off);
        stack[508] = 0xFF, stack[509] = 0xFF, stack[510] = kRock;
        EXPECT_TRUE(run()) << status->text();
        RMemUnlockHandle(thread.codeHandle);
        thread.codeHandle = nullptr;
        return thread.returnValue;
    }
};

// Use and talk, which reach the game's records, are tested on a new game
// (demo_events_test.cpp).
TEST_F(DemoScriptTest, TheOtherEventsAreCountedAndLeftToTheEngine) {
    loadDemo();
    // Method, answer, and the global it counts in (-1 none).
    const struct {
        int method;
        int16_t answer;
        int counter;
    } events[] = {{22, 2, -1}, {24, 2, -1}, {25, 2, -1}, {29, 2, -1}, {42, 2, 2},
                  {45, 2, 4},  {46, 2, 6},  {47, 2, 8},  {143, 2, -1}};
    for (const auto& e : events) {
        const ScriptSpan globals = dataSpan();
        const uint16_t before = e.counter < 0 ? 0 : spanWord(globals.from(e.counter));
        EXPECT_EQ(answer(e.method), e.answer) << e.method;
        if (e.counter >= 0) {
            EXPECT_EQ(spanWord(globals.from(e.counter)), before + 1) << e.method;
        }
    }
}

TEST(DemoWorldTest, EveryPrototypeNamesTheDemoClass) {
    resetCoreState();
    ScopedTempDir dir;
    std::optional<StartedUpToNewGame> game;
    game.emplace();
    ASSERT_GT(objectProtoCount, 0);
    ASSERT_GT(actorProtoCount, 0);
    for (int16_t i = 0; i < objectProtoCount; ++i)
        EXPECT_EQ(objectProto(i)->script, kDemoObject) << i;
    for (int16_t i = 0; i < actorProtoCount; ++i)
        EXPECT_EQ(actorProto(i)->script, kDemoObject) << i;
    // The class's table reaches past the last actor event (143) to the actor
    // built-ins that the schedules call, the last of them method 238.
    EXPECT_EQ(methodTable(kDemoObject).size, 239u * 4);
    game.reset();
}

}  // namespace
