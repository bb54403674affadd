// The sound library's start and end, its preferences, last error and lock,
// and the mix that the host's sound output pulls.
#include <algorithm>
#include <vector>

#include "core/platform/host.h"
#include "media/ail/ailstate.h"

namespace ail {

// Never destroyed: the tower's terms shut the library down from the exit
// handlers, after the program's statics may be gone.
Library& library() {
    static Library& state = *new Library;
    return state;
}

std::recursive_mutex& libraryLock() {
    static std::recursive_mutex& lock = *new std::recursive_mutex;
    return lock;
}

namespace {

// The rate of the mix that nobody pulls.
constexpr int kSilentRate = 22'050;

}  // namespace

void setLastError(std::string text) {
    library().lastError = std::move(text);
}

namespace {

// Called by the host, on its sound thread or at the end of a pass.
void mixForHost(int16_t* samples, size_t frames, void*) {
    std::lock_guard guard(libraryLock());
    Library& state = library();
    std::vector<float>& mix = state.mix;
    std::vector<float>& scratch = state.scratch;
    mix.assign(2 * frames, 0.0f);
    scratch.resize(2 * frames);
    if (AilDigitalDriver* digital = state.digital.get()) {
        const float gain = digital->masterVolume / 127.0f;
        for (auto& sample : digital->samples)
            mixSample(*sample, mix.data(), frames, gain);
    }
    if (AilMidiDriver* midi = state.midi.get()) {
        const float gain = midi->masterVolume / 127.0f;
        for (auto& sequence : midi->sequences)
            renderSequence(*sequence, mix.data(), scratch.data(), frames, gain);
    }
    for (size_t i = 0; i < 2 * frames; ++i)
        samples[i] = static_cast<int16_t>(std::clamp(mix[i] * 32768.0f, -32768.0f, 32767.0f));
}

}  // namespace

bool connectOutput() {
    Library& state = library();
    if (state.outputConnected)
        return true;
    host::Host* machine = host::current();
    // Without a host (tests that need none) nothing pulls the mix: the
    // drivers work all the same and nobody hears them.
    if (!machine) {
        state.outputRate = kSilentRate;
        state.outputConnected = true;
        return true;
    }
    if (!machine->setAudioSource(mixForHost, nullptr)) {
        machine->setAudioSource(nullptr, nullptr);
        setLastError("No sound output on this machine");
        return false;
    }
    state.outputRate = machine->audioRate();
    state.outputConnected = true;
    return true;
}

void disconnectOutput() {
    Library& state = library();
    if (!state.outputConnected)
        return;
    if (host::Host* machine = host::current())
        machine->setAudioSource(nullptr, nullptr);
    state.outputConnected = false;
}

}  // namespace ail

using namespace ail;

void AIL_startup() {
    std::lock_guard guard(libraryLock());
    library() = Library();
    library().started = true;
}

void AIL_shutdown() {
    // The host stops pulling before the drivers go.
    disconnectOutput();
    std::lock_guard guard(libraryLock());
    library() = Library();
}

int32_t AIL_set_preference(uint32_t number, int32_t value) {
    if (number >= kPreferences)
        return 0;
    const int32_t previous = library().preferences[number];
    library().preferences[number] = value;
    return previous;
}

const char* AIL_last_error() {
    return library().lastError.c_str();
}

void AIL_lock() {
    libraryLock().lock();
}

void AIL_unlock() {
    libraryLock().unlock();
}
