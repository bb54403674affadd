// The buffers' bookkeeping: parts, room and pending data, streaming halves,
// replay and the work buffers of decoder sets.
#include "media/audio/audiobuf.h"

#include <cstring>

#include "media/audio/audio.h"
#include "media/audio/audiodec.h"
#include "tests/media/audio_fixture.h"

namespace {

class AudioBufferTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        makeAudio(nullptr);
    }
    // Fills what room the buffer has, as a reader would.
    static void fill(AudioDataBuffer& buffer, int32_t count) {
        std::memset(buffer.putPos, 0x11, static_cast<size_t>(count));
        buffer.written(count);
    }
};

TEST_F(AudioBufferTest, ConsumingAllOfAFullBufferEmptiesItOntoItsFirstPart) {
    AudioWorkBuffer buffer(64, -1);
    fill(buffer, 40);
    buffer.consumed(10);
    EXPECT_EQ(buffer.pending, 30);
    EXPECT_EQ(buffer.getPos, buffer.data[0] + 10);
    fill(buffer, 24);
    EXPECT_EQ(buffer.room, 0);
    buffer.consumed(buffer.pending);
    EXPECT_EQ(buffer.pending, 0);
    EXPECT_EQ(buffer.room, 64);
    EXPECT_EQ(buffer.putPos, buffer.data[0]);
    EXPECT_EQ(buffer.getPos, buffer.data[0]);
}

// Only a buffer with neither pending data nor room left is emptied as it is
// consumed: one read dry with room to spare keeps its place.
TEST_F(AudioBufferTest, ABufferIsEmptiedOnlyWhenConsumedWithNoRoomLeft) {
    AudioDataBuffer plain(64);
    AudioWorkBuffer work(64, -1);
    for (AudioDataBuffer* buffer :
         {static_cast<AudioDataBuffer*>(&plain), static_cast<AudioDataBuffer*>(&work)}) {
        fill(*buffer, 40);
        buffer->consumed(40);
        EXPECT_EQ(buffer->pending, 0);
        EXPECT_EQ(buffer->room, 24);
        EXPECT_EQ(buffer->putPos, buffer->data[0] + 40);
        fill(*buffer, 24);
        buffer->consumed(23);
        EXPECT_EQ(buffer->room, 0);
        buffer->consumed(1);
        EXPECT_EQ(buffer->room, 64);
        EXPECT_EQ(buffer->putPos, buffer->data[0]);
        EXPECT_EQ(buffer->getPos, buffer->data[0]);
    }
}

TEST_F(AudioBufferTest, CompactingMovesWhatIsPendingToTheFrontAndGivesBackTheRoom) {
    AudioWorkBuffer buffer(64, -1);
    for (int i = 0; i < 48; ++i)
        buffer.putPos[i] = static_cast<uint8_t>(i);
    buffer.written(48);
    buffer.consumed(40);
    buffer.compact(0);
    EXPECT_EQ(buffer.room, 56);
    EXPECT_EQ(buffer.getPos, buffer.data[0]);
    EXPECT_EQ(buffer.putPos, buffer.data[0] + 8);
    EXPECT_EQ(buffer.data[0][0], 40);
    EXPECT_EQ(buffer.data[0][7], 47);
}

TEST_F(AudioBufferTest, ADoubleBufferWithNoHalfReadyIsBusyAndLosesNothing) {
    AudioDoubleBuffer buffer(100, *audio, 0);
    PositionedSoundDescriptor voice(MAKE_ID('A', '0', '0', '1'), kHere);
    buffer.configure(voice);
    ASSERT_FALSE(buffer.busy());
    fill(buffer, 100);  // half 0 goes to the library and plays
    ASSERT_FALSE(buffer.busy());
    fill(buffer, 100);  // so does half 1; neither is free now
    EXPECT_TRUE(buffer.busy());
    EXPECT_EQ(buffer.room, 0);
    EXPECT_EQ(buffer.waiting, 1);
    EXPECT_EQ(buffer.loadedBytes, 100);
    buffer.submit();  // no half to hand anything to: nothing changes
    EXPECT_TRUE(buffer.busy());
    EXPECT_EQ(buffer.loadedBytes, 100);
    EXPECT_EQ(buffer.waiting, 1);
    passes(1);  // the first half is played out (315 frames, 630 bytes)
    EXPECT_FALSE(buffer.busy());
    EXPECT_EQ(buffer.room, 100);
    EXPECT_EQ(buffer.fillPart, 0);
}

TEST_F(AudioBufferTest, AReplayUsesTheLengthHandedOverLast) {
    AudioSingleBuffer buffer(4000, *audio, 4);
    PositionedSoundDescriptor sound(MAKE_ID('C', 'B', 'T', 1), kHere);
    buffer.configure(sound);
    const std::vector<uint8_t> bytes = tone(600, 1000);
    std::memcpy(buffer.putPos, bytes.data(), bytes.size());
    buffer.written(static_cast<int32_t>(bytes.size()));
    buffer.submit();
    EXPECT_EQ(buffer.pending, 0);
    EXPECT_EQ(buffer.loadedBytes, 1200);
    passes(3);
    ASSERT_EQ(buffer.status(), kAilDone);
    buffer.replay();
    EXPECT_EQ(buffer.status(), kAilPlaying);
    passes(1);
    EXPECT_GT(peakOfLastPasses(1), 0);
    passes(2);
    EXPECT_EQ(buffer.status(), kAilDone);
}

// A decompressing decoder that only passes its work buffer on.
int32_t through(AudioDataBuffer&, AudioDecoder&, SoundDescriptor&, AudioWorkBuffer*) {
    return 0;
}
int32_t leaf(AudioDataBuffer&, SoundDescriptor&) {
    return 0;
}

int leafReads = 0;
int32_t countedLeaf(AudioDataBuffer&, SoundDescriptor&) {
    ++leafReads;
    return 1;
}

// A set reads nothing into a busy target: its read answers 0x20 and leaves
// the decoders uncalled until a half is free again.
TEST_F(AudioBufferTest, ASetReadsIntoABusyTargetOnlyOnceItIsFree) {
    AudioDecoderSet set;
    set.add(std::make_unique<AudioDecoder>(countedLeaf, leaf, leaf));
    AudioDoubleBuffer buffer(100, *audio, 0);
    PositionedSoundDescriptor voice(MAKE_ID('A', '0', '0', '1'), kHere);
    buffer.configure(voice);
    fill(buffer, 100);
    fill(buffer, 100);  // both halves play: neither is free
    ASSERT_TRUE(buffer.busy());
    leafReads = 0;
    EXPECT_EQ(set.read(buffer, voice), 0x20);
    EXPECT_EQ(leafReads, 0);
    passes(1);
    EXPECT_EQ(set.read(buffer, voice), 1);
    EXPECT_EQ(leafReads, 1);
}

TEST_F(AudioBufferTest, FlushingASetEmptiesTheWorkBuffersOfItsChain) {
    AudioDecoderSet set;
    set.add(std::make_unique<AudioDecoder>(leaf, leaf, leaf));
    set.add(std::make_unique<AudioDecoder>(through, through, through, 256));
    ASSERT_EQ(set.first->kind, AudioDecoder::kDecoding);
    ASSERT_EQ(set.first->next->kind, AudioDecoder::kReader);
    AudioWorkBuffer& work = *set.first->workBuffer;
    set.flush();  // an empty work buffer is only reset
    EXPECT_EQ(work.room, 256);
    fill(work, 100);
    work.consumed(30);
    set.flush();
    EXPECT_EQ(work.pending, 0);
    EXPECT_EQ(work.room, 256);
    EXPECT_EQ(work.getPos, work.data[0]);
}

}  // namespace
