/*
 * Builds the host from environment variables at the start and writes the requested screenshot and
 * sound at the end. The output paths are resolved first and kept in two globals, which the final
 * writers read again. Host creation then checks the host name, loads the script, installs the
 * signal handler and tries the window before falling back to headless. The writers work on
 * current(), so they have to run while the host is still the current one.
 */
#include "host/select.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "host/headless/headlesshost.h"
#include "host/inputscript.h"
#include "host/sdl/sdlhost.h"
#include "host/stopsignal.h"
#include "host/wavwrite.h"

namespace host {

namespace {

// An unset variable and an empty one both come back as an empty view, so callers treat them alike.
// The view points into the environment's own storage and is not a copy.
std::string_view environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// QZV2_SCREENSHOT and QZV2_AUDIO_OUT made absolute when the host is made:
// the program returns to its own folder before it ends.
std::string finalScreenshot;
std::string finalAudio;

std::string absolutePath(std::string_view path) {
    // Passing an error code picks the overload that reports failure through it instead of throwing
    // a filesystem_error.
    std::error_code ignored;
    return std::filesystem::absolute(path, ignored).string();
}

// A headless host, keeping its sound when QZV2_AUDIO_OUT asks for it.
std::unique_ptr<Host> makeHeadless(InputScript script) {
    // finalAudio must already be set here, because it decides whether the sound is kept for
    // writeFinalAudio.
    auto headless = std::make_unique<HeadlessHost>(std::move(script));
    headless->keepAudio(!finalAudio.empty());
    return headless;
}

}  // namespace

std::unique_ptr<Host> createFromEnvironment() {
    if (const std::string_view path = environment("QZV2_SCREENSHOT"); !path.empty())
        finalScreenshot = absolutePath(path);
    const std::string_view audioPath = environment("QZV2_AUDIO_OUT");
    finalAudio = audioPath.empty() ? std::string() : absolutePath(audioPath);
    const std::string_view choice = environment("QZV2_HOST");
    // The name is checked before the script is loaded or a window opened, so a misspelt host ends
    // the start without side effects on the screen.
    if (!choice.empty() && choice != "sdl" && choice != "headless") {
        std::fprintf(stderr, "QZV2_HOST: no host named \"%.*s\" (sdl or headless)\n",
                     static_cast<int>(choice.size()), choice.data());
        return nullptr;
    }

    InputScript script;
    if (const std::string_view path = environment("QZV2_INPUT"); !path.empty()) {
        std::string error;
        std::optional<InputScript> loaded = loadInputScript(std::string(path), error);
        if (!loaded) {
            std::fprintf(stderr, "QZV2_INPUT: %s\n", error.c_str());
            return nullptr;
        }
        script = std::move(*loaded);
    }

    catchStopSignal();
    if (choice == "headless")
        return makeHeadless(std::move(script));
    // Without a display server the window is not tried unless asked for:
    // SDL could still open it on a driver named by SDL_VIDEODRIVER.
    std::string error = "no display (DISPLAY and WAYLAND_DISPLAY are not set)";
    if (choice == "sdl" || SdlHost::displayPresent()) {
        // The script is copied rather than moved, because the headless fallback below still needs
        // it when the window cannot open. On failure, create replaces the default reason in error.
        if (std::unique_ptr<SdlHost> sdl = SdlHost::create(script, error))
            return sdl;
    }
    std::fprintf(stderr, "%s: %s; running headless\n",
                 choice.empty() ? "No window" : "QZV2_HOST=sdl", error.c_str());
    return makeHeadless(std::move(script));
}

bool writeFinalScreenshot() {
    // Falls back to the variable as it stands when no absolute path was stored.
    const std::string path =
        finalScreenshot.empty() ? std::string(environment("QZV2_SCREENSHOT")) : finalScreenshot;
    if (path.empty())
        return true;
    Host* host = current();
    if (host && host->writeScreenshot(path.c_str()))
        return true;
    std::fprintf(stderr, "QZV2_SCREENSHOT: could not write %s\n", path.c_str());
    return false;
}

bool writeFinalAudio() {
    const std::string path =
        finalAudio.empty() ? std::string(environment("QZV2_AUDIO_OUT")) : finalAudio;
    if (path.empty())
        return true;
    // The cast gives null both for another kind of host and for no current host, so one test
    // covers the two.
    const auto* headless = dynamic_cast<const HeadlessHost*>(current());
    if (!headless) {
        std::fprintf(stderr, "QZV2_AUDIO_OUT: only the headless host keeps its sound\n");
        return false;
    }
    if (writePcmWav(path.c_str(), headless->audio(), 2, HeadlessHost::kAudioRate))
        return true;
    std::fprintf(stderr, "QZV2_AUDIO_OUT: could not write %s\n", path.c_str());
    return false;
}

}  // namespace host
