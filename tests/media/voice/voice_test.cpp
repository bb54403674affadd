// The voice service: requests of several ids played in order on channel 0,
// one after the other, stopped, silenced and retried.
#include "media/audio/audio.h"
#include "media/voice/voicequeue.h"
#include "tests/media/audio_fixture.h"

namespace {

// Letter and digit fill the outer places around two fixed zeros, so word('C', '1') is the C001
// that the error message below names.
RES_ID word(char letter, char digit) {
    return MAKE_ID(letter, '0', '0', digit);
}

class VoiceTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        makeAudio();
        // Registers A001 to A003 and B001 to B003 only; the retry test relies on no id with the
        // letter C being there.
        for (char letter : {'A', 'B'})
            for (char digit : {'1', '2', '3'})
                memorysounds::add(word(letter, digit), tone(3000, 1000));
    }
    // Serves the voice until nothing is left of it.
    void playOut() {
        // The bound of 1000 passes makes a voice that never ends fail the assertion below instead
        // of hanging the test.
        for (int i = 0; i < 1000 && audio->voiceActive(); ++i)
            passes(1);
        // A fatal failure here returns from this helper only; the calling test still runs its
        // remaining checks.
        ASSERT_FALSE(audio->voiceActive());
    }
};

TEST_F(VoiceTest, ARequestPlaysItsIdsInOrderAndThenTheNextRequestStarts) {
    // The closing 0 ends the list and is not an id to play.
    const RES_ID first[] = {word('A', '1'), word('A', '2'), word('A', '3'), 0};
    audio->playVoiceList(first, streamSet.get(), kHere);
    audio->playVoice(word('B', '1'), streamSet.get(), kHere);
    // Checked before any pass has run: the request alone sets the state.
    EXPECT_EQ(audio->voiceState, 1);
    playOut();
    EXPECT_EQ(memorysounds::opened(), (std::vector<RES_ID>{word('A', '1'), word('A', '2'),
                                                           word('A', '3'), word('B', '1')}));
    EXPECT_EQ(audio->voiceState, 0);
    EXPECT_FALSE(audio->isVoicePlaying());
}

TEST_F(VoiceTest, StoppingTheVoiceStartsTheNextRequestOrEndsTheService) {
    const RES_ID first[] = {word('A', '1'), word('A', '2'), 0};
    audio->playVoiceList(first, streamSet.get(), kHere);
    audio->playVoice(word('B', '1'), streamSet.get(), kHere);
    passes(2);
    audio->stopVoice();
    // The stop drops the rest of the first request, so A002 is passed over, and B001 is current
    // before another pass is served.
    EXPECT_EQ(audio->voiceQueue->currentId(), word('B', '1'));
    passes(2);
    audio->stopVoice();
    EXPECT_EQ(audio->voiceState, 0);
    // The state is 0 right after the stop, while the service is checked for its end only after one
    // more pass.
    passes(1);
    EXPECT_FALSE(audio->voiceActive());
    EXPECT_EQ(memorysounds::opened(), (std::vector<RES_ID>{word('A', '1'), word('B', '1')}));
}

TEST_F(VoiceTest, AVoiceVolumeOfNothingStopsTheVoice) {
    audio->playVoice(word('A', '1'), streamSet.get(), kHere);
    passes(2);
    ASSERT_TRUE(audio->isVoicePlaying());
    audio->setVolume(kVoiceChannel, false, 0);
    // No pass comes between the volume change and these checks, so the voice must stop within the
    // call itself.
    EXPECT_FALSE(audio->isVoicePlaying());
    EXPECT_EQ(audio->voiceState, 0);
}

TEST_F(VoiceTest, AVoiceThatCannotBeOpenedStaysCurrentAndIsTriedAgain) {
    const RES_ID missing = word('C', '1');
    audio->playVoice(missing, streamSet.get(), kHere);
    passes(3);
    EXPECT_STREQ(audio->message, "Bad audio res C001");
    EXPECT_EQ(audio->voiceQueue->currentId(), missing);
    memorysounds::add(missing, tone(1000, 1000));
    playOut();
    // The id is listed once although earlier tries failed: only the successful opening counts.
    EXPECT_EQ(memorysounds::opened(), (std::vector<RES_ID>{missing}));
}

TEST_F(VoiceTest, AQueuedRequestIsFoundByItsFirstIdAndThePlayingOneByItsCurrentId) {
    const RES_ID first[] = {word('A', '1'), word('A', '2'), 0};
    const RES_ID second[] = {word('B', '1'), word('B', '2'), 0};
    audio->playVoiceList(first, streamSet.get(), kHere);
    audio->playVoiceList(second, streamSet.get(), kHere);
    EXPECT_TRUE(audio->isVoiceQueued(word('A', '1')));
    EXPECT_TRUE(audio->isVoiceQueued(word('B', '1')));
    EXPECT_FALSE(audio->isVoiceQueued(word('B', '2')));
    // Serves passes just until the first request moves on from A001, with a bound in case it never
    // does.
    for (int i = 0; i < 200 && audio->voiceQueue->currentId() == word('A', '1'); ++i)
        passes(1);
    EXPECT_TRUE(audio->isVoiceQueued(word('A', '2')));
    EXPECT_TRUE(audio->isVoiceQueued(word('A', '1')));  // still the request's first id
}

}  // namespace
