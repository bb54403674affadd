// A General MIDI synthesiser over FluidSynth: it takes channel messages and
// renders stereo frames. The only code that includes FluidSynth.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class MidiSynth {
public:
    // A synthesiser with the sound font loaded, rendering at `rate`; null,
    // with the reason in `error`, when it cannot be made.
    static std::unique_ptr<MidiSynth> create(const std::string& soundFont, int rate,
                                             std::string& error);
    // Whether the file is a sound font the synthesiser can load.
    static bool isSoundFont(const std::string& path);
    ~MidiSynth();
    MidiSynth(const MidiSynth&) = delete;
    MidiSynth& operator=(const MidiSynth&) = delete;

    // One channel message: status byte and its data bytes.
    void send(uint8_t status, uint8_t data1, uint8_t data2);
    // Ends every sounding note at once and puts the controllers back.
    void silence();
    // Adds `frames` stereo frames, scaled by `gain`, into `mix`; `scratch`
    // holds at least as many stereo frames.
    void render(float* mix, float* scratch, size_t frames, float gain);

private:
    struct Parts;
    explicit MidiSynth(std::unique_ptr<Parts> parts);
    std::unique_ptr<Parts> parts_;
};
