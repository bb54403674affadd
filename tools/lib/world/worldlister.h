// Lists the world of a game data folder through the engine's own map
// readers, so the lister shows exactly what the game loads: each map's
// size, edge mode and counts, or the platform stack of one metatile with
// every cell. The imagery file is found as the game finds it: the folder of
// QZV2.INI's [Paths] ImageFile, relative to the data folder, else the data
// folder itself.
#pragma once

#include <optional>
#include <ostream>
#include <string>

struct MetaTilePlace {
    int map;
    int u;
    int v;
};

// Needs a main heap (ToolHeap). False when the world cannot be read; the
// engine's error text goes to `errors`.
bool listWorld(const std::string& dataFolder, const std::optional<MetaTilePlace>& place,
               std::ostream& out, std::ostream& errors);
