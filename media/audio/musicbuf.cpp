// The music buffer: a whole XMIDI sequence, handed to the library's sequence
// and started with its loop count.
#include "media/audio/audio.h"
#include "media/audio/audiobuf.h"
#include "media/audio/audioerr.h"

// No handle is allocated when the music channels are not allowed. If the allocation throws, this
// class's destructor does not run, so there is no handle to release.
AudioMusicBuffer::AudioMusicBuffer(int32_t size, AudioInterface& audio, int16_t channel)
    : AudioDataBuffer(size), channelNumber(channel) {
    if (!audio.channelsAllowed(kMusicChannels))
        return;
    sequence = AIL_allocate_sequence_handle(audio.midiDriver);
    if (!sequence)
        throw AudioError("Unable to allocate music handle", &audio);
}

AudioMusicBuffer::~AudioMusicBuffer() {
    AIL_release_sequence_handle(sequence);
}

void AudioMusicBuffer::reset() {
    AIL_end_sequence(sequence);
    started = 0;
    selectPart(0);
}

// Never reports busy: the sequence is handed over whole, so there is no other half to wait for.
bool AudioMusicBuffer::busy() {
    if (waiting)
        selectPart(0);
    return false;
}

void AudioMusicBuffer::drain() {
    consumeAll();
    finish();
}

void AudioMusicBuffer::finish() {
    AIL_end_sequence(sequence);
    started = 0;
}

// An unchanged volume is left alone; a changed one is set as a fade of 0 milliseconds, which takes
// effect at once.
void AudioMusicBuffer::setVolume(int8_t volume) {
    if (started && AIL_sequence_volume(sequence) != volume)
        fadeVolume(volume, 0);
}

void AudioMusicBuffer::fadeVolume(int8_t volume, int32_t milliseconds) {
    if (!started)
        return;
    AIL_lock();
    AIL_set_sequence_volume(sequence, volume, milliseconds);
    AIL_unlock();
}

// A result of 0 or less throws before started is set, so the volume calls go on ignoring the
// sequence. The loop count is set between init and start, and the data is consumed last because
// init reads getPos and pending.
void AudioMusicBuffer::load(int16_t) {
    if (AIL_init_sequence(sequence, getPos, static_cast<uint32_t>(pending), 0) <= 0)
        throw AudioError(AIL_last_error());
    started = 1;
    AIL_set_sequence_loop_count(sequence, loopCount);
    AIL_start_sequence(sequence);
    consumeAll();
}

// There is only part 0, whatever is asked for. Clearing started makes volume changes do nothing
// until the next load.
void AudioMusicBuffer::selectPart(int16_t) {
    started = 0;
    waiting = 0;
    emptyOnto(0);
}
