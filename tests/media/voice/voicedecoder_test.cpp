// The decoder functions as the voice channel drives them: reads hand parts
// to the sound library one at a time, wait while the target is busy, and end
// the stream only once every sample is in the target.
#include <gtest/gtest.h>

#include <cmath>

#include "media/voice/voicestream.h"
#include "tests/media/handmade.h"
#include "tools/lib/sound/voiceencoder.h"
#include "tools/lib/sound/voicememory.h"

namespace {

// A target of one part at a time, like the voice channel's double buffer
// with a sound library that always has a half free: a full part, or one
// submitted, goes to the library.
class PartTarget : public VoiceTarget {
public:
    explicit PartTarget(int32_t capacity) : part_(static_cast<size_t>(capacity)) {}

    bool busy() override { return isBusy; }
    int32_t room() override { return static_cast<int32_t>(part_.size()) - used_; }
    uint8_t* putPos() override { return part_.data() + used_; }
    void written(int32_t count) override {
        used_ += count;
        if (room() == 0)
            submit();
    }
    void submit() override {
        if (used_ == 0)
            return;
        parts.emplace_back(part_.begin(), part_.begin() + used_);
        used_ = 0;
    }

    int32_t pending() const { return used_; }
    Bytes everything() const {
        Bytes all;
        for (const Bytes& part : parts)
            all = all + part;
        return all + Bytes(part_.begin(), part_.begin() + used_);
    }

    bool isBusy = false;
    std::vector<Bytes> parts;

private:
    Bytes part_;
    int32_t used_ = 0;
};

struct Speech {
    Bytes stream;
    Bytes samples;
};

// A stream of type 5 with the given channels, and the bytes it decodes to.
Speech speech(int32_t channels, int32_t frames, int32_t blockSize = 256) {
    VoicePcm pcm;
    pcm.channels = channels;
    Speech out;
    for (int32_t i = 0; i < frames; ++i)
        for (int32_t c = 0; c < channels; ++c) {
            const auto s = static_cast<int32_t>(6000 * std::sin(i * (0.03 + 0.01 * c)));
            pcm.samples.push_back(s);
            out.samples.push_back(static_cast<uint8_t>(s));
            out.samples.push_back(static_cast<uint8_t>(s >> 8));
        }
    VoiceEncoding encoding;
    encoding.blockSize = blockSize;
    out.stream = encodeVoice(pcm, encoding);
    return out;
}

constexpr int32_t kPart = 4096;
constexpr int kReadsAtMost = 10000;

// Reads until the stream ends; each read hands over at most one part.
int readToEnd(PartTarget& target, VoiceSource& source) {
    int reads = 0;
    for (int32_t status = 0; !(status & kVoiceStreamEnded) && reads < kReadsAtMost; ++reads) {
        const size_t before = target.parts.size();
        status = voiceDecoderRead(target, source);
        EXPECT_LE(target.parts.size(), before + 1);
        EXPECT_EQ((status & kVoicePartHandedOver) != 0, target.parts.size() > before);
    }
    return reads;
}

}  // namespace

// A stream smaller than the bit reader's buffer, a long mono one and a
// stereo one, fed in small pieces, come out whole; and so do frames of 8
// channels in blocks of 1, which leave parts of 4090 bytes a little room too
// small for the next frame.
TEST(VoiceDecoderTest, EveryStreamDecodesWhole) {
    struct Case {
        int32_t channels, frames, blockSize, part;
    } cases[] = {
        {1, 900, 256, kPart}, {1, 40000, 256, kPart}, {2, 20000, 256, kPart}, {8, 2000, 1, 4090}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channels * 100000 + c.frames);
        const Speech voice = speech(c.channels, c.frames, c.blockSize);
        VoiceMemorySource source(voice.stream, 100);
        PartTarget target(c.part);
        ASSERT_EQ(voiceDecoderOpen(target, source), 0);
        EXPECT_LT(readToEnd(target, source), kReadsAtMost);
        // The end leaves the last part for the caller to hand over.
        EXPECT_GT(target.pending(), 0);
        EXPECT_EQ(target.everything(), voice.samples);
        voiceDecoderClose(source);
    }
}

// A read runs 32 decoding steps at most, a block of one channel each: into
// a part too large to be handed over, a read in full flow adds 32 blocks of
// 256 samples of 2 bytes, one of each channel in turn.
TEST(VoiceDecoderTest, AReadDecodesThirtyTwoBlocksAtMost) {
    for (const int32_t channels : {1, 2}) {
        SCOPED_TRACE(channels);
        const Speech voice = speech(channels, 40000);
        VoiceMemorySource source(voice.stream);
        PartTarget target(1 << 20);
        voiceDecoderOpen(target, source);
        EXPECT_EQ(voiceDecoderRead(target, source), 0);  // the header first
        // Two reads, so that each channel's blocks come out whole.
        const int32_t before = target.pending();
        EXPECT_EQ(voiceDecoderRead(target, source), 0);
        EXPECT_EQ(voiceDecoderRead(target, source), 0);
        EXPECT_EQ(target.pending() - before, 2 * 32 * 256 * 2);
        EXPECT_TRUE(target.parts.empty());
        voiceDecoderClose(source);
    }
}

TEST(VoiceDecoderTest, BusyTargetWaitsAndLosesNothing) {
    const Speech voice = speech(1, 20000);
    VoiceMemorySource source(voice.stream);
    PartTarget target(kPart);
    voiceDecoderOpen(target, source);
    for (int i = 0; i < 3; ++i)
        voiceDecoderRead(target, source);
    target.isBusy = true;
    const Bytes before = target.everything();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(voiceDecoderRead(target, source), 0);
    EXPECT_EQ(target.everything(), before);
    target.isBusy = false;
    readToEnd(target, source);
    EXPECT_EQ(target.everything(), voice.samples);
    voiceDecoderClose(source);
}

namespace {

class RefusingSource : public VoiceMemorySource {
public:
    explicit RefusingSource(const Bytes& stream) : VoiceMemorySource(stream) {}
    int32_t open() override { return 225; }
    void close() override { closed = true; }
    bool closed = false;
};

}  // namespace

TEST(VoiceDecoderTest, OpenAndCloseGoThroughToTheSource) {
    const Bytes stream;
    RefusingSource source(stream);
    PartTarget target(kPart);
    EXPECT_EQ(voiceDecoderOpen(target, source), 225);
    EXPECT_NE(currentVoiceStream(), nullptr);
    voiceDecoderClose(source);
    EXPECT_TRUE(source.closed);
    EXPECT_EQ(currentVoiceStream(), nullptr);
    // A read with no stream open has nothing to give.
    EXPECT_EQ(voiceDecoderRead(target, source), kVoiceStreamEnded);
}
