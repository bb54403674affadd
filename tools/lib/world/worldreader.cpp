/*
 * Turns the text of a world source into a WorldData, statement by statement. A line is split into
 * words, given its place, and sent to the open block if there is one, else to a global statement
 * here or to a statement of the current map. Included files run through the same reader and share
 * its state, such as the current bank and the tables of names. Names are looked up as lines are
 * read, so a tile must come before a cycle that shows it; transports alone wait for finish(), when
 * the maps are known. finish() gives the world away, so it comes last and once.
 */
#include "tools/lib/world/worldreader.h"

#include <filesystem>
#include <sstream>

#include "tools/lib/art/picturefile.h"
#include "tools/lib/resources/textwords.h"
#include "tools/lib/world/worldsource.h"
#include "tools/lib/world/worldwords.h"

namespace {

namespace fs = std::filesystem;

// The limit holds for one file: an included file is measured by itself and not added to its
// parent.
constexpr size_t kMostSourceBytes = 16u << 20;
// Sources that include each other in a ring would never end.
constexpr int kMostIncludeDepth = 16;

// The words of a line up to a word that starts a comment.
std::vector<std::string> lineWords(const std::string& line) {
    std::vector<std::string> words = splitWords(line);
    // Cutting the list at i also ends the loop, as the next i is past the new size. Only the first
    // character of a word is tested, so a '#' inside a word stays part of it.
    for (size_t i = 0; i < words.size(); ++i)
        if (!words[i].empty() && words[i][0] == '#')
            words.resize(i);
    return words;
}

}  // namespace

WorldData readWorldSource(const std::string& path, const std::string& pictureFolder) {
    WorldReader reader(pictureFolder);
    reader.readFile(path, 0);
    // What finish() finds wrong with the world as a whole, such as a missing palette, belongs to
    // no line and gets the path alone. PlacedError derives from HresError, so it is caught first;
    // otherwise its message would get a second place in front.
    try {
        return reader.finish();
    } catch (const PlacedError&) {
        throw;
    } catch (const HresError& error) {
        throw HresError(path + ": " + error.what());
    }
}

void WorldReader::readFile(const std::string& path, int depth) {
    std::istringstream in(readToolFile(path, "world source", kMostSourceBytes));
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        try {
            const Words words = lineWords(line);
            if (words.empty())
                continue;
            // Set again for each statement, so the place an included file leaves behind lasts no
            // longer than the include line.
            place_ = {path, number};
            // Inside a block "include" is not special: the line goes on to statement() and is
            // taken as a row.
            if (words[0] == "include" && block_.kind == BlockKind::kNone) {
                if (words.size() != 2)
                    throw HresError("expected \"include <file>\"");
                // The main source has depth 0, so a file at depth 16 is still read but may not
                // include another.
                if (depth == kMostIncludeDepth)
                    throw HresError("sources include each other more than 16 deep");
                // The name is taken from the folder of the including file, not the working
                // directory: "maps/one.txt" in "src/world.txt" opens "src/maps/one.txt".
                readFile((fs::path(path).parent_path() / words[1]).string(), depth + 1);
                continue;
            }
            statement(words);
        } catch (const PlacedError&) {
            // The error already names the line it came from, perhaps in an included file. Without
            // this, every include level would add its own place to the message.
            throw;
        } catch (const HresError& error) {
            throw PlacedError({path, number}, error.what());
        }
    }
    // A block ends in the file that starts it.
    if (block_.kind != BlockKind::kNone)
        throw PlacedError(blockPlace_, "the block is not closed with \"end\"");
}

void WorldReader::statement(const Words& words) {
    if (block_.kind != BlockKind::kNone) {
        // Only a lone "end" closes the block; with more words after it, the line is a row.
        if (words[0] == "end" && words.size() == 1)
            endBlock();
        else
            blockRow(words);
    } else if (words[0] == "palette" || words[0] == "bank" || words[0] == "tile" ||
               words[0] == "cycle" || words[0] == "alias" || words[0] == "map") {
        globalStatement(words);
    } else {
        mapStatement(words);
    }
}

void WorldReader::globalStatement(const Words& words) {
    const std::string& verb = words[0];
    if (verb == "palette") {
        palette(words);
    } else if (verb == "bank") {
        if (words.size() != 2)
            throw HresError("expected \"bank <number>\"");
        // The bank stays chosen for the tiles that follow, even after the end of an included file,
        // until another bank statement.
        bank_ = static_cast<int>(parseNumber(words[1], 0, kTileBankCount - 1, "bank"));
    } else if (verb == "tile") {
        tile(words);
    } else if (verb == "cycle") {
        cycle(words);
    } else if (verb == "alias") {
        alias(words);
    } else {
        map(words);
    }
}

void WorldReader::palette(const Words& words) {
    if (words.size() != 2)
        throw HresError("expected \"palette <name>\"");
    checkName(words[1], "palette");
    // An empty palette stands for one not read yet; finish() relies on the same test.
    if (!world_.palette.empty())
        throw HresError("the world has a palette already");
    world_.palette = readPalette((fs::path(pictureFolder_) / (words[1] + ".pal")).string());
}

void WorldReader::checkFreeName(const std::string& name) const {
    // Tiles and aliases share one set of names, so a name cannot mean both. Cycles and maps have
    // tables of their own.
    if (tiles_.count(name) || aliases_.count(name))
        throw HresError("\"" + name + "\" names a tile or an alias already");
}

void WorldReader::tile(const Words& words) {
    if (words.size() < 2)
        throw HresError("expected \"tile <name> <attribute>=<value>...\"");
    const std::string& name = words[1];
    checkName(name, "tile");
    checkFreeName(name);
    const Attributes attributes(
        words, 2, {"picture", "height", "mask", "kinds", "masking", "corners", "cycle"});
    TileBank& bank = world_.banks[bank_];
    // Tile id 0 is no tile, so bank 0 starts at its second entry.
    if (bank_ == 0 && bank.tiles.empty())
        bank.tiles.emplace_back();
    // The count includes the empty first entry of bank 0, which therefore has room for one named
    // tile less than the others.
    if (bank.tiles.size() == kTilesPerBank)
        throw HresError("bank " + std::to_string(bank_) +
                        " holds 1024 tiles already: start another with \"bank <number>\"");

    TileInfoRecord info;
    // Without the attribute, the tile's own name is the picture's name. A "-" gives a tile with no
    // picture, and the image fields keep their defaults.
    const std::string picture = attributes.has("picture") ? attributes.text("picture") : name;
    if (picture != "-") {
        checkName(picture, "picture");
        const PlacedPicture placed = placePicture(bank_, picture);
        info.imageOffset = placed.offset;
        info.imageHeight = placed.rows;
    }
    info.terrainHeight = static_cast<uint8_t>(attributes.number("height", 0, 255, 0));
    info.subTileMask = static_cast<uint16_t>(attributes.number("mask", 0, 0xFFFF, 0xFFFF));
    if (attributes.has("kinds")) {
        const std::vector<std::string> kinds = attributes.list("kinds");
        // A list has at least one item, so kinds[0] exists. One kind serves for both: "kinds=5"
        // sets A and B to 5.
        if (kinds.size() > 2)
            throw HresError("kinds takes kind A and, after a comma, kind B");
        info.kindA = static_cast<uint8_t>(parseNumber(kinds[0], 0, 31, "kind"));
        info.kindB = static_cast<uint8_t>(kinds.size() == 2 ? parseNumber(kinds[1], 0, 31, "kind")
                                                            : info.kindA);
    }
    info.maskingRule = static_cast<uint8_t>(attributes.number("masking", 0, 14, 0));
    if (attributes.has("corners")) {
        const std::vector<int64_t> corners = attributes.numbers("corners", 4, 0, 255);
        // Four equal corners may go up to 255, so 200,200,200,200 passes, while 0,0,8,200 is a
        // slope and is refused.
        const bool flat =
            corners[0] == corners[1] && corners[1] == corners[2] && corners[2] == corners[3];
        for (size_t i = 0; i < 4; ++i) {
            // The game interpolates a sloped tile's height in 16 bits.
            if (!flat && corners[i] > 127)
                throw HresError("a sloped tile's corners are at most 127");
            info.corners[i] = static_cast<uint8_t>(corners[i]);
        }
    }
    if (attributes.has("cycle")) {
        const auto found = cycles_.find(attributes.text("cycle"));
        if (found == cycles_.end())
            throw HresError("no cycle \"" + attributes.text("cycle") + "\" comes before");
        info.cycle = found->second;
    }
    // The id holds the bank above the low 10 bits and the index within them: the entry at index 5
    // of bank 2 is 2 * 1024 + 5 = 2053. It must be made before push_back, while the size is still
    // the new tile's index.
    tiles_[name] = static_cast<uint16_t>(bank_ << 10 | bank.tiles.size());
    bank.tiles.push_back(info);
}

WorldReader::PlacedPicture WorldReader::placePicture(int bank, const std::string& picture) {
    // Looked up per bank, because an offset counts from the start of that bank's images. A picture
    // used in two banks is stored in both.
    const auto known = pictures_[bank].find(picture);
    if (known != pictures_[bank].end())
        return known->second;
    const PictureFile read =
        readPictureFile((fs::path(pictureFolder_) / (picture + ".tpic")).string());
    std::vector<uint8_t>& images = world_.banks[bank].images;
    // The size before the insert is where the new picture starts.
    const auto offset = static_cast<uint32_t>(images.size());
    images.insert(images.end(), read.encoding.begin(), read.encoding.end());
    if (images.size() > kMostResourceSize)
        throw HresError("the pictures of bank " + std::to_string(bank) + " pass 16 MB");
    return pictures_[bank][picture] = {offset, read.rows};
}

void WorldReader::cycle(const Words& words) {
    if (words.size() < 2)
        throw HresError("expected \"cycle <name> rate=<rate> frames=<tile>,...\"");
    const std::string& name = words[1];
    checkName(name, "cycle");
    if (cycles_.count(name))
        throw HresError("cycle \"" + name + "\" is named twice");
    // A tile holds its cycle's number in one byte and the numbers start at 1, which leaves 255.
    if (world_.cycles.size() == 255)
        throw HresError("a world has at most 255 tile cycles");
    const Attributes attributes(words, 2, {"rate", "frames"});
    TileCycleRecord record;
    record.rate = static_cast<uint8_t>(attributes.number("rate", 0, 255, 0));
    // The 0 given as default above never reaches the world: a missing rate throws here.
    attributes.require("rate");
    // Frames must be tiles already read, and a tile can only name a cycle already read. The order
    // is thus frames, cycle, then the tiles that use it.
    for (const std::string& frame : attributes.list("frames")) {
        const auto found = tiles_.find(frame);
        if (found == tiles_.end())
            throw HresError("no tile \"" + frame + "\" comes before");
        record.frames.push_back(found->second);
    }
    if (record.frames.size() > kMostCycleFrames)
        throw HresError("a cycle has at most 16 frames");
    world_.cycles.push_back(record);
    // Taken after push_back, so the first cycle gets number 1, and no cycle gets 0.
    cycles_[name] = static_cast<uint8_t>(world_.cycles.size());
}

void WorldReader::alias(const Words& words) {
    if (words.size() != 3)
        throw HresError("expected \"alias <name> <cell>\"");
    checkName(words[1], "alias");
    checkFreeName(words[1]);
    // The name ends before the first '@', '!' or '/'; with none of them, find_first_of gives npos
    // and substr takes the whole word. The cell is stored as text, and its tile is not looked up
    // here.
    const std::string base = words[2].substr(0, words[2].find_first_of("@!/"));
    if (aliases_.count(base))
        throw HresError("an alias cannot name another alias");
    aliases_[words[1]] = words[2];
}

WorldData WorldReader::finish() {
    finishMap();
    if (world_.palette.empty())
        throw HresError("the world has no palette");
    if (world_.maps.empty())
        throw HresError("the world has no map");
    // Waiting until now lets a transport lead to a map declared further down. It is kept as
    // indexes, which stay right while the vectors grow, and with its own place, since place_ has
    // moved on by now.
    for (const Transport& transport : transports_) {
        const auto found = maps_.find(transport.target);
        if (found == maps_.end())
            throw PlacedError(transport.place, "no map \"" + transport.target + "\"");
        world_.maps[transport.map].items[transport.item].valueD =
            static_cast<uint8_t>(found->second);
    }
    // world_ is a member, so without the move the return would copy all images and maps.
    return std::move(world_);
}
