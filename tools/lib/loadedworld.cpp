#include "tools/lib/loadedworld.h"

#include "core/platform/dospath.h"
#include "core/resources.h"
#include "world/tile.h"

namespace {

constexpr const char* kImageFile = "QZVIMAGE.HRS";
constexpr int8_t kCannotOpen = 22;

}  // namespace

LoadedWorld::LoadedWorld(const std::string& dataFolder)
    : folder_(dosCurrentDirectory()), settings_(settings) {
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
    if (resFile && tileRes)
        resFile->closeGroup(tileRes);
    tileRes = nullptr;
    delete resFile;
    resFile = nullptr;
    settings = settings_;
    setDosCurrentDirectory(folder_);
}
