// A picture of the map view of a game data folder's world, drawn by the
// engine's own map view exactly as the game draws it for a new game at
// noon: the view centred on a point as the view centre actor would centre
// it, the roof over that point left out, the tiles drawn back to front and
// the objects over them. No pointer and no window.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "core/platform/host.h"
#include "objects/store/objects.h"

struct ViewShot {
    int16_t width = 0, height = 0;
    std::vector<uint8_t> pixels;        // palette indices, row by row
    std::vector<host::Colour> palette;  // the noon palette, 256 colours
};

// A new game's tile states, the noon palette and the view's buffer, for a
// loaded world (LoadedWorld); given back when it goes.
class NewGameView {
public:
    NewGameView();
    ~NewGameView() { close(); }
    NewGameView(const NewGameView&) = delete;
    NewGameView& operator=(const NewGameView&) = delete;

private:
    void close();
};

// Draws map `map` centred on `centre` (in units). Needs a main heap
// (ToolHeap). False when the world cannot be read or has no such map; the
// engine's error text goes to `errors`.
bool shootMapView(const std::string& dataFolder, int16_t map, const TilePoint& centre,
                  ViewShot& shot, std::ostream& errors);
