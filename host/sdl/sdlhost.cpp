#include "host/sdl/sdlhost.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "host/sdl/quietsound.h"
#include "host/sdl/sdlkeys.h"
#include "host/sdl/viewport.h"
#include "host/stopsignal.h"

namespace host {

namespace {

bool environmentSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

}  // namespace

bool SdlHost::displayPresent() {
    return environmentSet("DISPLAY") || environmentSet("WAYLAND_DISPLAY");
}

std::unique_ptr<SdlHost> SdlHost::create(InputScript script, std::string& error) {
    std::unique_ptr<SdlHost> host(new SdlHost(std::move(script)));
    if (!host->open(error))
        return nullptr;
    return host;
}

SdlHost::SdlHost(InputScript script) : player_(std::move(script)) {}

SdlHost::~SdlHost() {
    if (audioDevice_)
        SDL_CloseAudioDevice(audioDevice_);
    if (texture_)
        SDL_DestroyTexture(texture_);
    if (renderer_)
        SDL_DestroyRenderer(renderer_);
    if (window_)
        SDL_DestroyWindow(window_);
    SDL_Quit();
}

bool SdlHost::open(std::string& error) {
    // Left to itself SDL ends up in an invisible window when no display
    // answers; a driver named by the player is still honoured.
    if (!environmentSet("SDL_VIDEODRIVER")) {
        if (!displayPresent()) {
            error = "no display (DISPLAY and WAYLAND_DISPLAY are not set)";
            return false;
        }
        const char* drivers = !environmentSet("WAYLAND_DISPLAY") ? "x11"
                              : environmentSet("DISPLAY")        ? "x11,wayland"
                                                                 : "wayland";
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers);
    }
    // SIGINT is the game's Ctrl-C and SIGTERM its stop (host/stopsignal.h),
    // never SDL's quit event, which stands for closing the window.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return false;
    }
    // Sharp pixels when the frame is scaled up.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    window_ = SDL_CreateWindow("QZV2", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kScreenWidth,
                               kScreenHeight, SDL_WINDOW_RESIZABLE);
    renderer_ = window_ ? SDL_CreateRenderer(window_, -1, 0) : nullptr;
    texture_ = renderer_
                   ? SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STREAMING, kScreenWidth, kScreenHeight)
                   : nullptr;
    if (!texture_) {
        error = SDL_GetError();
        return false;
    }
    // Keys are read by scan code; the game draws its own mouse pointer.
    SDL_StopTextInput();
    SDL_ShowCursor(SDL_DISABLE);
    counterFrequency_ = SDL_GetPerformanceFrequency();
    counterStart_ = SDL_GetPerformanceCounter();
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderPresent(renderer_);
    return true;
}

uint64_t SdlHost::clockMicros() {
    // Seconds and the remainder apart, so the product cannot overflow.
    const uint64_t ticks = SDL_GetPerformanceCounter() - counterStart_;
    return ticks / counterFrequency_ * 1'000'000 +
           ticks % counterFrequency_ * 1'000'000 / counterFrequency_;
}

// The video card hands over at most one frame a frame time; it is shown at
// the end of the pass. A frame handed over as the program ends (for its last
// screenshot) is only kept: the renderer's libraries may already be torn down.
void SdlHost::present(const uint8_t* pixels, const Colour* palette) {
    frame_.keep(pixels, palette);
    redrawNeeded_ = true;
}

bool SdlHost::stopRequested() const {
    return stopSignalled();
}

bool SdlHost::pollEvent(Event& event) {
    if (events_.empty())
        pump();
    if (events_.empty())
        return false;
    event = events_.front();
    events_.pop_front();
    return true;
}

void SdlHost::endPass(bool busy) {
    pump();
    if (redrawNeeded_)
        show();
    if (!busy)
        waitForNextFrameTime();
}

// A pass that ends in the frame time in which the last one ended waits for
// the next: an idle loop makes one pass a frame time, as often as the video
// card looks at its picture, and a loop whose passes take longer never waits.
void SdlHost::waitForNextFrameTime() {
    uint64_t now = clockMicros();
    if (now / kFrameMicros == passFrameTime_) {
        const uint64_t next = (passFrameTime_ + 1) * kFrameMicros;
        SDL_Delay(static_cast<uint32_t>((next - now + 999) / 1000));
        now = clockMicros();
    }
    passFrameTime_ = now / kFrameMicros;
}

void SdlHost::pump() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                events_.push_back({.type = Event::Type::WindowClose});
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                onKey(event.key.keysym.scancode, event.type == SDL_KEYDOWN, event.key.repeat != 0,
                      event.key.keysym.mod);
                break;
            case SDL_MOUSEMOTION:
                onMouse(event.motion.x, event.motion.y);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (event.button.button != SDL_BUTTON_LEFT &&
                    event.button.button != SDL_BUTTON_RIGHT) {
                    break;
                }
                onMouse(event.button.x, event.button.y);
                events_.push_back(
                    {.type = Event::Type::MouseButton,
                     .button = uint8_t(event.button.button == SDL_BUTTON_LEFT ? 0 : 1),
                     .pressed = event.type == SDL_MOUSEBUTTONDOWN});
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    // Keys let go of elsewhere never come back up here.
                    if (std::optional<Event> up = keyboard_.releaseAll())
                        events_.push_back(*up);
                } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                           event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    redrawNeeded_ = true;
                }
                break;
            default:
                break;
        }
    }
    player_.run(clockMicros(), events_, *this);
}

void SdlHost::onKey(int scancode, bool down, bool repeat, uint16_t sdlModifiers) {
    const Key* key = pcKey(scancode);
    if (!key)
        return;
    // The desktop owns the lock states; take them as they are now.
    keyboard_.setLocks(((sdlModifiers & KMOD_NUM) ? kNumLock : 0) |
                       ((sdlModifiers & KMOD_CAPS) ? kCapsLock : 0));
    if (!down) {
        events_.push_back(keyboard_.keyUp(*key));
    } else if (!(repeat && key->kind == Key::Kind::Modifier)) {
        if (std::optional<Event> event = keyboard_.keyDown(*key))
            events_.push_back(*event);
    }
}

void SdlHost::onMouse(int windowX, int windowY) {
    int width = 0, height = 0, x = 0, y = 0;
    SDL_GetWindowSize(window_, &width, &height);
    Viewport::fit(width, height).toFrame(windowX, windowY, x, y);
    if (x == mouseX_ && y == mouseY_)
        return;
    mouseX_ = static_cast<int16_t>(x);
    mouseY_ = static_cast<int16_t>(y);
    events_.push_back({.type = Event::Type::MouseMove, .x = mouseX_, .y = mouseY_});
}

void SdlHost::show() {
    redrawNeeded_ = false;
    uint32_t colours[256];
    for (int i = 0; i < 256; ++i) {
        const Colour& c = frame_.palette()[i];
        colours[i] = 0xFF000000u | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b;
    }
    void* texels = nullptr;
    int pitch = 0;
    if (!frame_.empty() && SDL_LockTexture(texture_, nullptr, &texels, &pitch) == 0) {
        const uint8_t* source = frame_.pixels();
        for (int y = 0; y < kScreenHeight; ++y, source += kScreenWidth) {
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(texels) + y * pitch);
            for (int x = 0; x < kScreenWidth; ++x)
                row[x] = colours[source[x]];
        }
        SDL_UnlockTexture(texture_);
    }
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    const Viewport view = Viewport::fit(width, height);
    const SDL_Rect target{view.x, view.y, view.width, view.height};
    SDL_RenderClear(renderer_);
    if (!frame_.empty())
        SDL_RenderCopy(renderer_, texture_, nullptr, &target);
    SDL_RenderPresent(renderer_);
}

bool SdlHost::setAudioSource(AudioSource source, void* context) {
    if (source && !audioTried_)
        openAudio();
    if (audioDevice_)
        SDL_LockAudioDevice(audioDevice_);
    audioSource_ = source;
    audioContext_ = context;
    if (audioDevice_)
        SDL_UnlockAudioDevice(audioDevice_);
    return source && audioDevice_;
}

// Without a device the game is silent, which is no fault.
void SdlHost::openAudio() {
    audioTried_ = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return;
    SDL_AudioSpec wanted{};
    wanted.freq = kAudioRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = fillAudio;
    wanted.userdata = this;
    {
        // With no changes allowed SDL converts to whatever the device plays.
        const QuietSoundLibrary quiet;
        audioDevice_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    }
    if (!audioDevice_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    SDL_PauseAudioDevice(audioDevice_, 0);
}

// Runs on SDL's audio thread, with the device locked.
void SdlHost::fillAudio(void* self, uint8_t* stream, int length) {
    const auto* host = static_cast<const SdlHost*>(self);
    if (!host->audioSource_) {
        std::memset(stream, 0, static_cast<size_t>(length));
        return;
    }
    host->audioSource_(reinterpret_cast<int16_t*>(stream),
                       static_cast<size_t>(length) / (2 * sizeof(int16_t)), host->audioContext_);
}

}  // namespace host
