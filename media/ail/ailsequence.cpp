// The sound library's sequences: XMIDI converted to MIDI messages when
// initialised, then played through a synthesiser of their own, in time with
// the host's output, with a loop count and a volume that can move over time.
// The synthesiser loads when its sequence first starts; until it is ready
// the sequence waits at its start, so that the piece begins with its first
// note, a little late.
#include <algorithm>

#include "media/ail/ailstate.h"

using namespace ail;

namespace {

// The output frame at which a tick falls.
uint64_t frameOfTick(uint32_t tick) {
    return (uint64_t(tick) * library().outputRate + kXmidiTicksPerSecond - 1) /
           kXmidiTicksPerSecond;
}

// The end of one pass: round again or stop.
void passEnded(AilSequence& sequence) {
    sequence.synth->silence();
    sequence.nextEvent = 0;
    sequence.frame = 0;
    ++sequence.loopsPlayed;
    if (sequence.loopCount != 0 && sequence.loopsPlayed >= sequence.loopCount)
        sequence.status = kAilDone;
}

// The gain after `frames` more frames of the volume's ramp.
void advanceRamp(AilSequence& sequence, size_t frames) {
    const float target = sequence.volume / 127.0f;
    if (sequence.rampFrames <= frames) {
        sequence.gain = target;
        sequence.rampFrames = 0;
        return;
    }
    sequence.gain += (target - sequence.gain) * frames / sequence.rampFrames;
    sequence.rampFrames -= frames;
}

}  // namespace

namespace ail {

void renderSequence(AilSequence& sequence, float* mix, float* scratch, size_t frames, float gain) {
    if (sequence.status != kAilPlaying || library().outputRate <= 0)
        return;
    switch (sequence.synth->state()) {
        case MidiSynth::State::Ready:
            break;
        case MidiSynth::State::Failed:
            // No music then, as without a sound font; the game plays on.
            sequence.status = kAilDone;
            return;
        default:
            return;
    }
    const uint64_t endFrame = frameOfTick(sequence.endTick);
    size_t done = 0;
    while (done < frames && sequence.status == kAilPlaying) {
        while (sequence.nextEvent < sequence.events.size() &&
               frameOfTick(sequence.events[sequence.nextEvent].tick) <= sequence.frame) {
            const MidiEvent& event = sequence.events[sequence.nextEvent++];
            sequence.synth->send(event.status, event.data1, event.data2);
        }
        const uint64_t until = sequence.nextEvent < sequence.events.size()
                                   ? frameOfTick(sequence.events[sequence.nextEvent].tick)
                                   : endFrame;
        if (sequence.frame >= until && sequence.nextEvent >= sequence.events.size()) {
            passEnded(sequence);
            // An empty sequence that loops for ever would hold this pass.
            if (endFrame == 0)
                sequence.status = kAilDone;
            continue;
        }
        const size_t count =
            static_cast<size_t>(std::min<uint64_t>(until - sequence.frame, frames - done));
        sequence.synth->render(mix + 2 * done, scratch, count, gain * sequence.gain);
        advanceRamp(sequence, count);
        sequence.frame += count;
        done += count;
    }
}

}  // namespace ail

AilSequence* AIL_allocate_sequence_handle(AilMidiDriver* driver) {
    std::lock_guard guard(libraryLock());
    if (!driver || driver->sequences.size() >= kMaxSequences)
        return nullptr;
    auto sequence = std::make_unique<AilSequence>();
    sequence->synth = std::make_unique<MidiSynth>(driver->soundFont, library().outputRate);
    driver->sequences.push_back(std::move(sequence));
    return driver->sequences.back().get();
}

void AIL_release_sequence_handle(AilSequence* sequence) {
    std::lock_guard guard(libraryLock());
    AilMidiDriver* driver = library().midi.get();
    if (!driver || !sequence)
        return;
    std::erase_if(driver->sequences,
                  [sequence](const auto& held) { return held.get() == sequence; });
}

int32_t AIL_init_sequence(AilSequence* sequence, const void* data, uint32_t length,
                          int32_t sequenceNumber) {
    if (!sequence) {
        setLastError("No sequence");
        return 0;
    }
    MidiSequence converted;
    std::string error;
    if (!convertXmidi(static_cast<const uint8_t*>(data), length, sequenceNumber, converted,
                      error)) {
        setLastError(error);
        return 0;
    }
    std::lock_guard guard(libraryLock());
    sequence->synth->silence();
    sequence->events = std::move(converted.events);
    sequence->endTick = converted.endTick;
    sequence->status = kAilDone;
    sequence->loopCount = 1;
    sequence->nextEvent = 0;
    sequence->frame = 0;
    return 1;
}

void AIL_set_sequence_loop_count(AilSequence* sequence, int32_t count) {
    if (!sequence)
        return;
    std::lock_guard guard(libraryLock());
    sequence->loopCount = count < 0 ? 0 : count;
}

void AIL_start_sequence(AilSequence* sequence) {
    if (!sequence)
        return;
    std::lock_guard guard(libraryLock());
    sequence->synth->load();
    if (sequence->synth->state() == MidiSynth::State::Failed) {
        setLastError(sequence->synth->error());
        sequence->status = kAilDone;
        return;
    }
    sequence->synth->silence();
    sequence->nextEvent = 0;
    sequence->frame = 0;
    sequence->loopsPlayed = 0;
    sequence->status = kAilPlaying;
}

void AIL_end_sequence(AilSequence* sequence) {
    if (!sequence)
        return;
    std::lock_guard guard(libraryLock());
    if (sequence->status == kAilPlaying)
        sequence->synth->silence();
    sequence->status = kAilDone;
}

uint32_t AIL_sequence_status(AilSequence* sequence) {
    if (!sequence)
        return kAilDone;
    std::lock_guard guard(libraryLock());
    return sequence->status;
}

int32_t AIL_sequence_volume(AilSequence* sequence) {
    if (!sequence)
        return 0;
    return sequence->volume;
}

void AIL_set_sequence_volume(AilSequence* sequence, int32_t volume, int32_t milliseconds) {
    if (!sequence)
        return;
    std::lock_guard guard(libraryLock());
    sequence->volume = std::clamp(volume, 0, 127);
    sequence->rampFrames =
        milliseconds > 0 ? uint64_t(milliseconds) * library().outputRate / 1000 : 0;
    if (sequence->rampFrames == 0)
        sequence->gain = sequence->volume / 127.0f;
}

void ailWaitForSynthesisers() {
    // Only this thread adds or releases sequences, and the loaders need no
    // lock: the mix goes on while this waits.
    if (AilMidiDriver* driver = library().midi.get()) {
        for (const auto& sequence : driver->sequences)
            sequence->synth->waitLoaded();
    }
}
