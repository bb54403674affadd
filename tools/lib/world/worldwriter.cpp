/*
 * Lays a WorldData out as the resources of an imagery file. The functions for the tables of banks
 * and maps fill little-endian records field by field and return plain bytes, which addTileGroup()
 * stores under ids numbered by bank or map. buildImageryFile() runs the whole job in order:
 * description, world, tile group, summaries, sprites. The output path is used only in the last
 * step, so an error before it leaves an existing output file as it was.
 */
#include "tools/lib/world/worldwriter.h"

#include "core/files/lebytes.h"
#include "core/resources/resfile.h"
#include "tools/lib/art/spriteart.h"
#include "tools/lib/resources/hresdesc.h"
#include "tools/lib/world/mapsummary.h"
#include "tools/lib/world/worldsource.h"

namespace {

// The record sizes and the offsets used below belong together. A field added past the end of its
// record would be written outside the buffer.
constexpr size_t kTileInfoSize = 28;
// 8 bytes of head and 16 frames of 2 bytes: 8 + 32 = 40.
constexpr size_t kTileCycleSize = 40;
constexpr size_t kMetaTileSize = 30;
// 6 bytes of head and 8 by 8 cells of 4 bytes: 6 + 256 = 262.
constexpr size_t kPlatformSize = 262;
constexpr size_t kActiveItemSize = 28;

// Bytes laid out at the fixed offsets of a record, little-endian.
class Record {
public:
    // The bytes start as zero, so those that no setter reaches have a fixed value in the file.
    explicit Record(size_t size) : bytes_(size, 0) {}
    // The setters do not check offsets: the whole value must fit within the size given at the
    // start.
    void u8(size_t at, uint8_t value) { bytes_[at] = value; }
    void u16(size_t at, uint16_t value) { putLE16(bytes_.data() + at, value); }
    void u32(size_t at, uint32_t value) { putLE32(bytes_.data() + at, value); }
    // A cell takes 4 bytes: the tile in two, then flags and height.
    void cell(size_t at, const TileRefCell& cell) {
        u16(at, cell.tile);
        u8(at + 2, cell.flags);
        u8(at + 3, cell.height);
    }
    void appendTo(std::vector<uint8_t>& out) const {
        out.insert(out.end(), bytes_.begin(), bytes_.end());
    }

private:
    std::vector<uint8_t> bytes_;
};

RES_ID numbered(char a, char b, char c, size_t n) {
    // n must be below 256, as the cast keeps only its low byte.
    return numberedId(MAKE_ID(a, b, c, 0), static_cast<uint8_t>(n));
}

std::vector<uint8_t> terrainBank(const TileBank& bank) {
    std::vector<uint8_t> out;
    // The bank starts with its number of entries in 4 bytes. The empty entry 0 of bank 0 is
    // counted and written too, so a tile's index in the file equals the low 10 bits of its id.
    Record header(4);
    header.u32(0, static_cast<uint32_t>(bank.tiles.size()));
    header.appendTo(out);
    for (const TileInfoRecord& tile : bank.tiles) {
        // Bytes 10 to 17, 19 and 25 to 27 are not set and stay zero.
        Record record(kTileInfoSize);
        record.u32(0, tile.imageOffset);
        record.u8(4, tile.terrainHeight);
        record.u8(5, tile.imageHeight);
        record.u16(6, tile.subTileMask);
        record.u8(8, tile.kindA);
        record.u8(9, tile.kindB);
        record.u8(18, tile.maskingRule);
        for (size_t i = 0; i < 4; ++i)
            record.u8(20 + i, tile.corners[i]);
        record.u8(24, tile.cycle);
        record.appendTo(out);
    }
    return out;
}

// Every world has the cycle resource, which a new game loads; without
// cycles it holds one of a single frame, tile 0, that never moves (a cycle
// needs a frame to show).
std::vector<uint8_t> tileCycles(const std::vector<TileCycleRecord>& declared) {
    const std::vector<TileCycleRecord> cycles =
        declared.empty() ? std::vector<TileCycleRecord>{{0, {0}}} : declared;
    std::vector<uint8_t> out;
    for (const TileCycleRecord& cycle : cycles) {
        Record record(kTileCycleSize);
        // The record has a fixed size, so the count tells how many of the 16 frame slots are in
        // use. The reader refuses longer cycles; a 17th frame would be written at byte 40, past
        // the end.
        record.u8(5, static_cast<uint8_t>(cycle.frames.size()));
        record.u8(7, cycle.rate);
        for (size_t i = 0; i < cycle.frames.size(); ++i)
            record.u16(8 + 2 * i, cycle.frames[i]);
        record.appendTo(out);
    }
    return out;
}

std::vector<uint8_t> mapGrid(const MapData& map) {
    std::vector<uint8_t> out;
    // Size and edge mode take 4 bytes, then come the cells with 2 bytes each, in the order of the
    // vector: 64 cells make 4 + 128 = 132 bytes.
    Record record(4 + 2 * map.cells.size());
    record.u16(0, static_cast<uint16_t>(map.size));
    record.u16(2, static_cast<uint16_t>(map.edgeMode));
    for (size_t i = 0; i < map.cells.size(); ++i)
        record.u16(4 + 2 * i, map.cells[i]);
    record.appendTo(out);
    return out;
}

std::vector<uint8_t> metaTiles(const MapData& map) {
    std::vector<uint8_t> out;
    for (const MetaTileRecord& meta : map.metaTiles) {
        Record record(kMetaTileSize);
        // Layer 0 is at byte 10 and layer 3 at byte 16. There is room for 8 layers before the
        // sound at byte 26.
        for (size_t layer = 0; layer < meta.stack.size(); ++layer)
            record.u16(10 + 2 * layer, meta.stack[layer]);
        record.u8(26, meta.ambientSound);
        record.appendTo(out);
    }
    return out;
}

std::vector<uint8_t> platforms(const MapData& map) {
    std::vector<uint8_t> out;
    for (const PlatformRecord& platform : map.platforms) {
        Record record(kPlatformSize);
        record.u16(0, static_cast<uint16_t>(platform.height));
        record.u16(4, platform.flags);
        // v runs fastest: a step in u skips a row of 8 cells, or 32 bytes. Cell u 1, v 2 is at 6 +
        // 32 + 8 = 46, and the last one, u 7, v 7, at 258.
        for (size_t u = 0; u < platformWidth; ++u)
            for (size_t v = 0; v < platformWidth; ++v)
                record.cell(6 + 32 * u + 4 * v, platform.cells[u][v]);
        record.appendTo(out);
    }
    return out;
}

std::vector<uint8_t> activeItems(const MapData& map) {
    std::vector<uint8_t> out;
    for (const ActiveItemRecord& item : map.items) {
        Record record(kActiveItemSize);
        record.u16(4, item.scriptClass);
        record.u16(6, item.firstAssociation);
        record.u8(8, item.associationCount);
        record.u8(9, item.type);
        // From byte 10 on, the layout depends on the type in byte 9. A group describes its block
        // of cells in bytes 10 to 15 and leaves the rest zero; other items hold their group,
        // position, state and values there.
        if (item.type == activeTypeGroup) {
            record.u16(10, item.firstCell);
            record.u8(12, item.stateCount);
            record.u8(13, item.uSize);
            record.u8(14, item.vSize);
            record.u8(15, item.stateSize);
        } else {
            record.u16(10, item.group);
            // The casts keep the low 16 bits, so a coordinate of -1 is stored as 0xFFFF.
            record.u16(12, static_cast<uint16_t>(item.u));
            record.u16(14, static_cast<uint16_t>(item.v));
            record.u16(16, static_cast<uint16_t>(item.z));
            record.u16(18, item.stateIndex);
            record.u16(20, item.flags);
            record.u16(22, item.valueA);
            record.u16(24, item.valueB);
            record.u8(26, item.valueC);
            // For a transport this is the number of the target map, which the reader's finish()
            // fills in.
            record.u8(27, item.valueD);
        }
        record.appendTo(out);
    }
    return out;
}

std::vector<uint8_t> groupCells(const MapData& map) {
    std::vector<uint8_t> out;
    for (const TileRefCell& cell : map.groupCells) {
        Record record(4);
        record.cell(0, cell);
        record.appendTo(out);
    }
    return out;
}

std::vector<uint8_t> associations(const MapData& map) {
    std::vector<uint8_t> out;
    // One record holds the whole list. Without associations it has no bytes, and addOptional()
    // then leaves the resource out.
    Record record(2 * map.associations.size());
    for (size_t i = 0; i < map.associations.size(); ++i)
        record.u16(2 * i, map.associations[i]);
    record.appendTo(out);
    return out;
}

// A new game loads a state array for every map, so a map without instances
// still has one byte.
std::vector<uint8_t> initialStates(const MapData& map) {
    return map.states.empty() ? std::vector<uint8_t>(1, 0) : map.states;
}

void addOptional(HresWriter& writer, RES_ID id, std::vector<uint8_t> bytes) {
    // An empty table gives no resource at all, rather than one of length zero.
    if (!bytes.empty())
        writer.addResource(id, std::move(bytes));
}

}  // namespace

void addTileGroup(HresWriter& writer, const WorldData& world) {
    writer.addGroup(MAKE_ID('T', 'I', 'L', 'E'));
    writer.addResource(numbered('P', 'A', 'L', 0), world.palette);
    writer.addResource(MAKE_ID('C', 'Y', 'C', 'L'), tileCycles(world.cycles));
    for (size_t bank = 0; bank < world.banks.size(); ++bank) {
        // An empty bank is skipped, but the others keep their numbers. They must, because a tile
        // id holds its bank: tile 2053 is looked for in bank 2 even if bank 1 is empty.
        if (world.banks[bank].tiles.empty())
            continue;
        writer.addResource(numbered('T', 'E', 'R', bank), terrainBank(world.banks[bank]));
        addOptional(writer, numbered('T', 'I', 'L', bank), world.banks[bank].images);
    }
    for (size_t n = 0; n < world.maps.size(); ++n) {
        const MapData& map = world.maps[n];
        // The grid, the meta tiles and the states are written for every map, even if the meta
        // tiles are empty. The tables added through addOptional() appear only when they have
        // content.
        writer.addResource(numbered('M', 'A', 'P', n), mapGrid(map));
        writer.addResource(numbered('M', 'E', 'T', n), metaTiles(map));
        addOptional(writer, numbered('P', 'L', 'T', n), platforms(map));
        addOptional(writer, numbered('T', 'A', 'G', n), activeItems(map));
        addOptional(writer, numbered('T', 'G', 'D', n), groupCells(map));
        addOptional(writer, numbered('A', 'S', 'C', n), associations(map));
        writer.addResource(numbered('T', 'S', 'T', n), initialStates(map));
    }
}

void addSummaries(HresWriter& writer, const WorldData& world) {
    writer.useGroup(MAKE_ID('A', 'M', 'A', 'P'));
    // A summary has the same number as its map's resources in the tile group.
    for (size_t n = 0; n < world.maps.size(); ++n)
        writer.addResource(numbered('S', 'U', 'M', n), mapSummaries(world, world.maps[n]));
}

void buildImageryFile(const std::string& sourcePath, const std::string& pictureFolder,
                      const std::string& outputPath, const std::string& spriteSourcePath,
                      const std::string& descriptionPath) {
    // A description, if given, fills the writer first, and the world is added to what it holds.
    HresWriter writer = descriptionPath.empty() ? HresWriter() : readDescription(descriptionPath);
    // The source is read to its end and its transports resolved before anything of the world goes
    // into the writer.
    const WorldData world = readWorldSource(sourcePath, pictureFolder);
    addTileGroup(writer, world);
    addSummaries(writer, world);
    if (!spriteSourcePath.empty())
        addSpriteGroups(writer, spriteSourcePath);
    writer.write(outputPath);
}
