// What the voice's and the sounds' buffers share: the library's sample they
// play through.
#include "media/audio/audio.h"
#include "media/audio/audiobuf.h"
#include "media/audio/audioerr.h"
#include "media/audio/sounddesc.h"

// When the group's channels are not allowed, the constructor returns without a handle;
// AudioDoubleBuffer tests for that before allocating its second half.
AudioSampleBuffer::AudioSampleBuffer(int32_t size, AudioInterface& audio, int16_t channel,
                                     int16_t group)
    : AudioDataBuffer(size), channelNumber(channel) {
    if (!audio.channelsAllowed(group))
        return;
    sample = AIL_allocate_sample_handle(audio.digitalDriver);
    if (!sample)
        throw AudioError("Unable to allocate audio handle", &audio);
    AIL_init_sample(sample);
}

AudioSampleBuffer::~AudioSampleBuffer() {
    AIL_release_sample_handle(sample);
}

// The comparison and the change are made under one lock, and a volume that already matches is not
// set again.
void AudioSampleBuffer::setVolume(int8_t volume) {
    AIL_lock();
    if (AIL_sample_volume(sample) != volume)
        AIL_set_sample_volume(sample, volume);
    AIL_unlock();
}

// The init puts the sample back to its defaults, so type, rate and volume must follow it. The
// volume is the effective one, which lets a positioned sound's place count.
void AudioSampleBuffer::configureSample(SoundDescriptor& descriptor) {
    AIL_init_sample(sample);
    AIL_set_sample_type(sample, sampleType(descriptor), sampleFlags(descriptor));
    AIL_set_sample_playback_rate(sample, descriptor.playbackRate);
    AIL_set_sample_volume(sample, descriptor.effectiveVolume());
    selectPart(readyPart());
}
