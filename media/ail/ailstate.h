// What the sound library keeps: its drivers with their samples and
// sequences, its timers, preferences and last error, and the lock that keeps
// the host's mix apart from the game's calls. Only the library's own files
// include this.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "media/ail/ail.h"
#include "media/ail/midisynth.h"
#include "media/front/xmidi.h"

struct AilSample {
    uint32_t status = kAilDone;
    int32_t type = kAilMono16;
    uint32_t flags = kAilSigned;
    int32_t rate = 22'050;
    int32_t volume = 127;
    int32_t loopCount = 1;
    // One block played from memory.
    const uint8_t* data = nullptr;
    uint32_t length = 0;
    int32_t loopsPlayed = 0;
    // Two halves streamed in turn: `nextHalf` is the one to be loaded next,
    // `playHalf` the one that plays (or will when loaded).
    struct Half {
        const uint8_t* data = nullptr;
        uint32_t length = 0;
        bool loaded = false;
    };
    std::array<Half, 2> halves{};
    bool streaming = false;
    int nextHalf = 0;
    int playHalf = 0;
    // Where the mix stands in the data, in source frames with 16 bits of
    // fraction.
    uint64_t position = 0;
};

struct AilSequence {
    std::unique_ptr<MidiSynth> synth;
    std::vector<MidiEvent> events;
    uint32_t endTick = 0;
    uint32_t status = kAilDone;
    int32_t loopCount = 1;
    int32_t loopsPlayed = 0;
    // The next event to send, and the output frames played since the start
    // of this pass through the sequence.
    size_t nextEvent = 0;
    uint64_t frame = 0;
    // The volume moves from where it stands towards `volume` in
    // `rampFrames` output frames.
    int32_t volume = 127;
    float gain = 1.0f;
    uint64_t rampFrames = 0;
};

struct AilDigitalDriver {
    int32_t masterVolume = 127;
    std::vector<std::unique_ptr<AilSample>> samples;
};

struct AilMidiDriver {
    std::string soundFont;
    int32_t masterVolume = 127;
    std::vector<std::unique_ptr<AilSequence>> sequences;
};

namespace ail {

constexpr size_t kMaxSamples = 16;
constexpr size_t kMaxSequences = 8;
constexpr size_t kMaxTimers = 16;
constexpr size_t kPreferences = 64;

struct Timer {
    AilTimerCallback callback = nullptr;
    bool running = false;
};

struct Library {
    bool started = false;
    std::string lastError;
    std::array<int32_t, kPreferences> preferences{};
    std::array<Timer, kMaxTimers> timers{};
    std::unique_ptr<AilDigitalDriver> digital;
    std::unique_ptr<AilMidiDriver> midi;
    // The output rate of the host, set when a driver connects to it.
    int outputRate = 0;
    bool outputConnected = false;
    // The mix being made, and room for what a synthesiser renders.
    std::vector<float> mix;
    std::vector<float> scratch;
};

Library& library();
// Held by every call that touches what the mix reads, and by the mix.
std::recursive_mutex& libraryLock();

void setLastError(std::string text);
// Connects the mix to the host's sound output once; false with the last
// error set when the host has none.
bool connectOutput();
void disconnectOutput();

// The mix of one pass of the host: every playing sample and sequence added
// into `mix`, stereo frames of floats at full scale 1.0.
void mixSample(AilSample& sample, float* mix, size_t frames, float gain);
void renderSequence(AilSequence& sequence, float* mix, float* scratch, size_t frames, float gain);

}  // namespace ail
