/*
 * Joins the voice codec to the audio system's decoder chain. Target and Source wrap the audio
 * buffers and the next decoder in the codec's two interfaces, passing most calls straight on.
 * openVoice, readVoice and closeVoice build these wrappers on the stack for a single call, so the
 * codec must not hold on to them between calls. Compressed bytes go from the next decoder into the
 * work buffer, and samples from the codec into the target.
 */
#include "media/voice/voicechain.h"

#include "media/audio/sounddesc.h"
#include "media/voice/voicecodec.h"

namespace {

// The buffer the samples go to, as the codec sees it.
class Target final : public VoiceTarget {
public:
    explicit Target(AudioDataBuffer& buffer) : buffer_(buffer) {}
    bool busy() override { return buffer_.busy(); }
    int32_t room() override { return buffer_.room; }
    uint8_t* putPos() override { return buffer_.putPos; }
    void written(int32_t count) override { buffer_.written(count); }
    void submit() override { buffer_.submit(); }

private:
    AudioDataBuffer& buffer_;
};

// The work buffer and the decoder behind it, as the codec sees them.
class Source final : public VoiceSource {
public:
    Source(AudioWorkBuffer& work, AudioDecoder& next, SoundDescriptor& descriptor)
        : work_(work), next_(next), descriptor_(descriptor) {}
    int32_t open() override {
        // The reset comes first, so that bytes left from an earlier stream are not taken for the
        // start of this one.
        work_.reset();
        return next_.open(work_, descriptor_);
    }
    int32_t pending() override { return work_.pending; }
    const uint8_t* getPos() override { return work_.getPos; }
    void consumed(int32_t count) override { work_.consumed(count); }
    // Compacting can move the pending bytes, so a pointer taken from getPos before this call must
    // be fetched again. wanted only decides on the compacting and is not passed to the read, so
    // the caller has to check pending for what arrived.
    int32_t fill(int32_t wanted) override {
        // With nothing pending the positions start over, so the next bytes
        // follow on where the codec reads.
        if (work_.pending == 0 || work_.room < wanted)
            work_.compact(0);
        return next_.read(work_, descriptor_);
    }
    void close() override { next_.close(work_, descriptor_); }

private:
    AudioWorkBuffer& work_;
    AudioDecoder& next_;
    SoundDescriptor& descriptor_;
};

int32_t openVoice(AudioDataBuffer& target, AudioDecoder& next, SoundDescriptor& descriptor,
                  AudioWorkBuffer* work) {
    Target to(target);
    Source from(*work, next, descriptor);
    return voiceDecoderOpen(to, from);
}

int32_t readVoice(AudioDataBuffer& target, AudioDecoder& next, SoundDescriptor& descriptor,
                  AudioWorkBuffer* work) {
    Target to(target);
    Source from(*work, next, descriptor);
    return voiceDecoderRead(to, from);
}

int32_t closeVoice(AudioDataBuffer&, AudioDecoder& next, SoundDescriptor& descriptor,
                   AudioWorkBuffer* work) {
    Source from(*work, next, descriptor);
    return voiceDecoderClose(from);
}

}  // namespace

std::unique_ptr<AudioDecoder> newVoiceCodecDecoder() {
    // The order is read, open, close. The three functions have the same signature, so a swap would
    // still compile.
    return std::make_unique<AudioDecoder>(readVoice, openVoice, closeVoice, kVoiceWorkBufferSize);
}
