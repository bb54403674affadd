/*
 * Turns a play request into a descriptor by copying its ids into a queue and making the first one
 * current. The copy for a channel is made through a virtual call, so a positioned descriptor keeps
 * its place. Its volume is worked out afresh at each request, so it follows a change of position
 * or of the volume set.
 */
#include "media/audio/sounddesc.h"

#include <new>

#include "media/audio/audio.h"

SoundDescriptor::SoundDescriptor(const RES_ID* list) {
    take(list);
}

SoundDescriptor::SoundDescriptor(RES_ID id) {
    const RES_ID list[] = {id, 0};
    take(list);
}

// The closing 0 is stored too, so front is valid even for an empty list, which gives a current id
// of 0. A list of 5, 7, 0 is queued whole with 5 as the current and first id.
void SoundDescriptor::take(const RES_ID* list) {
    for (; *list != 0; ++list)
        ids.push_back(*list);
    ids.push_back(0);
    currentId = firstId = ids.front();
}

// Written out field by field so that ids stays empty in the copy. A field added to the class must
// be added here as well, or copies get its default value.
SoundDescriptor::SoundDescriptor(const SoundDescriptor& other)
    : formatSet(other.formatSet),
      sourceRate(other.sourceRate),
      volume(other.volume),
      stereo(other.stereo),
      playbackRate(other.playbackRate),
      sixteenBit(other.sixteenBit),
      pcmFlags(other.pcmFlags),
      loopCount(other.loopCount),
      currentId(other.currentId),
      firstId(other.firstId),
      decoderSet(other.decoderSet) {}

SoundDescriptor* SoundDescriptor::copyForChannel() const {
    return new SoundDescriptor(*this);
}

PositionedSoundDescriptor::PositionedSoundDescriptor(const RES_ID* ids, SoundPosition where)
    : SoundDescriptor(ids), position(where) {}

PositionedSoundDescriptor::PositionedSoundDescriptor(RES_ID id, SoundPosition where)
    : SoundDescriptor(id), position(where) {}

// The implicit copy constructor runs the base class's one and then copies the position.
SoundDescriptor* PositionedSoundDescriptor::copyForChannel() const {
    return new PositionedSoundDescriptor(*this);
}

int8_t PositionedSoundDescriptor::effectiveVolume() const {
    // Without an audio system or a callback the plain volume holds, and the place has no effect.
    if (!audio || !audio->volumeCallback)
        return volume;
    return static_cast<int8_t>(audio->volumeCallback(position, volume));
}

// Only a lack of memory becomes null; any other exception passes through to the caller.
std::unique_ptr<SoundDescriptor> newSoundDescriptor(const RES_ID* ids, SoundPosition where) {
    try {
        return std::make_unique<PositionedSoundDescriptor>(ids, where);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

std::unique_ptr<SoundDescriptor> newSoundDescriptor(RES_ID id, SoundPosition where) {
    const RES_ID ids[] = {id, 0};
    return newSoundDescriptor(ids, where);
}
