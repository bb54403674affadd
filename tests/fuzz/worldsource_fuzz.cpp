// The world builder's readers on any bytes: the bytes as a world source
// (whose tiles may name the pictures flat and noon.pal of its picture
// folder) and as a tile picture. Each either throws HresError or succeeds.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/fuzz/scratch.h"
#include "tools/lib/art/picturefile.h"
#include "tools/lib/resources/hreswriter.h"
#include "tools/lib/world/worldsource.h"

namespace {

void writeFile(const char* path, const uint8_t* data, size_t size) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

bool writePictureFolder() {
    std::filesystem::create_directory("pics");
    const uint8_t palette[768] = {};
    writeFile("pics/noon.pal", palette, sizeof palette);
    // Two rows: eight pixels copied between skips, then a skip of the row.
    const uint8_t flat[] = {2, 28, 8, 1, 2, 3, 4, 5, 6, 7, 8, 28, 64};
    writeFile("pics/flat.tpic", flat, sizeof flat);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = enterScratchFolder() && writePictureFolder();
    if (!ready)
        std::abort();
    writeFile("w.txt", data, size);
    writeFile("pics/fuzz.tpic", data, size);
    try {
        readWorldSource("w.txt", "pics");
    } catch (const HresError&) {
    }
    try {
        readPictureFile("pics/fuzz.tpic");
    } catch (const HresError&) {
    }
    return 0;
}
