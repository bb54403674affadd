// worldbuild <world source> <picture folder> <imagery file> [<sprite source>
// [<description>]]: builds the imagery file's tile group from a world source
// and the tile pictures and palette in the picture folder
// (docs/world-source.md), its sprite groups from a sprite source
// (docs/sprites.md), and the groups of a resource description
// (docs/resource-files.md).
#include <cstdio>

#include "tools/lib/world/worldwriter.h"

int main(int argc, char** argv) {
    if (argc < 4 || argc > 6) {
        std::fprintf(stderr,
                     "usage: worldbuild <world source> <picture folder> <imagery file> "
                     "[<sprite source> [<description>]]\n");
        return 2;
    }
    try {
        buildImageryFile(argv[1], argv[2], argv[3], argc >= 5 ? argv[4] : "",
                         argc == 6 ? argv[5] : "");
    } catch (const HresError& error) {
        std::fprintf(stderr, "worldbuild: %s\n", error.what());
        return 1;
    }
    return 0;
}
