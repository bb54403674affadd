// Decoder sets: chains of decoders through which a resource is read into an
// audio buffer. A leaf reader (kind 2) reads the resource itself; a decoder
// of kind 1 reads through the next decoder into a work buffer of its own and
// writes what it decodes into the target; kind 0 reads through the next
// decoder without a work buffer. Open and close give 0 or an audio error
// code; read gives status bits: 1 all that was asked arrived (or a part was
// handed to the library), 2 the stream has ended.
#pragma once

#include <cstdint>
#include <memory>

#include "core/memory/heapobject.h"
#include "media/audio/audiobuf.h"

class AudioDecoder;
class SoundDescriptor;

// The status bit of a set's read when the target cannot take data now.
constexpr int32_t kAudioTargetBusy = 0x20;

class AudioDecoder : public HeapObject {
public:
    using LeafCall = int32_t (*)(AudioDataBuffer& target, SoundDescriptor& descriptor);
    using ChainCall = int32_t (*)(AudioDataBuffer& target, AudioDecoder& next,
                                  SoundDescriptor& descriptor, AudioWorkBuffer* work);

    enum Kind : int8_t { kThrough = 0, kDecoding = 1, kReader = 2 };

    // A leaf reader.
    AudioDecoder(LeafCall read, LeafCall open, LeafCall close);
    // A decoder that reads through the next one, with a work buffer of
    // `workSize` bytes when that is not 0.
    AudioDecoder(ChainCall read, ChainCall open, ChainCall close, int32_t workSize);

    int32_t open(AudioDataBuffer& target, SoundDescriptor& descriptor);
    int32_t read(AudioDataBuffer& target, SoundDescriptor& descriptor);
    int32_t close(AudioDataBuffer& target, SoundDescriptor& descriptor);
    // Empties the work buffers of this decoder and those behind it.
    void flush();

    Kind kind;
    std::unique_ptr<AudioDecoder> next;
    std::unique_ptr<AudioWorkBuffer> workBuffer;

private:
    enum Call { kOpen, kRead, kClose };
    int32_t call(Call which, AudioDataBuffer& target, SoundDescriptor& descriptor);

    LeafCall leaf_[3] = {};
    ChainCall chain_[3] = {};
};

class AudioDecoderSet : public HeapObject {
public:
    // Puts the decoder at the front: the decoder added last runs first.
    void add(std::unique_ptr<AudioDecoder> decoder);

    // 0 when the set has no decoder.
    int32_t open(AudioDataBuffer& target, SoundDescriptor& descriptor);
    // kAudioTargetBusy without calling the decoders while the target is busy.
    int32_t read(AudioDataBuffer& target, SoundDescriptor& descriptor);
    int32_t close(AudioDataBuffer& target, SoundDescriptor& descriptor);
    void flush();

    std::unique_ptr<AudioDecoder> first;
};
