// The speech built-ins on a new game of the demo world: a line built from
// pairs of voice sample and string, left pending and added to, formatted
// text, the thread that waits for the response, the speech list's count.
#include <gtest/gtest.h>

#include "media/speech/speech.h"
#include "script/threads.h"
#include "tests/script/builtins/builtinfixture.h"

namespace {

using SpeechBuiltinTest = BuiltinTest;

TEST_F(SpeechBuiltinTest, SayBuildsALineFromPairsAndStartsIt) {
    // Flag 1 leaves the line pending; flags 2 and 8 ask for no gestures and
    // the interface lock.
    EXPECT_EQ(member<scriptObjSay>(kVillager, {1 | 2 | 8, 1, kTraveller, 0, kTraveller}), 0);
    SpeechTask* line = speechList.findSpeech(kVillager);
    ASSERT_NE(line, nullptr);
    EXPECT_STREQ(line->text, "TRVTRV");
    EXPECT_EQ(line->sampleCount, 1);
    EXPECT_EQ(line->speechFlags, kSpeakNoAnimate | kSpeakLock);
    EXPECT_EQ(global<scriptSpeechListQuery>({}), 0);

    EXPECT_EQ(member<scriptObjSayFormatted>(kVillager, {kHello, 7, 255}), 1);
    EXPECT_STREQ(line->text, "TRVTRVhello 7 and ff%");
    // A sample number beyond four digits adds no sample; an odd last word
    // is no pair.
    EXPECT_EQ(member<scriptObjSay>(kVillager, {0, 10000, kTraveller, 3}), 0);
    EXPECT_EQ(line->sampleCount, 1);
    EXPECT_EQ(speechList.findSpeech(kVillager), nullptr);
    EXPECT_EQ(speechList.current(), line);
    EXPECT_EQ(line->thread, -1);
    EXPECT_EQ(global<scriptSpeechListQuery>({}), 1);
    // No line being built: the formatted text goes nowhere.
    EXPECT_EQ(member<scriptObjSayFormatted>(kVillager, {kHello, 7}), 0);
}

TEST_F(SpeechBuiltinTest, ADeadActorSaysNothing) {
    actor(kVillager)->effStats.vitality = 0;
    EXPECT_EQ(member<scriptObjSay>(kVillager, {0, 0, kTraveller}), 0);
    EXPECT_EQ(member<scriptObjSayFormatted>(kVillager, {kHello}), 0);
    EXPECT_EQ(speechList.activeCount(), 0);
    EXPECT_EQ(speechList.findSpeech(kVillager), nullptr);
}

// Flag 4: the thread sleeps, its id in the line, and the line's end hands
// it the response; a line that was never current hands it 0.
TEST_F(SpeechBuiltinTest, AWaitingThreadReceivesTheResponse) {
    run(pushWords({4, 0, kTraveller}) + "    mcall 3, " +
            std::to_string(kMemberMethodBase + numberOf<scriptObjSay>(objectCFuncs)) +
            ", ref[-1, " + std::to_string(kVillager) + "]\n",
        kScriptWaiting);
    SpeechTask* line = speechList.current();
    ASSERT_NE(line, nullptr);
    ASSERT_GE(line->thread, 0);
    Thread* thread = threadAddress(line->thread);
    EXPECT_TRUE(thread->flags & kThreadWaiting);
    line->response = 2;
    endSpeech(line);
    EXPECT_EQ(thread->returnValue, 2);
    EXPECT_FALSE(thread->flags & kThreadWaiting);
    EXPECT_EQ(speechList.activeCount(), 0);
}

}  // namespace
