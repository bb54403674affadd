// Playing music, sound effects and ambient loops: a channel claimed for the
// request, the resource read into its buffer through the decoder set, and
// the buffer started; and stopping them.
#include <memory>

#include "media/audio/audio.h"
#include "media/audio/audiobuf.h"
#include "media/audio/audiodec.h"
#include "media/audio/audioerr.h"

namespace {

// The two add up to 3, so 3 - channel gives the other one.
constexpr int kMusicChannelA = 1;
constexpr int kMusicChannelB = 2;

// The library ends a sample or sequence at once, so the wait of stopAll is
// short; it is bounded all the same, by a count of status polls, so that a
// channel this routine does not stop (a loop of a fixed count) cannot hang
// the game.
constexpr int kStopWaitPolls = 1000;

}  // namespace

// The cast is unchecked, so pass only a music channel. The result is null when that channel has no
// buffer.
AudioMusicBuffer* AudioInterface::musicBuffer(int channel) const {
    return static_cast<AudioMusicBuffer*>(channelBuffer[channel].get());
}

AudioSingleBuffer* AudioInterface::singleBuffer(int channel) const {
    return static_cast<AudioSingleBuffer*>(channelBuffer[channel].get());
}

// The kinds of claim differ in what makes a channel free. Music takes its two channels in turn
// without asking for their status, effects need a sample that is done, and the claims by channel
// index go by channelState as well as the status. A channel given out has been reset and
// configured for the descriptor.
int AudioInterface::claimChannel(SoundDescriptor& descriptor, int kind) {
    if (kind == kMusicClaim) {
        if (!musicOn)
            return kNoChannel;
        const int channel = nextMusicChannel;
        // The turn passes with the claim, so normally the current piece sits on the other channel
        // and plays on while the new one is read.
        nextMusicChannel = static_cast<int8_t>(3 - channel);
        AudioDataBuffer* buffer = channelBuffer[channel].get();
        if (!buffer)
            return kNoChannel;
        buffer->reset();
        buffer->configure(descriptor);
        return channel;
    }
    if (kind == kSoundClaim) {
        if (!soundOn)
            return kNoChannel;
        for (int channel = kFirstSoundChannel; channel < channelCount; ++channel) {
            AudioSingleBuffer* buffer = singleBuffer(channel);
            // A sound that a channel still holds is started again without reading the resource.
            // This search runs ahead of the one for a free channel, so that a repeat does not take
            // up a second buffer.
            if (buffer && channelSound[channel] && channelLastId[channel] == descriptor.currentId &&
                buffer->loadedBytes > 0) {
                buffer->replay();
                return kReplayed;
            }
        }
        for (int channel = kFirstSoundChannel; channel < channelCount; ++channel) {
            AudioDataBuffer* buffer = channelBuffer[channel].get();
            // An effect that is still playing is not cut off; when no sample is done, the new
            // request is dropped.
            if (buffer && buffer->status() == kAilDone) {
                buffer->reset();
                buffer->configure(descriptor);
                channelLastId[channel] = descriptor.currentId;
                return channel;
            }
        }
        return kNoChannel;
    }
    // State 1 is the claim mark set further down, so a channel cannot be claimed twice without
    // being freed in between.
    if (kind < 0 || kind >= kMaxChannels || channelState[kind] == -1 || channelState[kind] == 1)
        return kNoChannel;
    AudioDataBuffer* buffer = channelBuffer[kind].get();
    const uint32_t status = buffer->status();
    if (status == kAilPlaying)
        return kNoChannel;
    // Neither playing nor done: the old use is wound up before the channel is claimed anew.
    if (status != kAilDone) {
        buffer->finish();
        buffer->reset();
        freeChannel(buffer->channel());
    }
    channelState[kind] = 1;
    buffer->reset();
    buffer->configure(descriptor);
    return kind;
}

int AudioInterface::claimSingleBuffer(SoundDescriptor& descriptor, int kind, int8_t volume,
                                      int16_t loopCount) {
    // Set before the claim because claimChannel configures the buffer from this descriptor.
    descriptor.setVolume(volume);
    const int channel = claimChannel(descriptor, kind);
    if (channel == kNoChannel)
        setErrorCode(kAudioAllBuffersInUse);
    // Covers kReplayed too: that sound has been started already, so the caller must not read into
    // a buffer for it.
    if (channel < 0)
        return channel;
    AudioSingleBuffer& buffer = *singleBuffer(channel);
    attachDescriptor(channel, &descriptor);
    descriptor.setVolume(volume);
    buffer.loopCount = loopCount;
    buffer.setVolume(descriptor.effectiveVolume());
    return channel;
}

// Expects that the descriptor has been opened through the same set. Engine errors end here as a
// message, so the callers still get to free the channel.
void AudioInterface::fillAndStart(AudioDecoderSet& decoderSet, int channel,
                                  SoundDescriptor& descriptor) {
    if (descriptor.currentId == 0)
        return;
    AudioDataBuffer& buffer = *channelBuffer[channel];
    try {
        // A busy target has taken no data, so there is nothing to close or submit.
        if (decoderSet.read(buffer, descriptor) & kAudioTargetBusy)
            return;
        try {
            // The data is in the buffer by now, so a failing close does not keep it from being
            // played.
            decoderSet.close(buffer, descriptor);
        } catch (const EngineError&) {
        }
        buffer.submit();
    } catch (const EngineError&) {
        formatMessage("Audio: (%s ) Exception detected on play\n",
                      formatAudioId(descriptor.currentId).c_str());
    }
}

void AudioInterface::playSound(RES_ID id, AudioDecoderSet* decoderSet, int16_t loopCount,
                               SoundPosition where) {
    if (!soundOn || !channelsAllowed(kSoundChannels) || id == 0 || !decoderSet)
        return;
    std::unique_ptr<SoundDescriptor> sound = newSoundDescriptor(id, where);
    if (!sound) {
        setMessage("Cannot allocate sound sample\n");
        return;
    }
    const int channel = claimSingleBuffer(*sound, kSoundClaim, soundVolume, loopCount);
    if (channel < 0)
        return;
    AudioSingleBuffer& buffer = *singleBuffer(channel);
    int32_t result;
    try {
        result = decoderSet->open(buffer, *sound);
    } catch (const EngineError&) {
        formatMessage("Bad audio res %s", formatAudioId(id).c_str());
        attachDescriptor(channel, nullptr);
        return;
    }
    if (result != 0) {
        setErrorCode(result);
        // channelLastId already holds this id, but the replay search also wants a descriptor on
        // the channel, so the failed sound is not replayed.
        attachDescriptor(channel, nullptr);
        return;
    }
    fillAndStart(*decoderSet, channel, *sound);
    // Later sound claims go by the sample's status, so a channel that is still playing is not
    // taken.
    freeChannel(buffer.channel());
}

void AudioInterface::playLoop(RES_ID id, AudioDecoderSet* decoderSet, int16_t loopCount,
                              SoundPosition where) {
    // The test against currentLoopId lets the game ask for the same loop again and again without
    // restarting it.
    if (!loopOn || !channelsAllowed(kLoopChannel) || id == currentLoopId)
        return;
    if (id == 0) {
        stopLoop();
        return;
    }
    if (!decoderSet)
        return;
    std::unique_ptr<SoundDescriptor> sound = newSoundDescriptor(id, where);
    if (!sound) {
        setMessage("Cannot allocate loop sample\n");
        return;
    }
    // A loop that is still playing makes this claim fail, so it has to end before another id can
    // start.
    const int channel = claimSingleBuffer(*sound, kLoopChannelIndex, loopVolume, loopCount);
    if (channel < 0)
        return;
    AudioSingleBuffer& buffer = *singleBuffer(channel);
    int32_t result;
    try {
        result = decoderSet->open(buffer, *sound);
    } catch (const EngineError&) {
        result = kAudioCannotOpen;
    }
    if (result != 0) {
        formatMessage("Bad loop res %s", formatAudioId(id).c_str());
        attachDescriptor(channel, nullptr);
        // The claim set channelState to 1; left like that, claimChannel would refuse the loop
        // channel from then on.
        freeChannel(channel);
        return;
    }
    if (loopCount == 0) {
        if (loopChannel >= 0)
            stopLoop();
        // Only a loop with count 0 is recorded here, so stopLoop ends that kind alone and a loop
        // with a fixed count plays out.
        loopChannel = static_cast<int8_t>(channel);
    }
    fillAndStart(*decoderSet, channel, *sound);
    currentLoopId = id;
    freeChannel(channel);
}

// Does nothing while loopOn is off, so the loop must be stopped before the switch is cleared.
void AudioInterface::stopLoop() {
    if (!loopOn)
        return;
    if (loopChannel == kLoopChannelIndex) {
        AudioDataBuffer& buffer = *channelBuffer[kLoopChannelIndex];
        buffer.drain();
        buffer.reset();
        freeChannel(kLoopChannelIndex);
        attachDescriptor(kLoopChannelIndex, nullptr);
        loopChannel = -1;
    }
    // Cleared even when no channel was recorded, so that the same id can be asked for again.
    currentLoopId = 0;
}

void AudioInterface::setLoopPosition(SoundPosition where) {
    if (!loopOn || !channelSound[kLoopChannelIndex])
        return;
    channelSound[kLoopChannelIndex]->setPosition(where);
    // The place enters into the volume, so the group's volume is put on the channel once more.
    applyChannelVolume(kLoopChannelIndex, loopVolume);
}

void AudioInterface::playMusic(RES_ID id, AudioDecoderSet* decoderSet, int16_t loopCount,
                               SoundPosition where) {
    if (!musicOn || !channelsAllowed(kMusicChannels))
        return;
    if (id == 0) {
        stopMusic();
        return;
    }
    if (id == currentMusicId || !decoderSet)
        return;
    std::unique_ptr<SoundDescriptor> sound = newSoundDescriptor(id, where);
    if (!sound) {
        setMessage("Cannot allocate music sample\n");
        return;
    }
    sound->setVolume(musicVolume);
    const int channel = claimChannel(*sound, kMusicClaim);
    if (channel == kNoChannel) {
        setErrorCode(kAudioAllBuffersInUse);
        return;
    }
    sound->loopCount = loopCount;
    attachDescriptor(channel, sound.get());
    AudioMusicBuffer& buffer = *musicBuffer(channel);
    int32_t result;
    try {
        result = decoderSet->open(buffer, *sound);
    } catch (const EngineError&) {
        result = kAudioCannotOpen;
    }
    if (result != 0) {
        formatMessage("bad music %s", formatAudioId(id).c_str());
        attachDescriptor(channel, nullptr);
        return;
    }
    try {
        if (!(decoderSet->read(buffer, *sound) & kAudioTargetBusy)) {
            decoderSet->close(buffer, *sound);
            // Taken from the descriptor after open and read, so a count that a decoder stored
            // there would win over the argument.
            buffer.loopCount = static_cast<int16_t>(sound->loopCount);
            // Has to come before the fades, since fadeVolume acts on a sequence that has been
            // started.
            buffer.submit();
            const int other = 3 - channel;
            // A piece with a fixed count gets its volume at once; only count 0 fades in.
            if (loopCount != 0) {
                buffer.fadeVolume(sound->effectiveVolume(), 0);
            } else if (musicChannel == other) {
                // The old piece is cut here and the new one rises from 0 over the whole change:
                // with 2000 ms in, 1000 out and 500 overlap, that takes 2500 ms.
                musicBuffer(other)->reset();
                buffer.fadeVolume(0, 0);
                buffer.fadeVolume(musicVolume, musicFadeIn + musicFadeOut - musicFadeOverlap);
                attachDescriptor(other, nullptr);
                freeChannel(other);
            } else {
                buffer.fadeVolume(0, 0);
                buffer.fadeVolume(musicVolume, musicFadeIn);
            }
            // Updated last, because the choice above still needs the channel of the piece before.
            musicChannel = static_cast<int8_t>(channel);
        }
    } catch (const EngineError&) {
        setMessage("Audio: Exception detected on play\n");
        stopMusic();
    }
    currentMusicId = id;
}

void AudioInterface::endMusicOn(int channel) {
    // The buffer may be missing; the descriptor and the channel are given up either way.
    if (AudioDataBuffer* buffer = channelBuffer[channel].get())
        buffer->reset();
    attachDescriptor(channel, nullptr);
    freeChannel(channel);
}

// While musicOn is off this leaves the channel and the id as they are, so stop the music before
// clearing the switch.
void AudioInterface::stopMusic() {
    if (!musicOn)
        return;
    if (musicChannel >= 0)
        endMusicOn(musicChannel);
    musicChannel = -1;
    currentMusicId = 0;
}

void AudioInterface::stopAll() {
    if (buffersReady) {
        stopVoice();
        if (musicOn) {
            for (int channel : {kMusicChannelA, kMusicChannelB}) {
                if (channelBuffer[channel])
                    channelBuffer[channel]->reset();
            }
        }
        if (soundOn) {
            for (int channel = kFirstSoundChannel; channel < channelCount; ++channel) {
                // playSound turns away id 0, so a 0 here matches no request and the next one has
                // to read its resource again.
                channelLastId[channel] = 0;
                if (AudioDataBuffer* buffer = channelBuffer[channel].get()) {
                    buffer->drain();
                    buffer->reset();
                }
            }
        }
        if (loopOn)
            stopLoop();
        if (soundOn) {
            // Polls the loop and music channels as well, up to 1000 times each, so 7 channels cost
            // 7000 polls at most.
            for (auto& buffer : channelBuffer) {
                for (int poll = 0;
                     buffer && buffer->status() == kAilPlaying && poll < kStopWaitPolls; ++poll) {
                }
            }
        }
    }
    // Set also when the buffers are not ready; endSilence clears it.
    silenced = 1;
}
