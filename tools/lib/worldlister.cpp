/*
 * Opens a game data folder's imagery file through the engine's own loading code and prints either
 * a line for each map or the platforms stacked on one metatile. listWorld builds a LoadedWorld,
 * which fills the engine's globals (settings, resFile, tileRes and the map list). The two listing
 * functions read those globals, so they may run only while that object lives. Engine messages
 * reach the caller's error stream through a hook, and a GameError or EngineError ends as a false
 * result.
 */
#include "tools/lib/worldlister.h"

#include <cstdio>

#include "core/errors.h"
#include "core/platform/dospath.h"
#include "core/resources.h"
#include "core/settings.h"
#include "world/tile.h"
#include "world/tileresources.h"

namespace {

constexpr const char* kImageFile = "QZVIMAGE.HRS";

// The hook receives only the text, so the stream it writes to is kept here; it is null except
// during listWorld.
std::ostream* engineText = nullptr;

void toErrors(const char* text) {
    if (engineText)
        *engineText << text;
}

// Pads with zeros to at least `digits` places and cuts nothing: 0x1f with 4 digits gives 001f.
std::string hex(unsigned value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*x", digits, value);
    return text;
}

void listMaps(std::ostream& out) {
    out << worldCount << (worldCount == 1 ? " map\n" : " maps\n");
    for (int16_t n = 0; n < worldCount; ++n) {
        const MapInfo& map = mapList[n];
        // The count comes from the size of the map's platform resource: its bytes divided by the
        // size of one Platform record.
        const int32_t platforms =
            tileResourceSize(tileResId('P', 'L', 'T', n)) / static_cast<int32_t>(sizeof(Platform));
        out << "map " << n << ": size " << map.mapSize << ", edge mode " << map.edgeMode() << ", "
            << map.metaCount << " metatiles, " << platforms << " platforms, " << map.activeCount
            << " active items\n";
    }
}

void listStack(const MetaTilePlace& place, std::ostream& out) {
    MapInfo& map = mapList[place.map];
    MetaTile* meta = map.lookupMeta({static_cast<int16_t>(place.u), static_cast<int16_t>(place.v)});
    out << "map " << place.map << " metatile (" << place.u << ", " << place.v << "): metatile "
        << meta->thisID(static_cast<int16_t>(place.map)).index << ", ambient sound "
        << int(meta->ambientSoundID()) << "\n";
    for (int16_t layer = 0; layer < maxPlatforms; ++layer) {
        // Read before fetching: the fetch puts the cache entry in its place.
        const uint16_t number = meta->stack[layer];
        const Platform* platform = meta->fetchPlatform(static_cast<int16_t>(place.map), layer);
        // A layer without a platform prints nothing, so the layer numbers listed can have gaps.
        if (!platform)
            continue;
        out << "layer " << layer << ": platform " << number << ", height " << platform->height * 8
            << ", flags 0x" << hex(platform->flags, 4) << ", roof " << platform->roofID() << "\n";
        for (int u = 0; u < platformWidth; ++u) {
            out << "  u " << u << ":";
            for (int v = 0; v < platformWidth; ++v) {
                const TileRef& cell = platform->tiles[u][v];
                out << " " << hex(cell.tile, 4) << ":" << hex(cell.flags, 2) << ":"
                    << cell.height * 8;
            }
            out << "\n";
        }
    }
}

// The imagery file open as the game opens it, its tile group as `tileRes`
// and the maps loaded; all undone when it goes.
class LoadedWorld {
public:
    explicit LoadedWorld(const std::string& dataFolder)
        : folder_(dosCurrentDirectory()), settings_(settings) {
        // The order matters: the settings are read with the data folder current, and they name the
        // image file opened below.
        setDosCurrentDirectory(dataFolder);
        readSettings();
        path_ = dataFilePath(settings.imageFile, kImageFile);
        openResourceFile(&resFile, settings.imageFile, "..\\resfile\\", kImageFile,
                         "Imagery resource file", 22);
        tileRes = resFile->openGroup(MAKE_ID('T', 'I', 'L', 'E'), "tile resources");
        initMaps();
    }
    ~LoadedWorld() {
        // Undoes the constructor in reverse: the maps go first, then the group, which is closed
        // through resFile and so must go before it is deleted.
        cleanupMaps();
        if (resFile && tileRes)
            resFile->closeGroup(tileRes);
        tileRes = nullptr;
        delete resFile;
        resFile = nullptr;
        settings = settings_;
        setDosCurrentDirectory(folder_);
    }
    // A copy would release the same globals a second time.
    LoadedWorld(const LoadedWorld&) = delete;
    LoadedWorld& operator=(const LoadedWorld&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string folder_;
    Settings settings_;
    std::string path_;
};

}  // namespace

bool listWorld(const std::string& dataFolder, const std::optional<MetaTilePlace>& place,
               std::ostream& out, std::ostream& errors) {
    engineText = &errors;
    SetMessageHook(toErrors);
    bool listed = false;
    try {
        LoadedWorld world(dataFolder);
        // worldCount is known only once the maps are loaded, so the map number is checked here and
        // not earlier.
        if (place && (place->map < 0 || place->map >= worldCount)) {
            errors << "the world has no map " << place->map << "\n";
        } else {
            out << world.path() << ": ";
            if (place)
                listStack(*place, out);
            else
                listMaps(out);
            listed = true;
        }
    } catch (const GameError& error) {
        const std::string text = error.text;
        errors << error.detail << ": " << text << (text.ends_with('\n') ? "" : "\n");
    } catch (const EngineError&) {
        // The engine has written its text.
    }
    // Buffered text is flushed while the hook and its stream are still set, so it reaches
    // `errors`.
    FlushMessageBuffer();
    SetMessageHook(nullptr);
    engineText = nullptr;
    return listed;
}
