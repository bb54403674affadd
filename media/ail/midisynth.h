// A General MIDI synthesiser over FluidSynth: it takes channel messages and
// renders stereo frames. The library and the sound font are loaded on a
// thread of the synthesiser's own when it is first asked to play, so that
// neither the program's start nor the game waits for them; until they are
// in, the synthesiser is not ready and makes no sound.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

class MidiSynth {
public:
    enum class State { Idle, Loading, Ready, Failed };

    // A synthesiser that will play with the sound font at `rate`.
    MidiSynth(std::string soundFont, int rate);
    // Whether the file is a sound font: a RIFF file of form "sfbk".
    static bool isSoundFont(const std::string& path);
    // A load under way stops at its next step, and is waited for: the sound
    // font's own loading cannot be broken off.
    ~MidiSynth();
    MidiSynth(const MidiSynth&) = delete;
    MidiSynth& operator=(const MidiSynth&) = delete;

    // Starts loading the library and the sound font, the first time.
    void load();
    State state() const { return state_.load(std::memory_order_acquire); }
    // Why the synthesiser failed.
    std::string error() const;
    // Returns once a load that was started has ended.
    void waitLoaded();

    // These do nothing until the synthesiser is ready.
    // One channel message: status byte and its data bytes.
    void send(uint8_t status, uint8_t data1, uint8_t data2);
    // Ends every sounding note at once and puts the controllers back.
    void silence();
    // Adds `frames` stereo frames, scaled by `gain`, into `mix`; `scratch`
    // holds at least as many stereo frames.
    void render(float* mix, float* scratch, size_t frames, float gain);

private:
    struct Parts;
    void loadParts();
    void ended(State state, std::string error);

    const std::string soundFont_;
    const int rate_;
    std::unique_ptr<Parts> parts_;
    std::atomic<State> state_{State::Idle};
    std::atomic<bool> cancelled_{false};
    mutable std::mutex mutex_;
    std::condition_variable loadEnded_;
    std::string error_;
    std::thread loader_;
};
