// The readers of the front end's decoder sets: sounds streamed from the
// resource groups into an audio buffer, and the click samples from memory.
// Every sample is 16-bit mono at 22,050 a second.
#include "media/audio/audiores.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "media/audio/audiobuf.h"
#include "media/audio/audioerr.h"

namespace {

// Looks in the directory alone: a seek would cut short a sound that streams
// from the same group.
int32_t resourceSize(const ResourceContext& context, RES_ID id) {
    for (uint16_t i = 0; i < context.entryCount(); ++i) {
        const ResourceEntry entry = context.entry(int16_t(i));
        if (entry.id == id)
            return int32_t(entry.size);
    }
    return -1;
}

void setSampleFormat(SoundDescriptor& descriptor) {
    descriptor.stereo = 0;
    descriptor.playbackRate = 22050;
    descriptor.sixteenBit = 1;
}

}  // namespace

bool hasResource(ResourceContext* context, RES_ID id) {
    return context && id != 0 && resourceSize(*context, id) >= 0;
}

bool hasAllResources(ResourceContext* context, const RES_ID* ids) {
    if (!ids)
        return true;
    if (*ids == 0 || !context)
        return false;
    for (; *ids; ++ids)
        if (!hasResource(context, *ids))
            return false;
    return true;
}

int32_t openResourceStream(ResourceContext* context, bool mustFit, AudioDataBuffer& target,
                           SoundDescriptor& descriptor) {
    if (!context || !context->seek(descriptor.currentId))
        return kAudioCannotOpen;
    if (mustFit && resourceSize(*context, descriptor.currentId) > target.room) {
        context->finishRead();
        return kAudioTooLarge;
    }
    setSampleFormat(descriptor);
    return 0;
}

int32_t readResourceStream(ResourceContext* context, AudioDataBuffer& target) {
    // The context gives no more than the resource holds, so all that was
    // asked arrived when the room was filled or the resource ended.
    const int32_t count = target.room;
    const int32_t bread = context->readWithRetry(target.putPos, count);
    assert(bread <= count && "bread<=count");
    target.written(bread);
    const bool ended = context->atEnd();
    return (bread == count || ended ? 1 : 0) | (ended ? 2 : 0);
}

namespace {

int32_t closeSound(AudioDataBuffer&, SoundDescriptor&) {
    return 0;
}

int32_t openClick(AudioDataBuffer&, SoundDescriptor& descriptor) {
    if (descriptor.currentId >= RES_ID(AudioFront::kClickCount))
        return kAudioCannotOpen;
    setSampleFormat(descriptor);
    return 0;
}

int32_t readClick(AudioDataBuffer& target, SoundDescriptor& descriptor) {
    const int click = int(descriptor.currentId);
    const int32_t count = std::min(target.room, audioFront.clickSize[click]);
    if (count > 0)
        std::memcpy(target.putPos, audioFront.clickData[click], size_t(count));
    target.written(count);
    return 3;
}

template <ResourceContext* AudioFront::*group, bool mustFit>
int32_t openFrom(AudioDataBuffer& target, SoundDescriptor& descriptor) {
    return openResourceStream(audioFront.*group, mustFit, target, descriptor);
}

template <ResourceContext* AudioFront::*group>
int32_t readFrom(AudioDataBuffer& target, SoundDescriptor&) {
    return readResourceStream(audioFront.*group, target);
}

template <ResourceContext* AudioFront::*group, bool mustFit>
std::unique_ptr<AudioDecoder> reader() {
    return std::make_unique<AudioDecoder>(readFrom<group>, openFrom<group, mustFit>, closeSound);
}

}  // namespace

std::unique_ptr<AudioDecoder> newGroupReader(AudioGroup group) {
    switch (group) {
        case AudioGroup::music:
            return reader<&AudioFront::musicRes, true>();
        case AudioGroup::sound:
            return reader<&AudioFront::soundRes, true>();
        case AudioGroup::longSound:
            return reader<&AudioFront::longSoundRes, false>();
        case AudioGroup::loops:
            return reader<&AudioFront::loopRes, true>();
        case AudioGroup::voice:
            break;
    }
    return reader<&AudioFront::voiceRes, false>();
}

std::unique_ptr<AudioDecoder> newClickReader() {
    return std::make_unique<AudioDecoder>(readClick, openClick, closeSound);
}
