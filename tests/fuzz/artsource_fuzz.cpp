// The tile art source on any text: it either throws ArtError or gives tiles
// whose first picture is drawn, fits its file and decodes to itself.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "tests/fuzz/fuzzreach.h"
#include "tests/fuzz/scratch.h"
#include "tools/lib/art/artsource.h"
#include "tools/lib/art/tilerender.h"

namespace {

constexpr const char* kDrawn = "a tile drawn from an art source";
const FuzzPromises promises{kDrawn};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const FuzzInput input = startFuzzInput();
    std::istringstream text(std::string(reinterpret_cast<const char*>(data), size));
    try {
        const ArtSource source = parseArtSource(text, "fuzz");
        const TilePicture picture = renderTile(source, source.tiles.front());
        const std::vector<uint8_t> file = tilePictureFile(picture);
        if (file[0] != picture.rows ||
            decodeTilePicture({file.begin() + 1, file.end()}, picture.rows) != picture)
            std::abort();
        fuzzReached(kDrawn);
    } catch (const ArtError&) {
    }
    return 0;
}
