// worldlist <data folder> [<map> <u> <v>]: lists the maps of a game data
// folder's world as the game loads them, or the platform stack of one
// metatile with its cells (docs/world-source.md).
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>

#include "tools/lib/toolheap.h"
#include "tools/lib/world/worldlister.h"

namespace {

bool number(const char* text, int& value) {
    char* end = nullptr;
    const long read = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || read < -32768 || read > 32767)
        return false;
    value = static_cast<int>(read);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<MetaTilePlace> place;
    if (argc == 5) {
        place.emplace();
        if (!number(argv[2], place->map) || !number(argv[3], place->u) ||
            !number(argv[4], place->v))
            argc = 0;
    }
    if (argc != 2 && argc != 5) {
        std::fprintf(stderr, "usage: worldlist <data folder> [<map> <u> <v>]\n");
        return 2;
    }
    ToolHeap heap;
    return listWorld(argv[1], place, std::cout, std::cerr) ? 0 : 1;
}
