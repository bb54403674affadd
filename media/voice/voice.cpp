// The voice service: voice requests wait in the queue and play one id after
// the other on channel 0, streamed through the request's decoder set into
// the double buffer, one step of the state machine per main-loop pass.
//
// States: 1 claim channel 0; 2 open the current id's stream; 3 read it into
// the buffer; 4 and 6 hand over what is left (4 when another id follows);
// 5 wait for the id to end, then the next id; 7 wait for the request to end,
// then the next request.
#include <memory>

#include "media/audio/audio.h"
#include "media/audio/audiobuf.h"
#include "media/audio/audiodec.h"
#include "media/audio/audioerr.h"
#include "media/voice/voicequeue.h"

namespace {

constexpr int32_t kStreamEnded = 2;
constexpr int32_t kReadWait = 8;

}  // namespace

void AudioInterface::playVoice(RES_ID id, AudioDecoderSet* decoderSet, SoundPosition where) {
    // The 0 ends the list of ids.
    const RES_ID ids[] = {id, 0};
    playVoiceList(ids, decoderSet, where);
}

void AudioInterface::playVoiceList(const RES_ID* ids, AudioDecoderSet* decoderSet,
                                   SoundPosition where) {
    if (!voiceOn || !voiceQueue)
        return;
    std::unique_ptr<SoundDescriptor> request = newSoundDescriptor(ids, where);
    if (!request)
        return;
    request->setVolume(voiceVolume);
    voiceQueue->add(std::move(request), decoderSet);
    // Only an idle service is started here. Setting state 1 while a request is streaming would
    // claim the channel and open its stream again in mid-play.
    if (voiceState == 0)
        voiceState = 1;
}

bool AudioInterface::voiceActive() const {
    if (!voiceOn)
        return false;
    const bool requests = voiceQueue && (voiceQueue->current() || voiceQueue->count() > 0);
    return requests || channelSound[kVoiceChannelIndex] != nullptr;
}

bool AudioInterface::isVoicePlaying() {
    if (!voiceOn || !channelsAllowed(kVoiceChannel))
        return false;
    if (voiceQueue && voiceQueue->current())
        return true;
    // With no current request left, the buffer may still be playing what was handed to it.
    AudioDataBuffer* buffer = channelBuffer[kVoiceChannelIndex].get();
    return buffer && buffer->status() != kAilDone;
}

bool AudioInterface::isVoiceQueued(RES_ID id) const {
    if (!voiceOn || !channelsAllowed(kVoiceChannel) || !voiceQueue)
        return false;
    return voiceQueue->contains(id);
}

// Ends the current step and picks the next start. Mode 0 leaves the queue as it is, so the same id
// is tried again; 1 moves to the next id of the request; 2 pops a descriptor and attaches it to
// the channel; 3 pops until the queue gives nothing. Modes 1 to 3 also drain and reset the buffer.
// An id left in the queue restarts the machine at state 1, otherwise it goes idle.
void AudioInterface::advanceVoice(int mode) {
    if (!voiceOn || !voiceQueue)
        return;
    SoundDescriptor* attached = channelSound[kVoiceChannelIndex].get();
    // The flush comes before the modes below, since 2 and 3 detach this descriptor from the
    // channel.
    if (attached && attached->decoderSet)
        attached->decoderSet->flush();
    AudioDataBuffer* buffer = channelBuffer[kVoiceChannelIndex].get();
    if (mode >= 1 && buffer) {
        buffer->drain();
        buffer->reset();
    }
    if (mode == 1) {
        voiceQueue->nextId();
    } else if (mode == 2) {
        attachDescriptor(kVoiceChannelIndex, nullptr);
        attachDescriptor(kVoiceChannelIndex, voiceQueue->popDescriptor());
    } else if (mode == 3) {
        do {
            attachDescriptor(kVoiceChannelIndex, nullptr);
        } while (voiceQueue->popDescriptor());
    }
    voiceState = voiceQueue->currentId() != 0 ? 1 : 0;
    freeChannel(kVoiceChannelIndex);
    if (buffer)
        freeChannel(buffer->channel());
}

void AudioInterface::serviceVoice() {
    if (!voiceOn || !voiceQueue || !channelsAllowed(kVoiceChannel))
        return;
    if (!voiceQueue->current() || voiceQueue->currentId() == 0) {
        if (voiceQueue->count() > 0)
            advanceVoice(3);
        else
            voiceState = 0;
        return;
    }
    // A step returns true when the next state can run at once, so claiming, opening and the first
    // read can all fall in one pass. voiceStep dereferences the current request, which the check
    // above guarantees.
    while (voiceStep()) {
    }
}

// The request is looked up afresh on each call, because advanceVoice and stopVoice can change what
// is current; the steps that call them return false straight after.
bool AudioInterface::voiceStep() {
    SoundDescriptor& request = *voiceQueue->current();
    AudioDecoderSet* decoderSet = request.decoderSet;
    AudioDataBuffer* buffer = channelBuffer[kVoiceChannelIndex].get();
    switch (voiceState) {
        case 1:
            voiceChannel = static_cast<int8_t>(claimChannel(request, kVoiceChannelIndex));
            // With no channel to be had, state 1 stays and the claim is repeated on the next pass.
            if (voiceChannel == kNoChannel)
                return false;
            voiceState = 2;
            return true;
        case 2: {
            // Preset to a failure, so that a missing decoder set and a thrown EngineError are
            // handled like an open that returns an error.
            int32_t result = kAudioCannotOpen;
            try {
                if (decoderSet)
                    result = decoderSet->open(*buffer, request);
            } catch (const EngineError&) {
            }
            if (result != 0) {
                // The request stays current and is tried again on the next call.
                advanceVoice(0);
                // request is still valid here, as mode 0 takes nothing off the queue.
                formatMessage("Bad audio res %s", formatAudioId(request.currentId).c_str());
                return false;
            }
            formatMessage("Buffer 0: voice %d", static_cast<int32_t>(request.currentId));
            applyChannelVolume(kVoiceChannelIndex, voiceVolume);
            voiceState = 3;
            return true;
        }
        case 3: {
            int32_t result;
            try {
                // Set again on each read, so a change of voiceVolume reaches a voice that is
                // already streaming.
                applyChannelVolume(kVoiceChannelIndex, voiceVolume);
                result = decoderSet ? decoderSet->read(*buffer, request) : kStreamEnded;
            } catch (const EngineError&) {
                formatMessage("Audio (%s ) Exception detected on play\n",
                              formatAudioId(request.currentId).c_str());
                stopVoice();
                return false;
            }
            // Only an ended stream with neither wait bit set moves on: 2 does, while 2 | 8 = 10
            // stays in this state and reads again on the next pass.
            if (result & (kAudioTargetBusy | kReadWait) || !(result & kStreamEnded))
                return false;
            try {
                if (decoderSet)
                    decoderSet->close(*buffer, request);
            } catch (const EngineError&) {
            }
            // State 4 leads through 5 to the next id of this request, 6 through 7 to the next
            // request.
            voiceState = voiceQueue->remainingIds() > 2 ? 4 : 6;
            return false;
        }
        case 4:
        case 6:
            // What is left is submitted as soon as the buffer is not busy. Once nothing is
            // pending, one more submit is made before the state changes, so 5 and 7 begin with
            // everything handed over.
            if (buffer->pending > 0) {
                if (!buffer->busy())
                    buffer->submit();
                return false;
            }
            if (!buffer->busy()) {
                buffer->submit();
                voiceState = voiceState == 4 ? 5 : 7;
            }
            return false;
        case 5:
            if (buffer->status() == kAilDone)
                advanceVoice(1);
            return false;
        case 7:
            if (buffer->status() == kAilDone)
                advanceVoice(2);
            return false;
        case 8:
            stopVoice();
            voiceState = 0;
            return false;
        default:
            return false;
    }
}
