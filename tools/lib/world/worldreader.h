// The reader of world sources, statement by statement. Global statements
// (palette, bank, tile, cycle, alias, map) are in worldreader.cpp, the
// statements of a map in worldmapreader.cpp, cell words in worldcells.cpp.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "tools/lib/resources/hreswriter.h"
#include "tools/lib/world/worlddata.h"

struct SourcePlace {
    std::string file;
    int line = 0;
    std::string text() const { return file + ":" + std::to_string(line); }
};

// An error already placed at its file and line.
class PlacedError : public HresError {
public:
    PlacedError(const SourcePlace& place, const std::string& what)
        : HresError(place.text() + ": " + what) {}
};

class WorldReader {
public:
    explicit WorldReader(std::string pictureFolder) : pictureFolder_(std::move(pictureFolder)) {}
    void readFile(const std::string& path, int depth);
    WorldData finish();

private:
    using Words = std::vector<std::string>;
    enum class BlockKind { kNone, kPlatform, kGroup, kGrid };
    struct Block {
        BlockKind kind = BlockKind::kNone;
        size_t rows = 0;
        size_t words = 0;
        std::vector<TileRefCell> cells;  // rows of a platform or group
        size_t filled = 0;
    };
    // The names of the map being read.
    struct MapNames {
        std::map<std::string, uint16_t> metaTiles;
        std::map<std::string, uint16_t> platforms;
        std::map<std::string, uint16_t> groups;
        std::map<std::string, uint16_t> instances;
        std::vector<SourcePlace> platformPlaces;
        bool gridRead = false;
        SourcePlace place;
    };
    struct Transport {
        size_t map;
        size_t item;
        std::string target;
        SourcePlace place;
    };

    void statement(const Words& words);
    void globalStatement(const Words& words);
    void mapStatement(const Words& words);
    void blockRow(const Words& words);
    void endBlock();

    void palette(const Words& words);
    void tile(const Words& words);
    // A picture of the picture folder in a bank's images, each stored once.
    struct PlacedPicture {
        uint32_t offset;
        uint8_t rows;
    };
    PlacedPicture placePicture(int bank, const std::string& picture);
    void cycle(const Words& words);
    void alias(const Words& words);
    void map(const Words& words);
    void metaTile(const Words& words);
    void platform(const Words& words);
    void group(const Words& words);
    void instance(const Words& words);
    void grid(const Words& words);
    void finishMap();
    void checkInstancesOfCells(const MapData& map) const;
    void addItem(ActiveItemRecord item, const std::string& assoc);

    TileRefCell cell(const std::string& word, bool groupAllowed) const;
    TileRefCell namedCell(const std::string& name, bool groupAllowed) const;
    void checkFreeName(const std::string& name) const;
    MapData& currentMap();

    std::string pictureFolder_;
    WorldData world_;
    SourcePlace place_;
    int bank_ = 0;
    std::map<std::string, uint16_t> tiles_;
    std::array<std::map<std::string, PlacedPicture>, kTileBankCount> pictures_;
    std::map<std::string, uint8_t> cycles_;
    std::map<std::string, std::string> aliases_;
    std::map<std::string, size_t> maps_;
    MapNames names_;
    Block block_;
    SourcePlace blockPlace_;
    std::vector<Transport> transports_;
};
