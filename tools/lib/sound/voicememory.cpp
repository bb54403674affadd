/*
 * Decodes a whole voice stream held in memory. The decoder functions pull bytes from the source's
 * work buffer through fill() and consumed(), and hand their output to the target, which appends it
 * to one vector.
 */
#include "tools/lib/sound/voicememory.h"

#include <algorithm>
#include <cstring>

#include "core/errors/errors.h"
#include "media/voice/voicestream.h"

VoiceMemorySource::VoiceMemorySource(const std::vector<uint8_t>& stream, int32_t chunk)
    : stream_(stream), chunk_(chunk), work_(kVoiceWorkBufferSize) {}

int32_t VoiceMemorySource::open() {
    read_ = 0;
    start_ = 0;
    pending_ = 0;
    return 0;
}

void VoiceMemorySource::consumed(int32_t count) {
    start_ += count;
    pending_ -= count;
}

int32_t VoiceMemorySource::fill(int32_t wanted) {
    // The unread bytes lie at start_, pending_ of them. They move to the front only when the space
    // behind them is less than wanted, which spares a copy on most small reads.
    if (kVoiceWorkBufferSize - (start_ + pending_) < wanted) {
        std::memmove(work_.data(), work_.data() + start_, static_cast<size_t>(pending_));
        start_ = 0;
    }
    const size_t room = static_cast<size_t>(kVoiceWorkBufferSize - (start_ + pending_));
    const size_t count = std::min({room, stream_.size() - read_, static_cast<size_t>(chunk_)});
    if (count > 0)
        std::memcpy(work_.data() + start_ + pending_, stream_.data() + read_, count);
    read_ += count;
    pending_ += static_cast<int32_t>(count);
    // The end flag can come together with the last bytes, so a result may carry both.
    return (count > 0 ? 1 : 0) | (read_ == stream_.size() ? kVoiceStreamEnded : 0);
}

void VoiceMemoryTarget::written(int32_t count) {
    VoiceCountingTarget::written(count);
    // putPos() is the same address for every part, so the bytes must be copied out before the next
    // part overwrites them.
    output.insert(output.end(), putPos(), putPos() + count);
}

VoiceDecoding decodeVoice(const std::vector<uint8_t>& stream) {
    VoiceDecoding result;
    VoiceMemorySource source(stream);
    VoiceMemoryTarget target;
    try {
        voiceDecoderOpen(target, source);
        while (!(voiceDecoderRead(target, source) & kVoiceStreamEnded)) {
        }
    } catch (const EngineError&) {
        // Output collected before the error is still returned.
        result.failed = true;
    }
    const VoiceStream& decoded = *currentVoiceStream();
    if (decoded.headerRead()) {
        result.fileType = decoded.fileType();
        result.channels = decoded.channels();
    }
    result.passedBytes = decoded.passedBytes();
    voiceDecoderClose(source);
    result.output = std::move(target.output);
    return result;
}
