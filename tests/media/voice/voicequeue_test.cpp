// The voice queue on its own: what it takes, what it finds, how it moves on.
#include "media/voice/voicequeue.h"

#include "media/audio/audio.h"
#include "tests/media/audio_fixture.h"

namespace {

constexpr RES_ID kA = MAKE_ID('A', '0', '0', '1');
constexpr RES_ID kB = MAKE_ID('A', '0', '0', '2');
constexpr RES_ID kC = MAKE_ID('A', '0', '0', '3');

class VoiceQueueTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        makeAudio(nullptr);
        queue = std::make_unique<VoiceQueue>();
    }
    // Its descriptors live in the heap that goes with the fixture.
    void TearDown() override {
        queue.reset();
        AudioTest::TearDown();
    }
    bool add(std::initializer_list<RES_ID> ids) {
        std::vector<RES_ID> list(ids);
        list.push_back(0);
        return queue->add(newSoundDescriptor(list.data(), kHere), nullptr);
    }
    std::unique_ptr<VoiceQueue> queue;
};

TEST_F(VoiceQueueTest, ARequestWithoutIdsLeavesTheQueueUnchanged) {
    EXPECT_FALSE(add({}));
    EXPECT_EQ(queue->count(), 0);
    EXPECT_EQ(queue->current(), nullptr);
}

TEST_F(VoiceQueueTest, IdsComeInTurnAndPoppingTheLastRequestEmptiesTheQueue) {
    ASSERT_TRUE(add({kA, kB, kC}));
    EXPECT_EQ(queue->remainingIds(), 4);
    for (RES_ID id : {kA, kB, kC}) {
        EXPECT_EQ(queue->currentId(), id);
        EXPECT_EQ(queue->current()->currentId, id);
        queue->nextId();
    }
    EXPECT_EQ(queue->current(), nullptr);
    EXPECT_EQ(queue->count(), 1);
    EXPECT_EQ(queue->popDescriptor(), nullptr);
    EXPECT_EQ(queue->count(), 0);
    EXPECT_EQ(queue->currentId(), 0u);
}

TEST_F(VoiceQueueTest, ContainsFindsThePlayingIdAndTheFirstIdsOfWaitingRequests) {
    add({kA, kB});
    add({kC, kB});
    queue->nextId();
    EXPECT_TRUE(queue->contains(kB));  // playing now
    EXPECT_TRUE(queue->contains(kA));  // the first id of the first request
    EXPECT_TRUE(queue->contains(kC));
    queue->popDescriptor();
    EXPECT_FALSE(queue->contains(kB));  // a later id of a waiting list
}

TEST_F(VoiceQueueTest, NothingIsQueuedWhileTheVoiceIsNotAllowed) {
    audio->voiceVolume = 100;
    audio->digitalMasterVolume = 100;
    audio->voiceOn = 0;
    EXPECT_FALSE(add({kA}));
    audio->voiceOn = 1;
    audio->silenced = 1;
    EXPECT_FALSE(add({kA}));
}

}  // namespace
