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

namespace host {

namespace {

std::string_view environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// QZV2_SCREENSHOT made absolute when the host is made: the program returns
// to its own folder before it ends.
std::string finalScreenshot;

}  // namespace

std::unique_ptr<Host> createFromEnvironment() {
    if (const std::string_view path = environment("QZV2_SCREENSHOT"); !path.empty()) {
        std::error_code ignored;
        finalScreenshot = std::filesystem::absolute(path, ignored).string();
    }
    const std::string_view choice = environment("QZV2_HOST");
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
        return std::make_unique<HeadlessHost>(std::move(script));
    // Without a display server the window is not tried unless asked for:
    // SDL could still open it on a driver named by SDL_VIDEODRIVER.
    std::string error = "no display (DISPLAY and WAYLAND_DISPLAY are not set)";
    if (choice == "sdl" || SdlHost::displayPresent()) {
        if (std::unique_ptr<SdlHost> sdl = SdlHost::create(script, error))
            return sdl;
    }
    std::fprintf(stderr, "%s: %s; running headless\n",
                 choice.empty() ? "No window" : "QZV2_HOST=sdl", error.c_str());
    return std::make_unique<HeadlessHost>(std::move(script));
}

bool writeFinalScreenshot() {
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

}  // namespace host
