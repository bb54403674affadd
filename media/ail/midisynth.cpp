/*
 * Loads a synthesiser on a thread of its own, then turns MIDI messages into FluidSynth calls and
 * adds the rendered sound to a mix. The loader builds its Parts privately, moves them into parts_
 * when complete, and then publishes Ready with a release store. The playing methods read the state
 * with acquire and return unless it is Ready, so they reach parts_ without the mutex. The state
 * goes from Idle to Loading to Ready or Failed, and never back.
 */
#include "media/ail/midisynth.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "media/ail/fluidlib.h"

struct MidiSynth::Parts {
    const FluidLib& lib;
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    explicit Parts(const FluidLib& library) : lib(library) {}
    // The synthesiser goes before the settings it was made from. Either is null when loading ended
    // early.
    ~Parts() {
        if (synth)
            lib.deleteSynth(synth);
        if (settings)
            lib.deleteSettings(settings);
    }
};

MidiSynth::MidiSynth(std::string soundFont, int rate)
    : soundFont_(std::move(soundFont)), rate_(rate) {}

MidiSynth::~MidiSynth() {
    // Set before the join, so that the loader leaves at its next check. parts_ is freed after this
    // body, when no loader can touch it.
    cancelled_ = true;
    if (loader_.joinable())
        loader_.join();
}

bool MidiSynth::isSoundFont(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    // Bytes 0 to 3 hold "RIFF", 4 to 7 a size that is not checked, 8 to 11 the form. A shorter
    // file is refused.
    char head[12];
    const bool whole = std::fread(head, 1, sizeof head, file) == sizeof head;
    std::fclose(file);
    return whole && std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "sfbk", 4) == 0;
}

void MidiSynth::load() {
    // A second start must not assign over a joinable thread, which would end the program. A failed
    // load is not tried again either.
    if (state() != State::Idle)
        return;
    // Stored before the thread exists; afterwards it could overwrite the loader's own Ready or
    // Failed.
    state_ = State::Loading;
    loader_ = std::thread(&MidiSynth::loadParts, this);
}

void MidiSynth::loadParts() {
    std::string error;
    const FluidLib* lib = fluidLib(error);
    if (!lib)
        return ended(State::Failed, error);
    if (cancelled_)
        return ended(State::Failed, "");
    // Held locally until all steps succeed, so each early return below frees what was made so far.
    auto parts = std::make_unique<Parts>(*lib);
    parts->settings = lib->newSettings();
    if (!parts->settings)
        return ended(State::Failed, "The synthesiser cannot start");
    lib->setNum(parts->settings, "synth.sample-rate", rate_);
    // The game's music needs neither; both cost time on every frame.
    lib->setInt(parts->settings, "synth.reverb.active", 0);
    lib->setInt(parts->settings, "synth.chorus.active", 0);
    // The mix renders on one thread, the one that pulls it.
    lib->setInt(parts->settings, "synth.cpu-cores", 1);
    parts->synth = lib->newSynth(parts->settings);
    if (!parts->synth)
        return ended(State::Failed, "The synthesiser cannot start");
    if (cancelled_)
        return ended(State::Failed, "");
    // FluidSynth reads a sound font's samples with a team of a thread per
    // processor, whose threads then spin, waiting for more work that never
    // comes, for a good share of a second each; this thread does it alone.
    if (lib->setLoaderThreads)
        lib->setLoaderThreads(1);
    if (lib->loadSoundFont(parts->synth, soundFont_.c_str(), 1) == FLUID_FAILED)
        return ended(State::Failed, "The sound font " + soundFont_ + " cannot be loaded");
    // Must come before ended(), whose store lets other threads use parts_.
    parts_ = std::move(parts);
    ended(State::Ready, "");
}

void MidiSynth::ended(State state, std::string error) {
    std::lock_guard guard(mutex_);
    error_ = std::move(error);
    // Stored under the mutex waitLoaded tests with, so the notice cannot fall between its test and
    // its sleep.
    state_.store(state, std::memory_order_release);
    loadEnded_.notify_all();
}

std::string MidiSynth::error() const {
    std::lock_guard guard(mutex_);
    return error_;
}

void MidiSynth::waitLoaded() {
    std::unique_lock lock(mutex_);
    loadEnded_.wait(lock, [this] { return state() != State::Loading; });
}

void MidiSynth::send(uint8_t status, uint8_t data1, uint8_t data2) {
    if (state() != State::Ready)
        return;
    const FluidLib& lib = parts_->lib;
    fluid_synth_t* synth = parts_->synth;
    const int channel = status & 0x0F;
    switch (status & 0xF0) {
        case 0x80:
            lib.noteOff(synth, channel, data1);
            break;
        case 0x90:
            // A note-on with velocity 0 is a note-off in MIDI: 0x93, 60, 0 ends key 60 on channel
            // 3.
            if (data2 == 0)
                lib.noteOff(synth, channel, data1);
            else
                lib.noteOn(synth, channel, data1, data2);
            break;
        case 0xA0:
            lib.keyPressure(synth, channel, data1, data2);
            break;
        case 0xB0:
            lib.controlChange(synth, channel, data1, data2);
            break;
        case 0xC0:
            lib.programChange(synth, channel, data1);
            break;
        case 0xD0:
            lib.channelPressure(synth, channel, data1);
            break;
        case 0xE0:
            // Two 7-bit halves, low one first: 0 and 64 give 64 << 7 = 8192, the centre of the
            // range.
            lib.pitchBend(synth, channel, data1 | data2 << 7);
            break;
        default:
            break;
    }
}

void MidiSynth::silence() {
    if (state() == State::Ready)
        parts_->lib.systemReset(parts_->synth);
}

void MidiSynth::render(float* mix, float* scratch, size_t frames, float gain) {
    if (state() != State::Ready)
        return;
    const int count = static_cast<int>(frames);
    // Left is written from index 0 and right from index 1, each in steps of 2, so scratch holds
    // interleaved stereo, 2 * frames floats.
    parts_->lib.writeFloat(parts_->synth, count, scratch, 0, 2, scratch, 1, 2);
    for (size_t i = 0; i < 2 * frames; ++i)
        mix[i] += scratch[i] * gain;
}
