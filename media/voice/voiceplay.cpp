// Voice lines: single samples by id and queues of samples spoken at a place.
#include "media/audio/audio.h"
#include "media/front/audiofront.h"

void playVoiceByID(RES_ID id) {
    if (!audioFront.voiceRes)
        return;
    // Id 0 asks for silence, so it is tested before the resource lookup; an id without a resource
    // leaves the present voice alone.
    if (id == 0)
        audio->stopVoice();
    else if (hasResource(audioFront.voiceRes, id))
        audio->playVoice(id, audioFront.voiceDecoders, {0, 0});
}

bool queueVoicesAt(const RES_ID* ids, const Location& where) {
    const SoundPosition position = listenerRelativePosition(where);
    if (!ids || !isHeardPosition(position) || !hasAllResources(audioFront.voiceRes, ids))
        return false;
    audio->playVoiceList(ids, audioFront.voiceDecoders, position);
    // The answer is the audio system's state after the call, not whether this list was accepted.
    return audio->isVoicePlaying();
}

bool isVoiceQueued(RES_ID id) {
    return audio && audio->isVoiceQueued(id);
}
