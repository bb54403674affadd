// worldbuild <world source> <picture folder> <imagery file>: builds the
// imagery file's tile group from a world source and the tile pictures and
// palette in the picture folder (docs/world-source.md).
#include <cstdio>

#include "tools/lib/worldwriter.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: worldbuild <world source> <picture folder> <imagery file>\n");
        return 2;
    }
    try {
        buildImageryFile(argv[1], argv[2], argv[3]);
    } catch (const HresError& error) {
        std::fprintf(stderr, "worldbuild: %s\n", error.what());
        return 1;
    }
    return 0;
}
