/*
 * Calls script methods from C++ through runClassMethod and runObjectMethod and checks what comes
 * back. The fixture builds one class whose methods end in different ways; the tests pass a
 * ScriptArgs block and read the result code and the return value in word 14. The class number is
 * an export entry, so entry 1 has to point at the method table that the fixture loads.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/errors/errors.h"
#include "objects/store/objects.h"
#include "tests/script/threadfixture.h"

namespace {

// Class 1's method table (segment 3): 0 absent, 1 answers this.seg * 1000 +
// this.index, 2 aborts, 3 waits, 4 is built-in kAnswer.
class RunnerTest : public ThreadTest {
public:
    void SetUp() override {
        ThreadTest::SetUp();
        // The offset is taken before the function is written, because the method table below
        // refers to it.
        uint16_t receiver = code.here();
        code.b(op::ENTER).w(0).b(op::PUSHWORD).b(1).w(8).push(1000).b(op::MUL);
        code.b(op::PUSHWORD).b(1).w(10).b(op::ADD).b(op::RETVAL);
        uint16_t aborts = code.here();
        code.b(op::ENTER).w(0).b(0);
        uint16_t waits = code.here();
        code.b(op::ENTER).w(0);
        call(kWakeUp).b(op::RET);
        // Entry 1 names segment 3, offset 0, which is where loadProgram puts the table.
        exports = {0, 3, 0};
        loadProgram({words({-1, 0xFFFF, 2, receiver, 2, aborts, 2, waits, -1, kAnswer})});
    }
};

struct MethodCase {
    int16_t type, index, method;
    uint8_t result;
    int16_t answer;  // word 14 afterwards
};

TEST_F(RunnerTest, ClassMethodsGiveTheirResultCodesAndAnswers) {
    const MethodCase cases[] = {
        {-1, 9, 0, kScriptNoMethod, 99},
        {-1, 9, 1, kScriptFinished, -991},
        {-3, 50, 1, kScriptFinished, -2999},  // a class is its own receiver
        {-2, 4, 2, kScriptAborted, 0},
        {-1, 9, 3, kScriptWaiting, 0},
        {-1, 9, 4, 0x55, 99},  // a built-in's low byte; it reads the block
    };
    for (const MethodCase& c : cases) {
        ScriptArgs args;
        // kAnswer sees this as thread variable 3: 0x1200 + 0x55 = 0x1255, of which the result code
        // keeps 0x55.
        args.word[3] = 0x55;
        args.word[14] = 99;
        EXPECT_EQ(runClassMethod(1, c.type, c.index, c.method, args), c.result) << c.method;
        EXPECT_EQ(args.word[14], c.answer) << c.method;
        EXPECT_EQ(currentThread, nullptr);
    }
    EXPECT_EQ(activeCount(), 1);  // only the waiting one stays
}

TEST_F(RunnerTest, ObjectsRunTheirOwnClassAndAClassOfZeroIsFatal) {
    std::array<GameObject, 4> objects{};
    GameObject* savedList = objectList;
    int16_t savedCount = objectCount;
    objectList = objects.data();
    objectCount = 4;
    objects[2].script = 1;
    ScriptArgs args;
    EXPECT_EQ(runObjectMethod(2, 1, args), kScriptFinished);
    // The object is passed as the receiver (-1, 2), so the method answers -1 * 1000 + 2.
    EXPECT_EQ(args.word[14], -998);
    EXPECT_THROW(runObjectMethod(3, 1, args), EngineError);
    // The array ends with this test, so the global list must not go on pointing at it.
    objectList = savedList;
    objectCount = savedCount;
    EXPECT_NE(engineMessage().find("entry > 0"), std::string::npos);
}

}  // namespace
