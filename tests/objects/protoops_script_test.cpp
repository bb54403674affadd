// The object operations and events with a probe script: its class's method of
// every operation and event notes the method number, the receiver and the
// words it got, and answers, aborts or waits as the test asks.
#include <array>
#include <functional>
#include <string>

#include "script/builtins.h"
#include "script/interp/interp.h"
#include "script/threads.h"
#include "tests/objects/testproto.h"

namespace {

// The probe's globals.
enum ProbeWord : uint32_t {
    mode = 0,
    answer = 2,
    calls = 4,
    resumed = 6,
    method = 8,
    receiver = 10
};
constexpr uint32_t kWordsAt = 12;  // the words 0 to 13 the method got
constexpr int kWordCount = 14;
enum ProbeMode : uint16_t { answers, aborts, waits };
constexpr uint16_t kSilent = 2;  // a class without methods
// The operations' methods, then the events of timers, activation and deletion.
constexpr int kMethods[] = {21, 22, 23, 24, 25, 26, 28, 29, 30, 31, 32, 33,
                            34, 35, 36, 37, 38, 39, 40, 42, 45, 46, 47};

// Class 1 (Probe): each method pushes its number and goes on at
// `note`. In the waiting mode built-in 0 makes the thread wait for a wake-up.
std::string probeProgram() {
    std::string text =
        "export Probe\nexport Silent\ndata\nmode: word 0\nanswer: word 0\n"
        "calls: word 0\nresumed: word 0\nmethod: word 0\nreceiver: word 0\n"
        "words: space 28\nclass Probe\n";
    for (int m : kMethods)
        text += " method " + std::to_string(m) + " M" + std::to_string(m) + "\n";
    text += " method 143 none\nclass Silent\n method 143 none\ncode Events\n";
    for (int m : kMethods)
        text += "M" + std::to_string(m) + ":\n enter 0\n pushconst " + std::to_string(m) +
                "\n jmp note\n";
    text += "note:\n popword data[method]\n inc data[calls]\n";
    for (int w = 0; w < kWordCount; ++w)
        text += " pushword var[" + std::to_string(2 * w) + "]\n popword data[words+" +
                std::to_string(2 * w) + "]\n";
    text += R"(
    pushword frame[10]
    popword data[receiver]
    pushword data[mode]
    switch 1=abort, 2=wait, reply
abort:
    byte 92             ; a reserved opcode ends the thread
wait:
    ccallv 0, 0
    inc data[resumed]
reply:
    pushword data[answer]
    retval
)";
    return text;
}

const ScriptBuiltin kWaitForWakeUp[] = {[](int16_t*) -> int16_t {
    waitForWakeUp(*currentThread);
    return 0;
}};

class ProtoScriptTest : public ProtoOpsTest {
protected:
    void SetUp() override {
        ProtoOpsTest::SetUp();
        scripts.unload();
        scripts.loadAsm(probeProgram());
        savedBuiltins = globalCFuncs;
        globalCFuncs = {kWaitForWakeUp, 1};
    }
    void TearDown() override {
        globalCFuncs = savedBuiltins;
        ProtoOpsTest::TearDown();
    }
    static int16_t probe(uint32_t at) {
        return static_cast<int16_t>(spanWord(dataSpan().from(at)));
    }
    static void set(ProbeWord at, uint16_t value) { setSpanWord(dataSpan().from(at), value); }
    static std::array<int16_t, kWordCount> words() {
        std::array<int16_t, kWordCount> w{};
        for (int i = 0; i < kWordCount; ++i)
            w[i] = probe(kWordsAt + 2 * i);
        return w;
    }
    static int activeThreads() {
        int n = 0;
        for (Thread* t = firstActiveThread(); t != nullptr; t = nextActiveThread(t))
            ++n;
        return n;
    }

    ScriptBuiltinTable savedBuiltins{};
};

// Answer 2 and runs that give no answer (no method, aborted, waiting) leave
// the operation to the action; any other answer is the result, true only for
// 1, and the action does not run.
TEST_F(ProtoScriptTest, TheScriptsAnswerDecidesWhetherTheActionRuns) {
    struct Case {
        const char* what;
        uint16_t cls;
        ProbeMode mode;
        int16_t answer;
        bool actionRuns, result;
    };
    const Case cases[] = {
        {"not handled", 1, answers, 2, true, false},
        {"succeeded", 1, answers, 1, false, true},
        {"refused", 1, answers, 0, false, false},
        {"answer 3", 1, answers, 3, false, false},
        {"answer -1", 1, answers, -1, false, false},
        {"no method", kSilent, answers, 1, true, false},
        {"aborted", 1, aborts, 1, true, false},
        {"waiting", 1, waits, 1, true, false},
    };
    for (const Case& c : cases) {
        proto->script = c.cls;
        set(mode, c.mode);
        set(answer, static_cast<uint16_t>(c.answer));
        stage = Stage();
        stage.actionResult = false;
        EXPECT_EQ(proto->use(kObj, kEnactor), c.result) << c.what;
        EXPECT_EQ(ran(), c.actionRuns ? "use(5,7) " : "") << c.what;
    }
    EXPECT_EQ(probe(calls), 7);
    // The waiting script carries on under the scheduler once woken.
    ASSERT_EQ(activeThreads(), 1);
    EXPECT_EQ(probe(resumed), 0);
    wakeThread(threadID(firstActiveThread()));
    runThreads();
    EXPECT_EQ(probe(resumed), 1);
    runThreads();
    EXPECT_EQ(activeThreads(), 0);
}

// A pre-check that fails ends the operation before the script, even one that
// would handle it.
TEST_F(ProtoScriptTest, PreChecksComeBeforeTheScript) {
    set(answer, 1);
    stage.checks = false;
    proto->mass = 201;
    EXPECT_FALSE(proto->open(kObj, kEnactor));
    EXPECT_FALSE(proto->close(kObj, kEnactor));
    EXPECT_FALSE(proto->take(kObj, kEnactor, 1));
    EXPECT_FALSE(proto->drop(kObj, kEnactor, {{1, 2, 3}, kWorld}, 1));
    EXPECT_EQ(probe(calls), 0);
}

// Using on a location, dropping on an active item and healing are the
// class's alone.
TEST_F(ProtoScriptTest, SomeOperationsNeverAskTheScript) {
    set(answer, 1);
    const Location here{{40, 10, 0}, kWorld};
    proto->useOnLocation(kObj, kEnactor, here);
    proto->dropOnTAI(kObj, kEnactor, 0x2003, here, 1);
    proto->acceptHealing(kObj, kEnactor, 5, 0, 0, 0);
    EXPECT_EQ(probe(calls), 0);
    EXPECT_EQ(stage.ran.size(), 3u);
}

TEST_F(ProtoScriptTest, EachOperationRunsItsMethodWithItsWords) {
    GameObject::objectAddress(kObj)->objectFlags |= isOpen;
    set(answer, 1);
    const Location here{{40, 10, 3}, kWorld};
    const auto world = static_cast<int16_t>(kWorld);
    struct Case {
        std::function<bool()> operation;
        int16_t method;
        int16_t w4, w6, w10;
        std::array<int16_t, 3> location;  // words 11 to 13
    };
    const Case cases[] = {
        {[&] { return proto->use(kObj, kEnactor); }, 21, 0, 0, 0, {}},
        {[&] { return proto->useOn(kObj, kEnactor, kOther); }, 22, kOther, 0, 0, {}},
        {[&] { return proto->useOnTAI(kObj, kEnactor, 0x2003); }, 23, 0, 0x2003, 0, {}},
        {[&] { return proto->take(kObj, kEnactor, 4); }, 24, 0, 0, 0, {}},
        {[&] { return proto->drop(kObj, kEnactor, here, 4); }, 25, world, 0, 0, {40, 10, 3}},
        {[&] { return proto->dropOn(kObj, kEnactor, kOther, 4); }, 26, kOther, 0, 4, {}},
        {[&] { return proto->open(kObj, kEnactor); }, 28, 0, 0, 0, {}},
        {[&] { return proto->close(kObj, kEnactor); }, 29, 0, 0, 0, {}},
        {[&] { return proto->strike(kObj, kEnactor, kOther); }, 30, kOther, 0, 0, {}},
        {[&] { return proto->damage(kObj, kEnactor, kOther); }, 31, kOther, 0, 0, {}},
        {[&] { return proto->spareOperationA(kObj, kEnactor); }, 32, 0, 0, 0, {}},
        {[&] { return proto->spareOperationB(kObj, kEnactor, kOther); }, 33, kOther, 0, 0, {}},
        {[&] { return proto->spareOperationC(kObj, kEnactor); }, 34, 0, 0, 0, {}},
        {[&] { return proto->acceptDrop(kObj, kEnactor, kOther, 4); }, 35, kOther, 0, 4, {}},
        {[&] { return proto->acceptDamage(kObj, kEnactor, 9, 2, 1, 6, 1); }, 36, 0, 0, 0, {}},
        {[&] { return proto->acceptStrike(kObj, kEnactor, kOther, 3); }, 37, kOther, 0, 0, {}},
        {[&] { return proto->acceptLockToggle(kObj, kEnactor, 12); }, 38, 0, 0, 0, {}},
        {[&] { return proto->acceptMix(kObj, kEnactor, kOther); }, 39, kOther, 0, 0, {}},
        {[&] { return proto->acceptInsertion(kObj, kEnactor, kOther, 4); }, 40, kOther, 0, 4, {}},
        {[&] {
             return proto->acceptInsertionAt(kObj, kEnactor, kOther, {2, 1, 0}, 4);
         },
         40,
         kOther,
         0,
         0,
         {}},
    };
    for (const Case& c : cases) {
        set(method, 0);
        EXPECT_TRUE(c.operation()) << c.method;
        EXPECT_EQ(probe(method), c.method);
        EXPECT_EQ(probe(receiver), kObj) << c.method;
        std::array<int16_t, kWordCount> expected{};
        expected[0] = expected[3] = kObj;
        expected[2] = kEnactor;
        expected[4] = c.w4;
        expected[6] = c.w6;
        expected[10] = c.w10;
        expected[11] = c.location[0];
        expected[12] = c.location[1];
        expected[13] = c.location[2];
        EXPECT_EQ(words(), expected) << c.method;
    }
    EXPECT_EQ(probe(calls), 20);
    EXPECT_EQ(ran(), "");
}

// Each event reaches the script once, with the object in words 0, 2 and 3
// (a timer's id in word 9).
TEST_F(ProtoScriptTest, ObjectEventsRunTheirMethodsOnceWithTheirWords) {
    set(answer, 2);
    GameObject* o = GameObject::objectAddress(kObj);
    struct Case {
        std::function<void()> event;
        int16_t method;
        int16_t w3, w9;
    };
    const Case cases[] = {
        {[&] { o->timerTick(9); }, 42, 0, 9},      {[&] { o->activate(); }, 45, kObj, 0},
        {[&] { o->activate(); }, -1, 0, 0},  // already active: no event
        {[&] { o->deactivate(); }, 46, kObj, 0},   {[&] { o->deactivate(); }, -1, 0, 0},
        {[&] { o->deleteObject(); }, 47, kObj, 0},
    };
    for (const Case& c : cases) {
        set(method, 0xFFFF);
        const int16_t before = probe(calls);
        c.event();
        EXPECT_EQ(probe(method), c.method);
        if (c.method < 0) {
            EXPECT_EQ(probe(calls), before);
            continue;
        }
        EXPECT_EQ(probe(calls), before + 1) << c.method;
        std::array<int16_t, kWordCount> expected{};
        expected[0] = expected[2] = kObj;
        expected[3] = c.w3;
        expected[9] = c.w9;
        EXPECT_EQ(words(), expected) << c.method;
    }
}

}  // namespace
