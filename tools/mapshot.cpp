// mapshot <data folder> <map> <u> <v> <z> <picture.png>: the map view of a
// game data folder's world centred on a point (in units) of a map, as the
// game draws it for a new game at noon, written as a PNG picture.
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "host/pngwrite.h"
#include "tools/lib/art/viewshot.h"
#include "tools/lib/toolheap.h"

namespace {

bool number(const char* text, int16_t& value) {
    char* end = nullptr;
    const long read = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || read < -32768 || read > 32767)
        return false;
    value = static_cast<int16_t>(read);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int16_t map = 0;
    TilePoint centre{};
    if (argc != 7 || !number(argv[2], map) || !number(argv[3], centre.u) ||
        !number(argv[4], centre.v) || !number(argv[5], centre.z)) {
        std::fprintf(stderr, "usage: mapshot <data folder> <map> <u> <v> <z> <picture.png>\n");
        return 2;
    }
    ToolHeap heap;
    ViewShot shot;
    if (!shootMapView(argv[1], map, centre, shot, std::cerr))
        return 1;
    if (!host::writeRgbPng(argv[6], unsigned(shot.width), unsigned(shot.height), shot.pixels.data(),
                           shot.palette.data())) {
        std::fprintf(stderr, "mapshot: cannot write %s\n", argv[6]);
        return 1;
    }
    return 0;
}
