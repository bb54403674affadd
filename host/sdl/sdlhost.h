// The host in a desktop window through SDL2: the frame scaled into a
// resizable window with its aspect kept, keys and mouse turned into BIOS keys
// and frame positions, sound through an audio device when there is one, and
// an optional input script played on the real clock beside the player.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "core/platform/host.h"
#include "host/inputscript.h"
#include "host/keyboard.h"
#include "host/lastframe.h"
#include "host/scriptplayer.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace host {

class SdlHost final : public Host {
public:
    static constexpr int kAudioRate = 22'050;

    // A display server is named: DISPLAY or WAYLAND_DISPLAY is set.
    static bool displayPresent();
    // Opens the window; null, with the reason in `error`, when video cannot
    // start. Without SDL_VIDEODRIVER only the servers named by DISPLAY and
    // WAYLAND_DISPLAY are tried, never SDL's drivers that show nothing.
    static std::unique_ptr<SdlHost> create(InputScript script, std::string& error);
    ~SdlHost() override;
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    void present(const uint8_t* pixels, const Colour* palette) override;
    bool pollEvent(Event& event) override;
    // Only an input script's end closes the input: a window can always type.
    bool inputClosed() const override { return player_.ended(); }
    // A player at the window may answer, a script running or not.
    bool inputScripted() const override { return false; }
    // Closing the window asks the quit question; only SIGTERM stops the run.
    bool stopRequested() const override;
    uint64_t clockMicros() override;
    void endPass(bool busy) override;
    bool setAudioSource(AudioSource source, void* context) override;
    int audioRate() const override { return kAudioRate; }
    bool writeScreenshot(const char* path) override { return frame_.writePng(path); }
    bool frameShown() const override { return !frame_.empty(); }
    bool windowed() const override { return true; }

private:
    explicit SdlHost(InputScript script);
    bool open(std::string& error);
    void openAudio();
    static void fillAudio(void* self, uint8_t* stream, int length);

    // Moves what SDL and the script have into the event queue.
    void pump();
    void onKey(int scancode, bool down, bool repeat, uint16_t sdlModifiers);
    void onMouse(int windowX, int windowY);
    void waitForNextFrameTime();
    void show();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    uint64_t counterStart_ = 0;
    uint64_t counterFrequency_ = 1;

    LastFrame frame_;
    // The window needs the frame drawn again (it was uncovered or resized).
    bool redrawNeeded_ = false;
    // The frame time in which the last pass ended.
    uint64_t passFrameTime_ = 0;

    Keyboard keyboard_;
    int16_t mouseX_ = -1, mouseY_ = -1;
    std::deque<Event> events_;
    ScriptPlayer player_;

    uint32_t audioDevice_ = 0;
    bool audioTried_ = false;
    AudioSource audioSource_ = nullptr;
    void* audioContext_ = nullptr;
};

}  // namespace host
