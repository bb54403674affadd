// Sound descriptors: what one play request is (the resource ids to play in
// turn, the sample format, the volume and the place), and the copy of it
// that a channel keeps while it plays.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>

#include "core/memory/heapobject.h"
#include "core/resources/resfile.h"

class AudioDecoderSet;

// A sound's offset from the listener, handed to the volume callback.
struct SoundPosition {
    int32_t u = 0;
    int32_t v = 0;
};

class SoundDescriptor : public HeapObject {
public:
    // From a list of ids ended by 0, or from one id. The first id is the
    // current one.
    explicit SoundDescriptor(const RES_ID* ids);
    explicit SoundDescriptor(RES_ID id);
    virtual ~SoundDescriptor() = default;
    SoundDescriptor& operator=(const SoundDescriptor&) = delete;

    // A copy for a channel: the format, the ids in play, the decoder set and
    // the place, with no id list.
    virtual SoundDescriptor* copyForChannel() const;

    virtual int8_t effectiveVolume() const { return volume; }
    virtual void setVolume(int8_t value) { volume = value; }
    virtual void setPosition(SoundPosition) {}

    // The sample format; 16-bit signed mono at 22,050 a second when built.
    int16_t formatSet = 1;
    int16_t sourceRate = 22'050;
    int8_t volume = 127;
    int8_t stereo = 0;
    int16_t playbackRate = 22'050;
    int8_t sixteenBit = 1;
    // Bit 1 signed samples, bit 2 the other byte order.
    int32_t pcmFlags = 2;
    int32_t loopCount = 0;
    RES_ID currentId = 0;
    RES_ID firstId = 0;
    AudioDecoderSet* decoderSet = nullptr;
    // The ids still to play, the current one first; the list ends with 0
    // while it is not empty.
    std::deque<RES_ID> ids;

protected:
    SoundDescriptor(const SoundDescriptor& other);

private:
    void take(const RES_ID* list);
};

// Every descriptor the audio system builds: its volume is what the audio
// system's volume callback makes of it at its place.
class PositionedSoundDescriptor final : public SoundDescriptor {
public:
    PositionedSoundDescriptor(const RES_ID* ids, SoundPosition where);
    PositionedSoundDescriptor(RES_ID id, SoundPosition where);

    SoundDescriptor* copyForChannel() const override;
    int8_t effectiveVolume() const override;
    void setPosition(SoundPosition where) override { position = where; }

    SoundPosition position;
};

// A request's descriptor, or null when no memory is left for it.
std::unique_ptr<SoundDescriptor> newSoundDescriptor(const RES_ID* ids, SoundPosition where);
std::unique_ptr<SoundDescriptor> newSoundDescriptor(RES_ID id, SoundPosition where);
