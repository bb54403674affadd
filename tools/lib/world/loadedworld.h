// The world of a game data folder loaded as the game loads it: the imagery
// file found through QZV2.INI's [Paths] ImageFile (relative to the folder;
// the folder itself without one), opened as `resFile`, its tile group as
// `tileRes`, and the maps loaded by `initMaps`. When the folder has an
// object file (QZV.HRS, found through [Paths] MainResFile), its group `LIST`
// is opened as `listRes` and a new game's prototypes, worlds, actors and
// objects are made from it, with the sprites they are drawn with, unless it
// holds none of them. All undone
// when it goes; the settings and the emulated current directory are given
// back. Needs a main heap. Throws the engine's errors.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "core/files/settings.h"

class LoadedWorld {
public:
    explicit LoadedWorld(const std::string& dataFolder);
    ~LoadedWorld();
    LoadedWorld(const LoadedWorld&) = delete;
    LoadedWorld& operator=(const LoadedWorld&) = delete;

    // The imagery file's DOS name, relative to the data folder.
    const std::string& path() const { return path_; }
    // Whether the world's objects were made.
    bool hasObjects() const { return objects_; }
    // Whether the object file was there but holds no prototypes, objects or
    // actors: the world has none, and no object was made.
    bool hasEmptyObjectFile() const { return emptyObjectFile_; }

private:
    void openObjects();
    void close();

    std::string folder_;
    Settings settings_;
    std::string path_;
    bool objectFile_ = false;
    bool objects_ = false;
    bool emptyObjectFile_ = false;
};

// Loads the world of a data folder and hands it to `use`, once `map`, when
// given, is known to be one of its maps. The engine's texts and errors, and
// a map the world lacks, go to `errors`; false then.
bool useLoadedWorld(const std::string& dataFolder, std::optional<int16_t> map, std::ostream& errors,
                    const std::function<void(LoadedWorld&)>& use);
