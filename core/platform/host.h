// The narrow interface between the emulated PC and the machine it runs on.
// The engine owns it; host/sdl and host/headless implement it. Nothing here
// names a library type.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace host {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
// The frame time of the 70 Hz screen the game was made for. The emulated
// video card looks at its picture once in each, counted from 0 on the host's
// clock, and the host shows what it is handed.
constexpr uint64_t kFrameMicros = 1'000'000 / 70;

// One entry of the 256-colour palette, 8 bits a component.
struct Colour {
    uint8_t r, g, b;
};

// BIOS shift-flag bits as the keyboard services report them (service 2).
enum ShiftFlag : uint8_t {
    kRightShift = 0x01,
    kLeftShift = 0x02,
    kCtrl = 0x04,
    kAlt = 0x08,
};

struct Event {
    enum class Type : uint8_t {
        KeyDown,      // a key as the BIOS would buffer it
        KeyUp,        // only the shift flags change
        MouseMove,    // pointer position in frame pixels
        MouseButton,  // a button went down or up
        BreakKey,     // Ctrl-C (key 0x2E03) or Ctrl-Break (key 0)
        WindowClose,  // the player closed the window; the game takes it as Ctrl-Break
    };
    Type type;
    // KeyDown: the BIOS key word, scan code in the high byte, character in the low.
    // BreakKey: 0x2E03 for Ctrl-C, 0 for Ctrl-Break.
    uint16_t key = 0;
    // KeyDown and KeyUp: the BIOS shift flags after the event.
    uint8_t shiftFlags = 0;
    // MouseMove: position in frame pixels; MouseButton: 0 left, 1 right.
    int16_t x = 0, y = 0;
    uint8_t button = 0;
    bool pressed = false;
};

// Fills `frames` stereo frames of 16-bit samples; called by the host when it
// wants audio. Set by the sound layer.
using AudioSource = void (*)(int16_t* samples, std::size_t frames, void* context);

class Host {
public:
    virtual ~Host() = default;

    // Shows a 640x480 frame of palette indices.
    virtual void present(const uint8_t* pixels, const Colour* palette) = 0;
    // Takes the next input event; false when none is waiting now.
    virtual bool pollEvent(Event& event) = 0;
    // True once no further input can ever arrive (an input script that has
    // run out); a prompt waiting for a key then gives up.
    virtual bool inputClosed() const = 0;
    // True when the input is an input script, with no player at the keys.
    // A script is written for what the game shows; a question asked on the
    // console shows in no frame, so none of its keys is meant as an answer.
    virtual bool inputScripted() const = 0;
    // True once the run is to stop without a question, as after a quit the
    // player confirmed: the program was told to stop from outside (SIGTERM),
    // or, without a window, the input has closed.
    virtual bool stopRequested() const = 0;
    // Monotonic time in microseconds.
    virtual uint64_t clockMicros() = 0;
    // Called once at the end of every main-loop pass and while a caller waits.
    // A real host, unless the caller is busy, waits for the next frame time
    // when no frame time began since the last call, so that an idle loop
    // makes one pass a frame; the headless host advances its clock by one
    // fixed step.
    virtual void endPass(bool busy) = 0;
    // Sets the source the sound output pulls from (null: none). True when a
    // source is set and the host has an output that will pull from it.
    virtual bool setAudioSource(AudioSource source, void* context) = 0;
    virtual int audioRate() const = 0;
    // Writes the last frame presented as PNG; false on failure.
    virtual bool writeScreenshot(const char* path) = 0;
    // Whether a frame has been presented yet.
    virtual bool frameShown() const = 0;
    // Whether the game is shown in a window, where the player does not watch
    // the terminal that started it.
    virtual bool windowed() const = 0;
};

// The host the emulation runs on; set once by the program before anything
// uses the platform services, null in tests that need none.
Host* current();
void setCurrent(Host* host);

}  // namespace host
