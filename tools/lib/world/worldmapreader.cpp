// The statements of a map: metatiles, platforms, tile groups, instances and
// the grid, and the checks of a map once it is read whole.
#include <set>
#include <tuple>

#include "tools/lib/world/worldreader.h"
#include "tools/lib/world/worldwords.h"

namespace {

// Positions in tiles that stay inside 16-bit positions in units.
constexpr int64_t kMostTile = 0x7FFF / 16;
// A map's world is 128 units a metatile wide, in 16 bits.
constexpr int64_t kMostMapSize = 255;
constexpr int64_t kMostEdgeMode = 4;

// The names stand in the order of the kind constants, so the index of a match is the kind. Other
// text must be a number from 0 to 7, and a misspelt name is reported by parseNumber.
int64_t itemKind(const std::string& text) {
    const char* const names[] = {"plain", "toggle", "door", "transport"};
    for (int64_t kind = ActiveItem::kindPlain; kind <= ActiveItem::kindTransport; ++kind)
        if (text == names[kind])
            return kind;
    return parseNumber(text, 0, 7, "kind");
}

}  // namespace

// Map statements and blocks come only after a map's statement.
MapData& WorldReader::currentMap() {
    return world_.maps.back();
}

void WorldReader::mapStatement(const Words& words) {
    const std::string& verb = words[0];
    // An unknown word is refused before the test for a map, so that a typing error above the first
    // map is not reported as a missing map.
    if (verb != "metatile" && verb != "platform" && verb != "group" && verb != "instance" &&
        verb != "grid")
        throw HresError("unknown statement \"" + verb + "\"");
    if (world_.maps.empty())
        throw HresError("\"" + verb + "\" belongs to a map: put \"map <name>\" before it");
    // The handlers read words[1] without a test of their own. Only grid takes no name, and it
    // checks its word count itself.
    if (words.size() < 2 && verb != "grid")
        throw HresError("\"" + verb + "\" needs a name");
    if (verb == "metatile")
        metaTile(words);
    else if (verb == "platform")
        platform(words);
    else if (verb == "group")
        group(words);
    else if (verb == "instance")
        instance(words);
    else
        grid(words);
}

void WorldReader::map(const Words& words) {
    // The map before is checked first, while names_ still holds its names and places; further down
    // they are cleared for the new map.
    finishMap();
    if (words.size() < 2)
        throw HresError("expected \"map <name> size=<metatiles> edge=<mode>\"");
    checkName(words[1], "map");
    if (maps_.count(words[1]))
        throw HresError("map \"" + words[1] + "\" is named twice");
    if (world_.maps.size() == kMostMaps)
        throw HresError("a world has at most 255 maps");
    const Attributes attributes(words, 2, {"size", "edge"});
    attributes.require("size");
    MapData map;
    map.name = words[1];
    map.size = static_cast<int16_t>(attributes.number("size", 1, kMostMapSize, 0));
    map.edgeMode = static_cast<int16_t>(attributes.number("edge", 0, kMostEdgeMode, 0));
    // The index is taken before the push, so it is the one the new map gets.
    maps_[map.name] = world_.maps.size();
    world_.maps.push_back(std::move(map));
    // Names of metatiles, platforms and items belong to one map, so the next may use them again.
    // The place set here also marks the map as open for finishMap.
    names_ = {};
    names_.place = place_;
}

void WorldReader::metaTile(const Words& words) {
    MapData& map = currentMap();
    const std::string& name = words[1];
    checkName(name, "metatile");
    if (names_.metaTiles.count(name))
        throw HresError("metatile \"" + name + "\" is named twice");
    if (map.metaTiles.size() == kMostMetaTiles)
        throw HresError("a map has at most 32767 metatiles");
    const Attributes attributes(words, 2, {"layers", "sound"});
    MetaTileRecord record;
    record.ambientSound = static_cast<uint8_t>(attributes.number("sound", 0, 255, 0));
    if (attributes.has("layers")) {
        const std::vector<std::string> layers = attributes.list("layers");
        if (layers.size() > maxPlatforms)
            throw HresError("a metatile has at most 8 layers, not " +
                            std::to_string(layers.size()));
        // "-" leaves its layer empty without moving the others down: the list a, -, b fills layers
        // 0 and 2 and leaves layer 1 at kEmptyLayer. Platforms must come before the metatiles that
        // use them, as the name is resolved at once.
        for (size_t layer = 0; layer < layers.size(); ++layer) {
            if (layers[layer] == "-")
                continue;
            const auto found = names_.platforms.find(layers[layer]);
            if (found == names_.platforms.end())
                throw HresError("no platform \"" + layers[layer] + "\" comes before in the map");
            record.stack[layer] = found->second;
        }
    }
    names_.metaTiles[name] = static_cast<uint16_t>(map.metaTiles.size());
    map.metaTiles.push_back(record);
}

// Adds the platform with empty cells and opens a block of 8 rows of 8 words. The rows gather in
// block_, and endBlock copies them into the map's last platform.
void WorldReader::platform(const Words& words) {
    MapData& map = currentMap();
    const std::string& name = words[1];
    checkName(name, "platform");
    if (names_.platforms.count(name))
        throw HresError("platform \"" + name + "\" is named twice");
    if (map.platforms.size() == kMostPlatforms)
        throw HresError("a map has at most 32767 platforms");
    const Attributes attributes(words, 2, {"height", "roof"});
    PlatformRecord record;
    record.height = static_cast<int16_t>(
        attributes.has("height") ? parseHeightSteps(attributes.text("height"), 0x7FFF, "height")
                                 : 0);
    // The limit of 0xFFF keeps the roof number within the low twelve bits of the flags.
    record.flags =
        static_cast<uint16_t>(Platform::kDrawable | attributes.number("roof", 0, 0xFFF, 0));
    names_.platforms[name] = static_cast<uint16_t>(map.platforms.size());
    // Kept in step with map.platforms, one place for each platform, so that checkInstancesOfCells
    // can point an error at the platform's own statement.
    names_.platformPlaces.push_back(place_);
    map.platforms.push_back(record);
    block_ = {BlockKind::kPlatform, platformWidth, platformWidth, {}, 0};
    blockPlace_ = place_;
}

void WorldReader::group(const Words& words) {
    const std::string& name = words[1];
    checkName(name, "group");
    // Groups and instances share the map's one item list, so they share their names too.
    if (names_.groups.count(name) || names_.instances.count(name))
        throw HresError("item \"" + name + "\" is named twice");
    const Attributes attributes(words, 2, {"states", "size", "script", "assoc"});
    attributes.require("states");
    ActiveItemRecord item;
    item.type = activeTypeGroup;
    item.scriptClass = static_cast<uint16_t>(attributes.number("script", 0, 0xFFFF, 0));
    item.stateCount = static_cast<uint8_t>(attributes.number("states", 1, 255, 1));
    const std::vector<int64_t> size = attributes.numbers("size", 2, 1, platformWidth);
    item.uSize = static_cast<uint8_t>(size[0]);
    item.vSize = static_cast<uint8_t>(size[1]);
    item.stateSize = static_cast<uint8_t>(size[0] * size[1]);
    // Taken before addItem, which appends the item: the size now is the index it will have.
    names_.groups[name] = static_cast<uint16_t>(currentMap().items.size());
    addItem(item, attributes.has("assoc") ? attributes.text("assoc") : "");
    // The states follow one another, each with uSize rows of vSize words: 3 states of a 2 by 4
    // group make 6 rows of 4 words. The group's firstCell is not known until endBlock stores them.
    block_ = {
        BlockKind::kGroup, static_cast<size_t>(item.stateCount * item.uSize), item.vSize, {}, 0};
    blockPlace_ = place_;
}

// Builds an item that refers to its group by item index, so the group must come first in the same
// map. Its starting state goes to map.states, apart from the item record.
void WorldReader::instance(const Words& words) {
    MapData& map = currentMap();
    const std::string& name = words[1];
    checkName(name, "instance");
    if (names_.groups.count(name) || names_.instances.count(name))
        throw HresError("item \"" + name + "\" is named twice");
    const Attributes attributes(
        words, 2, {"group", "at", "kind", "key", "state", "script", "to", "values", "assoc"},
        {"locked"});
    const auto group = names_.groups.find(attributes.text("group"));
    if (group == names_.groups.end())
        throw HresError("no group \"" + attributes.text("group") + "\" comes before in the map");
    ActiveItemRecord item;
    item.type = activeTypeInstance;
    item.group = group->second;
    item.scriptClass = static_cast<uint16_t>(attributes.number("script", 0, 0xFFFF, 0));
    const std::vector<std::string> at = attributes.list("at");
    if (at.size() != 3)
        throw HresError("at needs the tile u, the tile v and the height in units");
    item.u = static_cast<int16_t>(parseNumber(at[0], 0, kMostTile, "u"));
    item.v = static_cast<int16_t>(parseNumber(at[1], 0, kMostTile, "v"));
    // The position is kept in units, though it is read in steps: the limit of 255 steps allows up
    // to 2040 units, the range a cell's one-byte height can match.
    item.z = static_cast<int16_t>(parseHeightSteps(at[2], 255, "height") * 8);
    const int64_t kind = attributes.has("kind") ? itemKind(attributes.text("kind")) : 0;
    // The key number fills the low byte, and the kind is shifted to its own bits above it.
    item.flags =
        static_cast<uint16_t>(kind << ActiveItem::kKindShift | attributes.number("key", 0, 255, 0) |
                              (attributes.has("locked") ? ActiveItem::kLocked : 0));
    // Counts instances alone, to match map.states, which gets one byte for each. In a map with
    // group, instance, group, instance, the last has item index 3 but state index 1.
    item.stateIndex = static_cast<uint16_t>(names_.instances.size());
    if (attributes.has("to") && attributes.has("values"))
        throw HresError("an instance takes either to= or values=");
    if (attributes.has("to")) {
        if (kind != ActiveItem::kindTransport)
            throw HresError("to= is the destination of a transport (kind=transport)");
        const std::vector<std::string> to = attributes.list("to");
        if (to.size() != 4)
            throw HresError("to needs the map, the tile u, the tile v and the height in units");
        item.valueA = static_cast<uint16_t>(parseNumber(to[1], 0, kMostTile, "u"));
        item.valueB = static_cast<uint16_t>(parseNumber(to[2], 0, kMostTile, "v"));
        // Unlike the instance's own z, the destination's height stays in steps of 8 units, so that
        // it fits a byte.
        item.valueC = static_cast<uint8_t>(parseHeightSteps(to[3], 255, "height"));
        // The destination map is kept by name, along with the map and item it belongs to. The
        // item's index is the present size of the list, so this must come before addItem.
        transports_.push_back({world_.maps.size() - 1, map.items.size(), to[0], place_});
    } else if (attributes.has("values")) {
        const std::vector<int64_t> values = attributes.numbers("values", 4, 0, 0xFFFF);
        if (values[2] > 255 || values[3] > 255)
            throw HresError("values C and D are bytes");
        item.valueA = static_cast<uint16_t>(values[0]);
        item.valueB = static_cast<uint16_t>(values[1]);
        item.valueC = static_cast<uint8_t>(values[2]);
        item.valueD = static_cast<uint8_t>(values[3]);
    }
    names_.instances[name] = static_cast<uint16_t>(map.items.size());
    map.states.push_back(static_cast<uint8_t>(attributes.number("state", 0, 255, 0)));
    addItem(item, attributes.has("assoc") ? attributes.text("assoc") : "");
}

// Appends an item to the current map and its associations to the map's shared list, where the item
// keeps only the start and the count. Without associations both stay 0. The limits are tested
// before anything is appended.
void WorldReader::addItem(ActiveItemRecord item, const std::string& assoc) {
    MapData& map = currentMap();
    // The current map is the last, so a size of 4 means the fourth map.
    if (world_.maps.size() > kMostMapsWithItems)
        throw HresError("only the first three maps can hold active items");
    // With 8191 items the last index is 0x1FFE, which leaves 0x1FFF free to mean none.
    if (map.items.size() == kMostActiveItems)
        throw HresError("a map has at most 8191 active items");
    if (!assoc.empty()) {
        const std::vector<std::string> values = splitList(assoc);
        if (values.size() > 255)
            throw HresError("an item has at most 255 associations");
        // The start must fit 16 bits; without this test the cast would turn 65536 into 0 and point
        // the item at the first associations.
        if (map.associations.size() > 0xFFFF)
            throw HresError("the map's associations pass 65536");
        item.firstAssociation = static_cast<uint16_t>(map.associations.size());
        item.associationCount = static_cast<uint8_t>(values.size());
        for (const std::string& value : values)
            map.associations.push_back(
                static_cast<uint16_t>(parseNumber(value, 0, 0xFFFF, "assoc")));
    }
    map.items.push_back(item);
}

void WorldReader::grid(const Words& words) {
    if (words.size() != 1)
        throw HresError("expected \"grid\" alone, then the rows");
    if (names_.gridRead)
        throw HresError("the map has a grid already");
    const MapData& map = currentMap();
    block_ = {
        BlockKind::kGrid, static_cast<size_t>(map.size), static_cast<size_t>(map.size), {}, 0};
    blockPlace_ = place_;
}

// Takes one row of the open block. Grid words are resolved to metatile numbers and go straight
// into the map, while platform and group cells wait in block_ until endBlock. Both are kept row by
// row, so the row is u and the word is v.
void WorldReader::blockRow(const Words& words) {
    if (block_.filled == block_.rows)
        throw HresError("the block has its " + std::to_string(block_.rows) +
                        " rows already: \"end\" is missing");
    if (words.size() != block_.words)
        throw HresError("a row here has " + std::to_string(block_.words) + " words, not " +
                        std::to_string(words.size()));
    MapData& map = currentMap();
    for (size_t i = 0; i < words.size(); ++i) {
        if (block_.kind == BlockKind::kGrid) {
            const auto found = names_.metaTiles.find(words[i]);
            if (found == names_.metaTiles.end())
                throw HresError("no metatile \"" + words[i] + "\" comes before in the map");
            map.cells.push_back(found->second);
        } else {
            // Only a platform's cells may refer to a group; a group's own cells must be plain
            // tiles.
            block_.cells.push_back(cell(words[i], block_.kind == BlockKind::kPlatform));
        }
    }
    ++block_.filled;
}

// Closes the block once it has all its rows and stores what was gathered. It relies on the
// platform or group that opened the block still being the last of its list.
void WorldReader::endBlock() {
    if (block_.filled != block_.rows)
        throw HresError("the block has " + std::to_string(block_.filled) + " rows, not " +
                        std::to_string(block_.rows));
    MapData& map = currentMap();
    if (block_.kind == BlockKind::kPlatform) {
        PlatformRecord& platform = map.platforms.back();
        // Undoes the row order: cell 19 goes to u 2, v 3.
        for (size_t i = 0; i < block_.cells.size(); ++i)
            platform.cells[i / platformWidth][i % platformWidth] = block_.cells[i];
    } else if (block_.kind == BlockKind::kGroup) {
        // A block has at least one cell, so a total of at most 65536 also keeps firstCell within
        // 16 bits.
        if (map.groupCells.size() + block_.cells.size() > 0x10000)
            throw HresError("the map's group cells pass 65536");
        ActiveItemRecord& group = map.items.back();
        group.firstCell = static_cast<uint16_t>(map.groupCells.size());
        map.groupCells.insert(map.groupCells.end(), block_.cells.begin(), block_.cells.end());
    } else {
        names_.gridRead = true;
    }
    block_ = {};
}

// Checks the open map and then clears names_, whose place line of 0 means that no map is open. A
// second call therefore does nothing. Errors carry the place of the map's statement, since they
// show only once the whole map has been read.
void WorldReader::finishMap() {
    if (world_.maps.empty() || names_.place.line == 0)
        return;
    const MapData& map = world_.maps.back();
    if (!names_.gridRead)
        throw PlacedError(names_.place, "map \"" + map.name + "\" has no grid");
    // Outside its border the game shows metatile 1, whatever the edge mode.
    if (map.metaTiles.size() < 2)
        throw PlacedError(names_.place, "map \"" + map.name +
                                            "\" needs two metatiles at least: the view shows "
                                            "metatile 1 outside the map");
    // Needs the grid to be complete, as it looks up a metatile for every position of the map.
    checkInstancesOfCells(map);
    names_ = {};
}

// A cell of a tile group shows its group's state only where an instance of
// the group stands at the block's first tile and the cell's height; without
// one the game would take the group's number for a tile.
void WorldReader::checkInstancesOfCells(const MapData& map) const {
    std::set<std::tuple<uint16_t, int, int, int>> instances;
    for (const ActiveItemRecord& item : map.items)
        if (item.type == activeTypeInstance)
            instances.insert({item.group, item.u, item.v, item.z});
    // Goes by positions of the grid and not by platforms: one platform may lie under many
    // metatiles, and each place needs an instance of its own.
    for (int mu = 0; mu < map.size; ++mu) {
        for (int mv = 0; mv < map.size; ++mv) {
            const MetaTileRecord& meta = map.metaTiles[map.cells[mu * map.size + mv]];
            for (uint16_t number : meta.stack) {
                if (number == kEmptyLayer)
                    continue;
                const PlatformRecord& platform = map.platforms[number];
                for (int u = 0; u < platformWidth; ++u) {
                    for (int v = 0; v < platformWidth; ++v) {
                        const TileRefCell& cell = platform.cells[u][v];
                        if (!(cell.flags & TileRef::kInstanceCell))
                            continue;
                        // Takes the cell's offset in the block off its place in the world to find
                        // the block's first tile. Metatile 2, cell 5 and du 1 give 2 * 8 + 5 - 1 =
                        // 20. A block that would begin before the map gives a negative number,
                        // which no instance matches, as theirs start at 0.
                        const int tu = mu * platformWidth + u - ((cell.flags >> 1) & 7);
                        const int tv = mv * platformWidth + v - ((cell.flags >> 4) & 7);
                        // Cells hold steps and instances units, so the height is converted before
                        // the two are compared.
                        const int z = cell.height * 8;
                        // For such a cell the tile field is the group's item index, the same
                        // number an instance keeps in `group`.
                        if (!instances.count({cell.tile, tu, tv, z}))
                            throw PlacedError(names_.platformPlaces[number],
                                              "cell (" + std::to_string(u) + ", " +
                                                  std::to_string(v) + ") in metatile (" +
                                                  std::to_string(mu) + ", " + std::to_string(mv) +
                                                  ") needs an instance of its group at " +
                                                  std::to_string(tu) + "," + std::to_string(tv) +
                                                  "," + std::to_string(z));
                    }
                }
            }
        }
    }
}
