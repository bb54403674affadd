// The voice channel's double buffer: while one half plays, the other is
// filled; the library says which half it wants next, polled from the main
// loop.
#include "media/audio/audio.h"
#include "media/audio/audiobuf.h"

// The second half is allocated only when the base class obtained a sample, so data[1] may be null
// and the destructor tests it.
AudioDoubleBuffer::AudioDoubleBuffer(int32_t size, AudioInterface& owner, int16_t channel)
    : AudioSampleBuffer(size, owner, channel, kVoiceChannel), audio(owner) {
    if (sample)
        data[1] = allocateAudioData(size, "audio double buffer");
}

AudioDoubleBuffer::~AudioDoubleBuffer() {
    if (data[1])
        freeAudioData(data[1]);
}

void AudioDoubleBuffer::reset() {
    AIL_init_sample(sample);
    configured = 0;
    loadedBytes = 0;
}

// Does nothing until reset or finish clears the flag: setting up again would initialise a sample
// that may still be playing.
void AudioDoubleBuffer::configure(SoundDescriptor& descriptor) {
    if (configured)
        return;
    configureSample(descriptor);
    loadedBytes = 0;
    configured = 1;
}

// True while the library wants neither half. Once it wants one, a buffer left waiting by
// selectPart is pointed at that half before the caller writes.
bool AudioDoubleBuffer::busy() {
    if (readyPart() == -1)
        return true;
    if (waiting)
        selectPart(readyPart_);
    return false;
}

// A half is handed over only when it is full. load forgets the cached half, so the selectPart
// after it asks the library anew.
void AudioDoubleBuffer::written(int32_t count) {
    advancePut(count);
    if (room == 0) {
        load(readyPart());
        selectPart(static_cast<int16_t>(fillPart ^ 1));
    }
}

// Hands over a half that is only partly filled. With nothing pending the load still happens, with
// a length of 0, and no new half is selected.
void AudioDoubleBuffer::submit() {
    if (pending) {
        load(readyPart());
        selectPart(static_cast<int16_t>(fillPart ^ 1));
    } else {
        load(readyPart());
    }
}

void AudioDoubleBuffer::drain() {
    consumeAll();
    finish();
    loadedBytes = 0;
}

void AudioDoubleBuffer::finish() {
    if (readyPart() == -1) {
        if (status() != kAilStopped)
            AIL_end_sample(sample);
    } else if (pending) {
        AIL_load_sample_buffer(sample, static_cast<uint32_t>(readyPart_), getPos,
                               static_cast<uint32_t>(pending));
        readyPart_ = -1;
    }
    AIL_end_sample(sample);
    configured = 0;
    // The channel is given back last, after the sample has ended.
    audio.freeChannel(channelNumber);
}

// The library is asked only while the cached answer is -1; a half it has named stays the answer
// until load or finish uses it up.
int16_t AudioDoubleBuffer::readyPart() {
    if (readyPart_ == -1)
        readyPart_ = static_cast<int16_t>(AIL_sample_buffer_ready(sample));
    return readyPart_;
}

void AudioDoubleBuffer::load(int16_t part) {
    if (part < 0)
        return;
    // Measured from the start of the half, so bytes already consumed count too: getPos 100 bytes
    // in with 400 pending gives 500.
    loadedBytes = static_cast<int32_t>(getPos + pending - data[part]);
    AIL_load_sample_buffer(sample, static_cast<uint32_t>(part), getPos,
                           static_cast<uint32_t>(pending));
    consumeAll();
    readyPart_ = -1;
}

// The argument is not used: the half is always the one the library wants.
void AudioDoubleBuffer::selectPart(int16_t) {
    fillPart = readyPart();
    pending = 0;
    // The library wants neither half yet. No room means nothing can be written, and the waiting
    // flag makes busy try again later.
    if (fillPart == -1) {
        room = 0;
        waiting = 1;
        putPos = getPos = data[0];
        return;
    }
    room = capacity;
    waiting = 0;
    putPos = getPos = data[fillPart];
}
