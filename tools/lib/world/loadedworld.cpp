#include "tools/lib/world/loadedworld.h"

#include "actors/actorstate.h"
#include "core/errors/errors.h"
#include "core/platform/dospath.h"
#include "core/resources/resources.h"
#include "objects/prototypes/protoload.h"
#include "objects/store/objectstate.h"
#include "world/map/tile.h"
#include "world/worldstate.h"

namespace {

constexpr const char* kImageFile = "QZVIMAGE.HRS";
constexpr const char* kObjectFile = "QZV.HRS";
constexpr int8_t kCannotOpen = 22;
// What a new game's stores are made from: the object and actor prototypes,
// the objects and the actors.
constexpr RES_ID kStoreResources[] = {numberedId(MAKE_ID('P', 'R', 'O', 0), 0),
                                      numberedId(MAKE_ID('P', 'R', 'O', 0), 1),
                                      MAKE_ID('O', 'B', 'J', 'E'), MAKE_ID('A', 'C', 'T', 'O')};

// An object group without any of them makes a world without objects, actors
// or scripts, which the tools draw and list as such.
bool holdsNoStores(ResourceContext* group) {
    for (RES_ID id : kStoreResources)
        if (group->size(id) > 0)
            return false;
    return true;
}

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
        if (dosExists(dataFilePath(settings.mainResFile, kObjectFile)))
            openObjects();
    } catch (...) {
        close();
        throw;
    }
}

LoadedWorld::~LoadedWorld() {
    close();
}

// As a new game makes them: the prototypes at start-up, then the worlds,
// the actors and the objects; and the sprites that draw them.
void LoadedWorld::openObjects() {
    objectFile_ = true;
    openResourceFile(&objResFile, settings.mainResFile, "..\\resfile\\", kObjectFile,
                     "Object resource file", kCannotOpen);
    listRes = objResFile->openGroup(MAKE_ID('L', 'I', 'S', 'T'), "list resources");
    if (holdsNoStores(listRes)) {
        emptyObjectFile_ = true;
        return;
    }
    objects_ = true;
    initPrototypes();
    initWorlds();
    initActors();
    initObjects();
    initSprites();
}

void LoadedWorld::close() {
    if (objects_) {
        // The actors give their appearances back before the sprites go.
        cleanupObjects();
        cleanupActors();
        cleanupSprites();
        cleanupWorlds();
        cleanupPrototypes();
        objects_ = false;
    }
    if (objectFile_) {
        if (objResFile && listRes)
            objResFile->closeGroup(listRes);
        listRes = nullptr;
        delete objResFile;
        objResFile = nullptr;
        objectFile_ = false;
        emptyObjectFile_ = false;
    }
    cleanupMaps();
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
        if (world.hasEmptyObjectFile())
            errors << dataFilePath(settings.mainResFile, kObjectFile)
                   << " holds no prototypes or objects: the world has none\n";
        if (map && (*map < 0 || *map >= worldCount)) {
            errors << "the world has no map " << *map << "\n";
        } else {
            use(world);
            used = true;
        }
    } catch (const GameError& error) {
        const std::string text = error.text;
        errors << error.detail << ": " << text << (text.ends_with('\n') ? "" : "\n");
    } catch (const EngineError&) {
        // The engine has written its text.
    }
    FlushMessageBuffer();
    SetMessageHook(nullptr);
    engineText = nullptr;
    return used;
}
