/*
 * Runs a resource through a chain of decoders into an audio buffer. A set calls only its front
 * decoder, which is handed the next one to pull its input from, down to the leaf reader at the
 * end. Open, read and close share one dispatch function, while flush walks the chain itself and
 * empties the work buffers. A read reaches the decoders only when the target is not busy.
 */
#include "media/audio/audiodec.h"

namespace {

constexpr int32_t kStreamEnded = 2;

}  // namespace

AudioDecoder::AudioDecoder(LeafCall read, LeafCall open, LeafCall close)
    : kind(kReader), leaf_{open, read, close} {}

AudioDecoder::AudioDecoder(ChainCall read, ChainCall open, ChainCall close, int32_t workSize)
    : kind(workSize ? kDecoding : kThrough), chain_{open, read, close} {
    if (workSize)
        workBuffer = std::make_unique<AudioWorkBuffer>(workSize, int16_t(-1));
}

// The call tables are filled in the order open, read, close to match the Call values, although the
// constructors take read first.
int32_t AudioDecoder::call(Call which, AudioDataBuffer& target, SoundDescriptor& descriptor) {
    if (kind == kReader)
        return leaf_[which](target, descriptor);
    // A chain without its next decoder has nothing to read from.
    if (!next)
        return which == kRead ? kStreamEnded : 0;
    return chain_[which](target, *next, descriptor, workBuffer.get());
}

int32_t AudioDecoder::open(AudioDataBuffer& target, SoundDescriptor& descriptor) {
    return call(kOpen, target, descriptor);
}

int32_t AudioDecoder::read(AudioDataBuffer& target, SoundDescriptor& descriptor) {
    return call(kRead, target, descriptor);
}

int32_t AudioDecoder::close(AudioDataBuffer& target, SoundDescriptor& descriptor) {
    return call(kClose, target, descriptor);
}

void AudioDecoder::flush() {
    if (workBuffer) {
        workBuffer->consumed(workBuffer->pending);
        workBuffer->reset();
    }
    if (next)
        next->flush();
}

void AudioDecoderSet::add(std::unique_ptr<AudioDecoder> decoder) {
    // The reader has to be added first and the outermost decoder last, since a new decoder takes
    // the old front as its next.
    decoder->next = std::move(first);
    first = std::move(decoder);
}

int32_t AudioDecoderSet::open(AudioDataBuffer& target, SoundDescriptor& descriptor) {
    return first ? first->open(target, descriptor) : 0;
}

int32_t AudioDecoderSet::read(AudioDataBuffer& target, SoundDescriptor& descriptor) {
    if (target.busy())
        return kAudioTargetBusy;
    return first ? first->read(target, descriptor) : kStreamEnded;
}

int32_t AudioDecoderSet::close(AudioDataBuffer& target, SoundDescriptor& descriptor) {
    return first ? first->close(target, descriptor) : 0;
}

void AudioDecoderSet::flush() {
    if (first)
        first->flush();
}
