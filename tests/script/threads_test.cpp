/*
 * Checks how script threads start, wait, run in slices, end and are deleted. Each test assembles
 * byte code, where the n-th function() becomes entry n, and loads it before runScript starts an
 * entry. A script that waits leaves its thread active, and runThreads takes it on once a wake-up,
 * a result or the clock releases it. An ended thread stays in the active count until a later pass
 * deletes it.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/errors/errors.h"
#include "tests/script/threadfixture.h"

namespace {

TEST_F(ThreadTest, ThirtyTwoThreadsFillTheTableAndAFreedNodeIsTakenLast) {
    function();
    call(kWakeUp).b(op::RET);  // entry 1
    loadProgram();
    for (int i = 0; i < kThreadCount; ++i) {
        ScriptArgs args;
        ASSERT_EQ(runScript(1, args), kScriptWaiting) << i;
        EXPECT_EQ(threadID(lastActive()), i);
    }
    EXPECT_EQ(newThread(), nullptr);
    ScriptArgs args;
    EXPECT_THROW(runScript(1, args), EngineError);
    EXPECT_NE(engineMessage().find("No script thread is free"), std::string::npos);
    EXPECT_EQ(currentThread, nullptr);

    wakeThread(5);
    runThreads();  // thread 5 ends
    runThreads();  // and is deleted
    EXPECT_EQ(activeCount(), kThreadCount - 1);
    // Node 5 is the one free node, so this run has to get id 5.
    ASSERT_EQ(runScript(1, args), kScriptWaiting);
    EXPECT_EQ(threadID(lastActive()), 5);
    // Id -1 passes without an error, whereas 32, the first id past the table, fails the bounds
    // check.
    wakeThread(-1);
    EXPECT_THROW(wakeThread(32), EngineError);
    EXPECT_NE(engineMessage().find("id >= 0 && id < elementsof( array )"), std::string::npos);
}

TEST_F(ThreadTest, ADelayOfNTicksEndsWhenMoreThanNHavePassed) {
    function();
    call(kDelay, {5}).push(7).b(op::RETVAL);
    loadProgram();
    tick(100);
    ScriptArgs args;
    ASSERT_EQ(runScript(1, args), kScriptWaiting);
    Thread* thread = firstActiveThread();
    EXPECT_NE(thread->flags & kThreadBusy, 0);
    // After 5 ticks the delay of 5 still holds; the sixth ends it.
    tick(5);
    runThreads();
    EXPECT_NE(thread->flags & kThreadWaiting, 0);
    tick(1);
    runThreads();
    EXPECT_NE(thread->flags & kThreadFinished, 0);
    EXPECT_EQ(thread->returnValue, 7);
    runThreads();
    EXPECT_EQ(firstActiveThread(), nullptr);
}

TEST_F(ThreadTest, AResultReplacesTheBuiltinsPushedAnswerAndWakesTheThread) {
    function();
    call(kWakeUp, {}, true).b(op::RETVAL);  // entry 1: with a result
    function();
    call(kWakeUp).push(3).b(op::RETVAL);  // entry 2: without
    loadProgram();
    ScriptArgs args;
    ASSERT_EQ(runScript(1, args), kScriptWaiting);
    Thread* expecting = lastActive();
    ASSERT_EQ(runScript(2, args), kScriptWaiting);
    Thread* notExpecting = lastActive();

    // Both threads wake, but the second was called without a result expected, so it drops the 42
    // and returns its own 3.
    deliverThreadResult(threadID(expecting), 42);
    deliverThreadResult(threadID(notExpecting), 42);
    EXPECT_EQ(notExpecting->flags & (kThreadWaiting | kThreadResultExpected), 0);
    runThreads();  // the first ends the pass
    runThreads();
    EXPECT_EQ(expecting->returnValue, 42);
    EXPECT_EQ(notExpecting->returnValue, 3);
}

TEST_F(ThreadTest, AThreadThatEndsStopsThePassAndIsDeletedInTheNext) {
    function();
    call(kWakeUp).b(op::RET);  // entry 1
    function();
    call(kWakeUp).b(op::CCALLV).b(0).w(kCounter).b(op::RET);  // entry 2
    loadProgram();
    ScriptArgs args;
    runScript(1, args);
    runScript(2, args);
    wakeThread(0);
    wakeThread(1);
    // Thread 0 ends and stops the pass, so thread 1 has not counted its call yet although it is
    // awake. The next pass deletes thread 0 and runs thread 1 to its end.
    runThreads();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(activeCount(), 2);
    runThreads();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(activeCount(), 1);
    runThreads();
    EXPECT_EQ(activeCount(), 0);
}

TEST_F(ThreadTest, KeepRunningGivesSliceAfterSliceInOneFrame) {
    // After its wake-up the thread counts a loop of 20 rounds (60
    // instructions, four slices), then counts a call.
    function();
    call(kWakeUp).push(20).b(op::POPWORD).b(3).w(0);
    uint16_t loop = code.here();
    code.b(op::DEC).b(3).w(0).b(op::PUSHWORD).b(3).w(0).b(op::JNZ).w(loop);
    code.b(op::CCALLV).b(0).w(kCounter).b(op::RET);
    loadProgram();
    for (bool keep : {false, true}) {
        calls = 0;
        ScriptArgs args;
        ASSERT_EQ(runScript(1, args), kScriptWaiting);
        Thread* thread = lastActive();
        if (keep) {
            thread->flags |= kThreadKeepRunning;
        }
        wakeThread(threadID(thread));
        runThreads();
        // Without the flag a pass gives one slice, too short for the 60 loop instructions, so the
        // call is not reached yet.
        EXPECT_EQ(calls, keep ? 1 : 0) << keep;
        for (int i = 0; i < 5; ++i) {
            runThreads();
        }
        EXPECT_EQ(calls, 1) << keep;
        EXPECT_EQ(activeCount(), 0) << keep;
    }
}

// A run of 4 + 3n instructions: the loop counts a global down from n.
void countDown(ThreadTest& test, int16_t n) {
    // n must be at least 1, because the loop decrements before it tests.
    test.function().push(n).b(op::POPWORD).b(3).w(0);
    uint16_t loop = test.code.here();
    test.code.b(op::DEC).b(3).w(0).b(op::PUSHWORD).b(3).w(0).b(op::JNZ).w(loop).b(op::RET);
}

TEST_F(ThreadTest, ASynchronousRunTimesOutAtItsFourThousandthSlice) {
    // 4 + 3 * 21326 is 63982 instructions, which fit in 3999 slices of 16 (63984). One round more
    // makes 63985 and needs slice 4000, where the run is stopped.
    countDown(*this, 21326);  // ends in slice 3999
    countDown(*this, 21327);  // ends in slice 4000
    loadProgram();
    ScriptArgs args;
    EXPECT_EQ(runScript(1, args), kScriptFinished);
    EXPECT_THROW(runScript(2, args), EngineError);
    EXPECT_NE(engineMessage().find("Thread timed out!\n"), std::string::npos);
    EXPECT_EQ(currentThread, nullptr);
    EXPECT_EQ(activeCount(), 0);
}

TEST_F(ThreadTest, NestedRunsGiveTheirCallerItsThreadBack) {
    function();
    call(kNested, {2}, true).b(op::RETVAL);  // entry 1
    function().push(41).b(op::RETVAL);       // entry 2
    loadProgram();
    ScriptArgs args;
    EXPECT_EQ(runScript(1, args), kScriptFinished);
    // The inner entry returns 41, so 42 shows that the outer script carried on and gave its own
    // result.
    EXPECT_EQ(args.word[14], 42);
    EXPECT_EQ(activeCount(), 0);
}

}  // namespace
