/*
 * Makes the input files of the world tools' tests and builds an imagery file from them. Pictures
 * and palette are plain byte patterns, while the world is one source text that refers to them by
 * name, so a picture renamed here must be renamed there too.
 */
#include "tests/tools/worldfixture.h"

#include <fstream>

#include "tools/lib/world/worldwriter.h"

namespace {

void writeBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// `rows` must be 1 to 255, since it is stored in one byte and `rows - 1` skipped rows follow the
// copied one. For 32 rows the file has 1 + 35 + 31 = 67 bytes.
std::vector<uint8_t> pictureFile(size_t rows) {
    std::vector<uint8_t> bytes = {static_cast<uint8_t>(rows)};
    const std::vector<uint8_t> flat = flatPictureEncoding();
    bytes.insert(bytes.end(), flat.begin(), flat.begin() + 35);  // the copied row
    bytes.resize(bytes.size() + rows - 1, 64);
    return bytes;
}

}  // namespace

// Every row covers 64 pixels: skip 16, copy 32, skip 16 in the first, one skip of 64 in the other
// 31. The first row takes 2 + 32 + 1 = 35 bytes, the count pictureFile relies on.
std::vector<uint8_t> flatPictureEncoding() {
    std::vector<uint8_t> bytes = {16, 32};
    bytes.resize(bytes.size() + 32, 7);
    bytes.push_back(16);
    bytes.resize(bytes.size() + 31, 64);
    return bytes;
}

void writeTestPictures(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    std::vector<uint8_t> palette(768);
    for (size_t i = 0; i < palette.size(); ++i)
        palette[i] = static_cast<uint8_t>(i % 64);
    writeBytes(folder / "noon.pal", palette);
    writeBytes(folder / "flat.tpic", pictureFile(32));
    writeBytes(folder / "other.tpic", pictureFile(32));
    writeBytes(folder / "block.tpic", pictureFile(80));
}

void writeSkipPicture(const std::filesystem::path& path, uint8_t declared, size_t rows) {
    std::vector<uint8_t> bytes = {declared};
    bytes.resize(rows + 1, 64);
    writeBytes(path, bytes);
}

// All four cells of field's grid show `ground`, which has the door at u 7, v 4 and 5, so the door
// needs four instances, each 8 tiles from the next. Only `wood` has `roof`, hence the one trigger,
// at v 8 + 1 = 9.
const char* const kSmallWorldSource = R"(# A small world of two maps.
palette noon
tile grass picture=flat kinds=0
tile water1 picture=flat kinds=7 height=8
tile water2 picture=other kinds=7 height=8
cycle water rate=10 frames=water1,water2
tile pond picture=flat kinds=7 height=8 cycle=water
bank 2
tile wall picture=block kinds=6 height=48 masking=1 mask=0x0660
tile slope picture=other kinds=0,3 corners=0,0,16,16
tile spot picture=- kinds=9
alias g grass
alias W wall@8!08

map field size=2 edge=2
  group door states=2 size=1,2 script=3 assoc=5,6
    wall wall
    g    pond@16
  end
  group trigger states=1 size=1,1
    spot!08
  end
  platform ground
    g g g g g g g g
    g g g g g g g g
    g g pond g g g g g
    g g g g g g g g
    g g g g g g g g
    g g g g g g g g
    g g g g g g g g
    g g g W door/0/0@8 door/0/1@8 . slope
  end
  platform roof height=48 roof=7
    . . . . . . . .
    . . . . . . . .
    . . . . . . . .
    . . . . . . . .
    . . . . . . . .
    . . . . . . . .
    . . . . . . . .
    . trigger/0/0 . . . . . .
  end
  metatile plain layers=ground sound=3
  metatile wood layers=-,ground,-,roof
  instance d00 group=door at=7,4,8 kind=door key=9 locked state=2
  instance d01 group=door at=7,12,8 kind=door
  instance d10 group=door at=15,4,8 kind=door
  instance d11 group=door at=15,12,8 kind=door
  instance exit group=trigger at=7,9,0 kind=transport to=hall,1,2,16 assoc=8
  grid
    plain wood
    plain plain
  end

map hall size=1
  platform floor
    g g g g g g g g
    g g g g g g g g
    g g g g g g g g
    g g g g g g g g
    g g g g g g g g
    g g g g g g g g
    g g g g g g g g
    g g g g g g g g
  end
  metatile room layers=floor
  metatile outside
  grid
    room
  end
)";

void buildSmallWorld() {
    writeTestPictures("pics");
    // The temporary stream closes at the end of this statement, so the whole text is written
    // before the build reads it.
    std::ofstream("world.txt") << kSmallWorldSource;
    buildImageryFile("world.txt", "pics", "world.hrs");
}
