/*
 * Opens a data folder's world in the engine's global state, runs a callback on it and puts the
 * globals back. LoadedWorld's constructor and close frame the use of settings, resFile, tileRes
 * and the current directory; useLoadedWorld adds a message hook that sends engine text to the
 * caller's stream. As these are single globals, one world must be closed before the next is
 * opened.
 */
#include "tools/lib/loadedworld.h"

#include "core/errors.h"
#include "core/platform/dospath.h"
#include "core/resources.h"
#include "world/tile.h"

namespace {

constexpr const char* kImageFile = "QZVIMAGE.HRS";
constexpr int8_t kCannotOpen = 22;

}  // namespace

LoadedWorld::LoadedWorld(const std::string& dataFolder)
    : folder_(dosCurrentDirectory()), settings_(settings) {
    // The initialisers have saved the old folder and settings by now; both change from here on.
    setDosCurrentDirectory(dataFolder);
    try {
        readSettings();
        path_ = dataFilePath(settings.imageFile, kImageFile);
        openResourceFile(&resFile, settings.imageFile, "..\\resfile\\", kImageFile,
                         "Imagery resource file", kCannotOpen);
        tileRes = resFile->openGroup(MAKE_ID('T', 'I', 'L', 'E'), "tile resources");
        initMaps();
    } catch (...) {
        close();
        throw;
    }
}

LoadedWorld::~LoadedWorld() {
    close();
}

void LoadedWorld::close() {
    cleanupMaps();
    // The group is closed through resFile, so this has to come before the file is deleted.
    if (resFile && tileRes)
        resFile->closeGroup(tileRes);
    tileRes = nullptr;
    delete resFile;
    resFile = nullptr;
    settings = settings_;
    setDosCurrentDirectory(folder_);
}

namespace {

std::ostream* engineText = nullptr;

void toErrors(const char* text) {
    if (engineText)
        *engineText << text;
}

}  // namespace

bool useLoadedWorld(const std::string& dataFolder, std::optional<int16_t> map, std::ostream& errors,
                    const std::function<void(LoadedWorld&)>& use) {
    engineText = &errors;
    SetMessageHook(toErrors);
    bool used = false;
    try {
        LoadedWorld world(dataFolder);
        if (map && (*map < 0 || *map >= worldCount)) {
            errors << "the world has no map " << *map << "\n";
        } else {
            use(world);
            // Reached only when use returns; an error caught below leaves the result false.
            used = true;
        }
    } catch (const GameError& error) {
        const std::string text = error.text;
        errors << error.detail << ": " << text << (text.ends_with('\n') ? "" : "\n");
    } catch (const EngineError&) {
        // The engine has written its text.
    }
    // The hook must still be in place here, so that buffered text reaches errors. It goes
    // afterwards, because engineText points at the caller's stream.
    FlushMessageBuffer();
    SetMessageHook(nullptr);
    engineText = nullptr;
    return used;
}
