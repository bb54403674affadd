// Draws a world's tile pictures and its palette from an art source
// (docs/tile-art.md):
//   tileart <art source> <output folder>   <name>.tpic for each tile, noon.pal
//   tileart --sheet <out.png> <art source> every picture on one sheet
//   tileart --scene <out.png> <art source> a metatile of them as the map shows it
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

#include "tools/lib/art/artsource.h"
#include "tools/lib/art/tilerender.h"
#include "tools/lib/art/tileviews.h"

namespace {

void writeFile(const std::filesystem::path& path, const uint8_t* bytes, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes), std::streamsize(size));
    // Closing before the test flushes the buffered bytes, so a write that fails only then is
    // reported too.
    out.close();
    if (!out)
        throw ArtError(path.string() + ": cannot be written");
}

// Takes each file's name from the tile with the same index as the picture, so `pictures` must be
// in the order of source.tiles.
void writeOutput(const ArtSource& source, const std::vector<TilePicture>& pictures,
                 const std::filesystem::path& folder) {
    std::error_code error;
    // A folder that already exists is no error here.
    std::filesystem::create_directories(folder, error);
    if (error)
        throw ArtError(folder.string() + ": " + error.message());
    for (size_t i = 0; i < pictures.size(); ++i) {
        const std::vector<uint8_t> file = tilePictureFile(pictures[i]);
        writeFile(folder / (source.tiles[i].name + ".tpic"), file.data(), file.size());
    }
    const std::array<uint8_t, 768> palette = paletteBytes(source);
    writeFile(folder / "noon.pal", palette.data(), palette.size());
}

}  // namespace

int main(int argc, char** argv) {
    const bool view =
        argc > 1 && (!std::strcmp(argv[1], "--sheet") || !std::strcmp(argv[1], "--scene"));
    // A view needs both its paths, so argc is 4; plain output has argc 3. There a first argument
    // starting with a dash is refused, so a mistyped option gets the usage text instead of being
    // read as a source name. The count is tested first, so argv[1] is read only when it exists.
    if (view ? argc != 4 : argc != 3 || argv[1][0] == '-') {
        std::fprintf(stderr,
                     "usage: tileart <art source> <output folder>\n"
                     "       tileart --sheet|--scene <picture.png> <art source>\n");
        return 2;
    }
    try {
        // The source is the last argument in both forms, while argv[2] is the output in both.
        const ArtSource source = readArtSource(argv[view ? 3 : 1]);
        std::vector<TilePicture> pictures;
        for (const ArtTile& tile : source.tiles)
            pictures.push_back(renderTile(source, tile));
        if (!view) {
            writeOutput(source, pictures, argv[2]);
            return 0;
        }
        bool written;
        if (!std::strcmp(argv[1], "--sheet")) {
            written = writeContactSheet(source, pictures, argv[2]);
        } else {
            // The scene looks its pictures up by tile name; if a name occurs twice, emplace keeps
            // the first picture.
            std::map<std::string, TilePicture> byName;
            for (size_t i = 0; i < pictures.size(); ++i)
                byName.emplace(source.tiles[i].name, pictures[i]);
            written = writeTileScene(source, byName, argv[2]);
        }
        // The view writers report failure by their result, which becomes an ArtError so that the
        // handler below prints it like the others.
        if (!written)
            throw ArtError(std::string(argv[2]) + ": cannot be written");
    } catch (const ArtError& error) {
        std::fprintf(stderr, "tileart: %s\n", error.what());
        return 1;
    }
    return 0;
}
