// The single buffer of sounds and loops: the whole resource in part 0,
// started in one piece, kept so that the sound can play again from memory.
#include "media/audio/audio.h"
#include "media/audio/audiobuf.h"

AudioSingleBuffer::AudioSingleBuffer(int32_t size, AudioInterface& audio, int16_t channel)
    : AudioSampleBuffer(size, audio, channel, kSoundChannels) {}

void AudioSingleBuffer::reset() {
    AIL_init_sample(sample);
    configured = 0;
}

// Sets the sample up on every call, with no test of the configured flag, unlike the double buffer.
void AudioSingleBuffer::configure(SoundDescriptor& descriptor) {
    configureSample(descriptor);
    configured = 1;
}

bool AudioSingleBuffer::busy() {
    if (waiting)
        selectPart(0);
    return false;
}

// A buffer filled to the last byte starts playing from here; submit starts a sound that ended with
// room to spare.
void AudioSingleBuffer::written(int32_t count) {
    loadedBytes = pending;
    advancePut(count);
    if (room == 0)
        load(0);
}

void AudioSingleBuffer::consumed(int32_t count) {
    loadedBytes = pending;
    advanceGet(count);
}

void AudioSingleBuffer::submit() {
    if (pending)
        load(0);
}

void AudioSingleBuffer::drain() {
    // Playing stops before the data it reads from is given up.
    AIL_end_sample(sample);
    consumeAll();
    finish();
}

// Starts all pending bytes as one piece. The address and loop count must be set before the start,
// and the data is consumed only after the library has its address and length.
void AudioSingleBuffer::load(int16_t) {
    AIL_set_sample_address(sample, getPos, static_cast<uint32_t>(pending));
    AIL_set_sample_loop_count(sample, loopCount);
    AIL_start_sample(sample);
    consumeAll();
}

void AudioSingleBuffer::selectPart(int16_t) {
    fillPart = 0;
    waiting = 0;
    emptyOnto(0);
}

// Starts from data[0] rather than getPos, because load has already consumed the bytes. No decoder
// runs, so the sound must still lie in part 0 with loadedBytes giving its length.
void AudioSingleBuffer::replay() {
    AIL_set_sample_address(sample, data[0], static_cast<uint32_t>(loadedBytes));
    AIL_set_sample_loop_count(sample, loopCount);
    AIL_start_sample(sample);
}
