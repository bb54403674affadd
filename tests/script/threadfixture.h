// Script threads for the tests: a program of exported functions in code
// segment 2, assembled in place, run through the engine's runners and the
// scheduler. The built-ins of CCALL are the test's own (kTestBuiltins); the
// game clock is driven through a fake host.
#pragma once

#include <vector>

#include "core/time/gameclock.h"
#include "script/builtins.h"
#include "script/threads.h"
#include "tests/script/scriptfixture.h"
#include "tests/support/screen/fake_host.h"

// The built-ins that the test programs call by number.
enum TestBuiltin : uint16_t {
    kDelay,          // (ticks): waits that many game ticks
    kCalendarDelay,  // (frames): waits that many calendar frames
    kWakeUp,         // (): waits until woken; answers 0
    kNested,         // (entry): runs export entry, answers its return value + 1
    kCounter,        // (): counts its calls, answers the count
    kAnswer,         // (): answers 0x1200 + thread variable 3
    kTestBuiltinCount
};

class ThreadTest : public ScriptTest {
public:
    void SetUp() override {
        ScriptTest::SetUp();
        savedGlobals = globalCFuncs;
        globalCFuncs = {kTestBuiltins, kTestBuiltinCount};
        resetGameClock();
        calls = 0;
        currentThread = nullptr;
    }
    void TearDown() override {
        globalCFuncs = savedGlobals;
        ScriptTest::TearDown();
    }

    // Starts a function exported under the next entry number; its code
    // follows an ENTER 0.
    Vasm& function() {
        exports.push_back(2);
        exports.push_back(code.here());
        code.b(op::ENTER).w(0);
        return code;
    }
    // A call of one of the test's built-ins with the given arguments.
    Vasm& call(TestBuiltin builtin, std::initializer_list<int16_t> args = {}, bool result = false) {
        for (auto it = std::rbegin(args); it != std::rend(args); ++it) {
            code.push(*it);
        }
        code.b(result ? op::CCALL : op::CCALLV).b(static_cast<uint8_t>(args.size())).w(builtin);
        return code;
    }
    // Loads the program with `more` as segments 3 on and a data segment of
    // 16 bytes.
    void loadProgram(const std::vector<std::vector<uint8_t>>& more = {}) {
        std::vector<uint8_t> table;
        for (int32_t word : exports) {
            table.push_back(static_cast<uint8_t>(word));
            table.push_back(static_cast<uint8_t>(word >> 8));
        }
        std::vector<std::vector<uint8_t>> segments{code.bytes};
        segments.insert(segments.end(), more.begin(), more.end());
        load(std::vector<uint8_t>(16), table, segments);
    }
    // Moves the game clock on by whole ticks.
    void tick(uint64_t ticks) {
        clockTicks += ticks;
        host.micros = (clockTicks * 1000000 + 71) / 72;
    }
    int activeCount() const {
        int n = 0;
        for (Thread* t = firstActiveThread(); t != nullptr; t = nextActiveThread(t)) {
            ++n;
        }
        return n;
    }
    static Thread* lastActive() {
        Thread* last = nullptr;
        for (Thread* t = firstActiveThread(); t != nullptr; t = nextActiveThread(t)) {
            last = t;
        }
        return last;
    }

    static int calls;
    static const ScriptBuiltin kTestBuiltins[kTestBuiltinCount];

    Vasm code;
    std::vector<int32_t> exports{0};
    FakeHost host;
    uint64_t clockTicks = 0;
    ScriptBuiltinTable savedGlobals{};
};

inline int ThreadTest::calls = 0;

inline const ScriptBuiltin ThreadTest::kTestBuiltins[kTestBuiltinCount] = {
    [](int16_t* args) -> int16_t {
        waitForTicks(*currentThread, static_cast<uint16_t>(args[0]));
        return 0;
    },
    [](int16_t* args) -> int16_t {
        waitForCalendar(*currentThread, static_cast<uint16_t>(args[0]));
        return 0;
    },
    [](int16_t*) -> int16_t {
        waitForWakeUp(*currentThread);
        return 0;
    },
    [](int16_t* args) -> int16_t {
        Thread* caller = currentThread;
        ScriptArgs block;
        runScript(static_cast<uint16_t>(args[0]), block);
        EXPECT_EQ(currentThread, caller);
        return static_cast<int16_t>(block.word[14] + 1);
    },
    [](int16_t*) -> int16_t { return static_cast<int16_t>(++calls); },
    [](int16_t*) -> int16_t { return static_cast<int16_t>(0x1200 + currentThread->threadVars[3]); },
};
