// The sound library's samples: one block played from memory with a loop
// count, or two halves streamed in turn, each mixed at its own rate and
// volume into the host's output.
#include <algorithm>

#include "media/ail/ailstate.h"

using namespace ail;

namespace {

// Positions and steps count source frames in units of 1/65536, so a rate can advance by part of a
// frame.
constexpr int kFractionBits = 16;

size_t bytesPerFrame(const AilSample& sample) {
    const size_t channels = sample.type == kAilStereo8 || sample.type == kAilStereo16 ? 2 : 1;
    const size_t width = sample.type == kAilMono16 || sample.type == kAilStereo16 ? 2 : 1;
    return channels * width;
}

// One channel value of a frame as a float of full scale 1.0.
float valueAt(const AilSample& sample, const uint8_t* at) {
    const bool isSigned = sample.flags & kAilSigned;
    if (sample.type == kAilMono8 || sample.type == kAilStereo8) {
        // Unsigned bytes are centred on 128: 128 gives 0.0, 0 gives -1.0 and 255 just under 1.0.
        const int v = isSigned ? static_cast<int8_t>(*at) : *at - 128;
        return v / 128.0f;
    }
    // Built byte by byte, so the data needs no alignment. Bytes 0x12, 0x34 read as 0x3412, or as
    // 0x1234 with the other byte order flag.
    const uint16_t raw = sample.flags & kAilOtherByteOrder ? uint16_t(at[0] << 8 | at[1])
                                                           : uint16_t(at[0] | at[1] << 8);
    const int v = isSigned ? static_cast<int16_t>(raw) : raw - 32768;
    return v / 32768.0f;
}

// The block the sample plays from now: the single block, or the half that
// plays; null when nothing is left.
const uint8_t* currentData(const AilSample& sample, uint32_t& length) {
    if (!sample.streaming) {
        length = sample.length;
        return sample.data;
    }
    const AilSample::Half& half = sample.halves[sample.playHalf];
    length = half.loaded ? half.length : 0;
    return half.loaded ? half.data : nullptr;
}

// The block ran out: go on with the next pass or half, or end.
void blockEnded(AilSample& sample) {
    sample.position = 0;
    if (sample.streaming) {
        // Freeing the played half lets AIL_sample_buffer_ready offer it again. If the other half
        // has not arrived, the sample ends, and the next load starts it anew.
        sample.halves[sample.playHalf].loaded = false;
        sample.playHalf ^= 1;
        if (!sample.halves[sample.playHalf].loaded)
            sample.status = kAilDone;
        return;
    }
    ++sample.loopsPlayed;
    // A count of 3 ends after the third pass; 0 never ends here.
    if (sample.loopCount != 0 && sample.loopsPlayed >= sample.loopCount)
        sample.status = kAilDone;
}

}  // namespace

namespace ail {

// Adds the sample to the interleaved stereo mix, so the caller clears the buffer first and limits
// the sum afterwards. The caller also holds the library lock, which keeps the sample's fields and
// data pointers steady throughout the pass.
void mixSample(AilSample& sample, float* mix, size_t frames, float gain) {
    if (sample.status != kAilPlaying || library().outputRate <= 0)
        return;
    const float level = gain * sample.volume / 127.0f;
    const size_t frameBytes = bytesPerFrame(sample);
    const bool stereo = sample.type == kAilStereo8 || sample.type == kAilStereo16;
    // Source frames per output frame: a rate of 11025 into an output of 22050 gives 32768, half a
    // frame, so each source frame is heard twice. No interpolation is done.
    const uint64_t step = (uint64_t(sample.rate) << kFractionBits) / library().outputRate;
    // Only the inner loop advances i, so when a block ends the next one carries on at the same
    // output frame, without a gap.
    for (size_t i = 0; i < frames && sample.status == kAilPlaying;) {
        uint32_t length;
        const uint8_t* data = currentData(sample, length);
        // Whole frames only; leftover bytes at the end of a block are not played.
        const uint64_t count = data ? length / frameBytes : 0;
        uint64_t at = sample.position >> kFractionBits;
        if (at >= count || step == 0) {
            blockEnded(sample);
            // A block without a whole frame would end every pass for ever.
            if (count == 0 && !sample.streaming)
                sample.status = kAilDone;
            continue;
        }
        for (; i < frames && at < count; ++i) {
            const uint8_t* frame = data + at * frameBytes;
            const float left = valueAt(sample, frame);
            // Half a frame further on lies the right channel, 1 or 2 bytes away; mono data goes to
            // both sides.
            const float right = stereo ? valueAt(sample, frame + frameBytes / 2) : left;
            mix[2 * i] += left * level;
            mix[2 * i + 1] += right * level;
            sample.position += step;
            at = sample.position >> kFractionBits;
        }
    }
}

}  // namespace ail

AilSample* AIL_allocate_sample_handle(AilDigitalDriver* driver) {
    std::lock_guard guard(libraryLock());
    if (!driver || driver->samples.size() >= kMaxSamples)
        return nullptr;
    // The driver owns the sample. Each is allocated separately, so handles stay valid when the
    // vector grows.
    driver->samples.push_back(std::make_unique<AilSample>());
    return driver->samples.back().get();
}

void AIL_release_sample_handle(AilSample* sample) {
    std::lock_guard guard(libraryLock());
    AilDigitalDriver* driver = library().digital.get();
    if (!driver || !sample)
        return;
    // Compares addresses without reading through the handle, so one the driver does not hold is
    // ignored. The lock keeps the mix from walking the list meanwhile.
    std::erase_if(driver->samples, [sample](const auto& held) { return held.get() == sample; });
}

void AIL_init_sample(AilSample* sample) {
    if (!sample)
        return;
    std::lock_guard guard(libraryLock());
    *sample = AilSample();
}

void AIL_set_sample_type(AilSample* sample, int32_t type, uint32_t flags) {
    if (!sample)
        return;
    std::lock_guard guard(libraryLock());
    // An unknown type becomes 16-bit mono, so the mixing code meets only the four known layouts.
    sample->type = type >= kAilMono8 && type <= kAilStereo16 ? type : kAilMono16;
    sample->flags = flags;
}

void AIL_set_sample_playback_rate(AilSample* sample, int32_t rate) {
    if (!sample)
        return;
    std::lock_guard guard(libraryLock());
    // The step is worked out afresh in each mix, so a change during play takes effect at the next
    // one and keeps the place in the data.
    sample->rate = rate > 0 ? rate : 0;
}

void AIL_set_sample_volume(AilSample* sample, int32_t volume) {
    if (!sample)
        return;
    std::lock_guard guard(libraryLock());
    sample->volume = std::clamp(volume, 0, 127);
}

int32_t AIL_sample_volume(AilSample* sample) {
    if (!sample)
        return 0;
    return sample->volume;
}

void AIL_set_sample_address(AilSample* sample, const void* data, uint32_t length) {
    if (!sample)
        return;
    std::lock_guard guard(libraryLock());
    // Only the pointer is kept, so the caller's block must outlive its playing. Clearing the
    // streaming flag makes the mix read this block instead of the halves.
    sample->data = static_cast<const uint8_t*>(data);
    sample->length = length;
    sample->streaming = false;
    sample->position = 0;
}

void AIL_set_sample_loop_count(AilSample* sample, int32_t count) {
    if (!sample)
        return;
    std::lock_guard guard(libraryLock());
    sample->loopCount = count < 0 ? 0 : count;
}

void AIL_start_sample(AilSample* sample) {
    if (!sample)
        return;
    std::lock_guard guard(libraryLock());
    // Restarts from the first frame with a fresh loop count. The data must be set beforehand: with
    // none, the sample becomes done when it is next mixed.
    sample->position = 0;
    sample->loopsPlayed = 0;
    sample->status = kAilPlaying;
}

void AIL_end_sample(AilSample* sample) {
    if (!sample)
        return;
    std::lock_guard guard(libraryLock());
    sample->status = kAilDone;
    // Forgets both halves, so the mix stops reading the caller's buffers and both count as free
    // for a new stream.
    sample->halves = {};
    sample->position = 0;
}

uint32_t AIL_sample_status(AilSample* sample) {
    if (!sample)
        return kAilDone;
    std::lock_guard guard(libraryLock());
    return sample->status;
}

int32_t AIL_sample_buffer_ready(AilSample* sample) {
    if (!sample)
        return -1;
    std::lock_guard guard(libraryLock());
    // After half 0 and then half 1 are loaded, this gives -1 until half 0 has played out, then 0.
    return sample->halves[sample->nextHalf].loaded ? -1 : sample->nextHalf;
}

void AIL_load_sample_buffer(AilSample* sample, uint32_t half, const void* data, uint32_t length) {
    if (!sample)
        return;
    std::lock_guard guard(libraryLock());
    if (half > 1)
        return;
    // The turn passes to the other half even for an empty load, which stores nothing; the stream
    // then ends when play reaches a half that holds no data.
    sample->nextHalf = static_cast<int>(half ^ 1);
    if (length == 0)
        return;
    sample->halves[half] = {static_cast<const uint8_t*>(data), length, true};
    // A stream already playing just queues the half for its turn. Otherwise, after a stop, a
    // starved stream or a single block, play begins with the half given here.
    if (sample->status != kAilPlaying || !sample->streaming) {
        sample->streaming = true;
        sample->playHalf = static_cast<int>(half);
        sample->position = 0;
        sample->status = kAilPlaying;
    }
}
