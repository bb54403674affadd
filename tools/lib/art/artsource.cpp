/*
 * Turns the text of an art source into a checked ArtSource. parseArtSource strips comments, splits
 * each line into words and hands them to a Parser, which adds colours, ramps, materials and tiles
 * to the source as it goes. Materials look up ramps, and tiles look up materials, among those
 * already read, so a name must be defined above its first use. The first fault throws an ArtError
 * with its line number and ends the reading. The later stages refer to ramps and materials by
 * index, so the order of those lists must not change afterwards.
 */
#include "tools/lib/art/artsource.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <sstream>

#include "core/files/inputfile.h"

namespace {

struct TextureName {
    const char* name;
    Texture texture;
};
// The words a material line may use for its texture. A Texture value without a row here cannot be
// chosen from a source.
constexpr TextureName kTextures[] = {
    {"plain", Texture::Plain},   {"grass", Texture::Grass},
    {"dirt", Texture::Dirt},     {"flagstones", Texture::Flagstones},
    {"planks", Texture::Planks}, {"bricks", Texture::Bricks},
    {"water", Texture::Water},   {"shingles", Texture::Shingles},
    {"bark", Texture::Bark},     {"leaves", Texture::Leaves},
    {"rough", Texture::Rough},
};

// What a shape takes: the material roles it needs and may have, and its
// other keys (each optional unless listed as needed).
struct ShapeRules {
    const char* name;
    Shape shape;
    std::vector<std::string> roles, optionalRoles, needed, optional;
};
// The parser takes its checks from this table. A new key in the last two lists also needs its own
// branch in shapeKey, which treats whatever it does not recognise as corners. The key "seed" is
// accepted for every shape and is not listed.
const ShapeRules kShapes[] = {
    {"flat", Shape::Flat, {"surface"}, {"inset"}, {}, {"frame"}},
    {"block", Shape::Block, {"top", "side"}, {}, {"height"}, {}},
    {"door", Shape::Door, {"wall", "top", "leaf", "floor"}, {}, {"face"}, {"open"}},
    {"roof", Shape::Roof, {"surface", "gable"}, {}, {}, {"corners", "ridge"}},
    {"tree", Shape::Tree, {"ground", "trunk", "crown"}, {}, {}, {}},
    {"rock", Shape::Rock, {"ground", "stone"}, {}, {"height"}, {}},
    {"chest", Shape::Chest, {"ground", "wood", "band"}, {}, {}, {}},
};

bool contains(const std::vector<std::string>& list, const std::string& word) {
    return std::find(list.begin(), list.end(), word) != list.end();
}

// Names become file names, so they keep to a plain set of characters.
bool isName(const std::string& word) {
    return !word.empty() && word.size() <= 32 && std::all_of(word.begin(), word.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// Holds the state that lasts from line to line: the current line number, who gave each palette
// entry and the tile names used. It writes straight into the caller's source, which must outlive
// it.
class Parser {
public:
    Parser(ArtSource& source) : source_(source) {}

    // The words must not be empty, which parseArtSource ensures by skipping blank lines. The line
    // number is stored first because fail and claim both read it.
    void line(int number, const std::vector<std::string>& words) {
        line_ = number;
        const std::string& statement = words[0];
        if (statement == "colour")
            colour(words);
        else if (statement == "ramp")
            ramp(words);
        else if (statement == "material")
            material(words);
        else if (statement == "tile")
            tile(words);
        else
            fail("unknown statement \"" + statement + "\"");
    }

    // Called once after the last line. The error names the last line that held a statement, or 0
    // if there was none.
    void finish() {
        if (source_.tiles.empty())
            throw source_.error(line_, "the source has no tiles");
    }

private:
    [[noreturn]] void fail(const std::string& what) const { throw source_.error(line_, what); }

    // The whole text must be a number within the limits, both included. from_chars stops at the
    // first character it cannot use, so comparing end with the end of the text is what rejects
    // "12x". An overflowing number is caught through the error code.
    long number(const std::string& text, long low, long high, const std::string& what) const {
        long value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size() || value < low || value > high)
            fail(what + " must be a number from " + std::to_string(low) + " to " +
                 std::to_string(high) + ", not \"" + text + "\"");
        return value;
    }

    Rgb rgb(const std::string& text) const {
        // This check has to come before stoul, which would itself accept leading spaces, a sign or
        // a "0x" prefix.
        if (text.size() != 6 ||
            text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
            fail("a colour is six hexadecimal digits, not \"" + text + "\"");
        // Each narrowing to uint8_t drops the higher components: "1e3ca0" gives red 0x1e, green
        // 0x3c and blue 0xa0.
        const unsigned long value = std::stoul(text, nullptr, 16);
        return {uint8_t(value >> 16), uint8_t(value >> 8), uint8_t(value)};
    }

    std::string name(const std::string& word, const char* what) const {
        if (!isName(word))
            fail(std::string(what) + " name \"" + word + "\" is not 1 to 32 of a-z, 0-9 and _");
        return word;
    }

    // Both limits count the statement word itself, so a statement with two arguments has three
    // words.
    void count(const std::vector<std::string>& words, size_t low, size_t high,
               const char* form) const {
        if (words.size() < low || words.size() > high)
            fail(std::string("expected ") + form);
    }

    // Zero can stand for an entry nobody has given because line numbers start at 1. Both colour
    // and ramp come through here, so they cannot overwrite each other's entries.
    void claim(int entry) {
        if (owner_[entry] != 0)
            fail("palette entry " + std::to_string(entry) + " is already given on line " +
                 std::to_string(owner_[entry]));
        owner_[entry] = line_;
    }

    void colour(const std::vector<std::string>& words) {
        count(words, 3, 3, "colour <entry> <rrggbb>");
        const int entry = int(number(words[1], 0, 255, "a palette entry"));
        claim(entry);
        source_.palette[entry] = rgb(words[2]);
    }

    void ramp(const std::vector<std::string>& words) {
        // Six words are the statement, name, first entry, length and the two key colours that
        // blend needs at least. The upper limit of 260 leaves room for 256 key colours.
        count(words, 6, 260, "ramp <name> <first> <count> <rrggbb> <rrggbb>...");
        ArtRamp ramp;
        ramp.name = name(words[1], "a ramp");
        if (findRamp(ramp.name) >= 0)
            fail("ramp \"" + ramp.name + "\" is defined twice");
        ramp.first = int(number(words[2], 0, 255, "a ramp's first entry"));
        // The upper limit keeps the ramp inside the palette: one starting at 250 may have at most
        // 6 entries. The lower limit of 2 keeps blend from dividing by zero.
        ramp.count = int(number(words[3], 2, 256 - ramp.first, "a ramp's length"));
        for (size_t i = 4; i < words.size(); ++i)
            ramp.keys.push_back(rgb(words[i]));
        // With more keys than entries, the even spread would step over some of the key colours.
        if (int(ramp.keys.size()) > ramp.count)
            fail("a ramp has more key colours than entries");
        for (int i = 0; i < ramp.count; ++i) {
            claim(ramp.first + i);
            source_.palette[ramp.first + i] = blend(ramp.keys, i, ramp.count);
        }
        source_.ramps.push_back(std::move(ramp));
    }

    // Entry i of n, spread evenly over the key colours.
    static Rgb blend(const std::vector<Rgb>& keys, int i, int n) {
        // Whole-number arithmetic, so the result is the same on every machine. With 3 keys and 5
        // entries, entry 3 gives scaled 6, k 1 and part 2 of 4, which is halfway between the
        // second and third keys.
        const int segments = int(keys.size()) - 1;
        const int scaled = i * segments;  // in units of 1/(n-1) of a segment
        // The cap matters for the last entry. In the same example entry 4 gives 8 / 4 = 2, which
        // would read past the last key; capped to 1 it leaves part 4 of 4, exactly the third key.
        const int k = std::min(scaled / (n - 1), segments - 1);
        const int part = scaled - k * (n - 1);
        const auto mix = [&](uint8_t a, uint8_t b) {
            // Adding half the divisor rounds to the nearest value instead of down.
            return uint8_t((a * (n - 1 - part) + b * part + (n - 1) / 2) / (n - 1));
        };
        return {mix(keys[k].r, keys[k + 1].r), mix(keys[k].g, keys[k + 1].g),
                mix(keys[k].b, keys[k + 1].b)};
    }

    // Returns an index and not a pointer, because the list of ramps may still grow and move.
    int findRamp(const std::string& word) const {
        for (size_t i = 0; i < source_.ramps.size(); ++i) {
            if (source_.ramps[i].name == word)
                return int(i);
        }
        return -1;
    }

    // The lookup for names that must exist: it fails where findRamp returns -1.
    int ramp(const std::string& word) const {
        const int found = findRamp(word);
        if (found < 0)
            fail("no ramp \"" + word + "\"");
        return found;
    }

    int findMaterial(const std::string& word) const {
        for (size_t i = 0; i < source_.materials.size(); ++i) {
            if (source_.materials[i].name == word)
                return int(i);
        }
        return -1;
    }

    // Splits "key=value".
    std::pair<std::string, std::string> setting(const std::string& word) const {
        // Only the first equals sign splits the word. A missing sign, an empty key or an empty
        // value is refused, so callers never see an empty part.
        const size_t equals = word.find('=');
        if (equals == std::string::npos || equals == 0 || equals + 1 == word.size())
            fail("expected key=value, not \"" + word + "\"");
        return {word.substr(0, equals), word.substr(equals + 1)};
    }

    void material(const std::vector<std::string>& words) {
        count(words, 4, 8, "material <name> <texture> <ramp> [key=value]...");
        ArtMaterial material;
        material.name = name(words[1], "a material");
        if (findMaterial(material.name) >= 0)
            fail("material \"" + material.name + "\" is defined twice");
        const auto texture = std::find_if(std::begin(kTextures), std::end(kTextures),
                                          [&](const TextureName& t) { return words[2] == t.name; });
        if (texture == std::end(kTextures))
            fail("unknown texture \"" + words[2] + "\"");
        material.texture = texture->texture;
        material.ramp = ramp(words[3]);
        for (size_t i = 4; i < words.size(); ++i) {
            const auto [key, value] = setting(words[i]);
            // Brightness is written in hundredths, so bright=80 scales the lit tone by 0.8.
            if (key == "bright")
                material.bright = float(number(value, 10, 200, "bright (in hundredths)")) / 100;
            else if (key == "across")
                material.across = number(value, 0, 1, "across") != 0;
            else if (key == "upright")
                material.upright = number(value, 0, 1, "upright") != 0;
            else if (key == "flowers")
                material.flowers = ramp(value);
            else
                fail("a material has no key \"" + key + "\"");
        }
        source_.materials.push_back(std::move(material));
    }

    void tile(const std::vector<std::string>& words) {
        count(words, 3, 16, "tile <name> <shape> [key=value]...");
        ArtTile tile;
        tile.name = name(words[1], "a tile");
        tile.line = line_;
        if (!tileNames_.insert(tile.name).second)
            fail("tile \"" + tile.name + "\" is defined twice");
        const auto rules = std::find_if(std::begin(kShapes), std::end(kShapes),
                                        [&](const ShapeRules& s) { return words[2] == s.name; });
        if (rules == std::end(kShapes))
            fail("unknown shape \"" + words[2] + "\"");
        tile.shape = rules->shape;
        // The default seed comes from the name alone, and a seed key below replaces it. Renaming a
        // tile that has no seed key therefore changes its noise.
        tile.seed = artSeed(tile.name);
        std::set<std::string> given;
        for (size_t i = 3; i < words.size(); ++i) {
            const auto [key, value] = setting(words[i]);
            if (!given.insert(key).second)
                fail("\"" + key + "\" is given twice");
            // The key decides how the value is read: a role takes a material's name, stored as its
            // index, while other keys go on to shapeKey. An optional role left out has no entry in
            // the map.
            if (contains(rules->roles, key) || contains(rules->optionalRoles, key)) {
                const int found = findMaterial(value);
                if (found < 0)
                    fail("no material \"" + value + "\"");
                tile.materials[key] = found;
            } else if (key == "seed") {
                tile.seed = uint32_t(number(value, 0, 0xFFFFFFFFL, "seed"));
            } else if (contains(rules->needed, key) || contains(rules->optional, key)) {
                shapeKey(tile, key, value);
            } else {
                fail("a " + std::string(rules->name) + " tile has no key \"" + key + "\"");
            }
        }
        // Runs after all keys are read, so they may stand in any order on the line.
        for (const auto* list : {&rules->roles, &rules->needed}) {
            for (const std::string& key : *list) {
                if (!given.count(key))
                    fail("a " + std::string(rules->name) + " tile needs \"" + key + "\"");
            }
        }
        // A set counts a key as 0 or 1, so equal counts mean that both were given or neither was.
        if (tile.shape == Shape::Roof && given.count("corners") == given.count("ridge"))
            fail("a roof tile needs either \"corners\" or \"ridge\"");
        source_.tiles.push_back(std::move(tile));
    }

    // tile() passes on only keys that the shape's rules list, so the final branch can take for
    // granted that it has corners.
    void shapeKey(ArtTile& tile, const std::string& key, const std::string& value) const {
        if (key == "height") {
            tile.height = int(number(value, 1, 255, "height"));
        } else if (key == "frame") {
            tile.frame = int(number(value, 0, 3, "frame"));
        } else if (key == "open") {
            tile.open = number(value, 0, 1, "open") != 0;
        } else if (key == "face") {
            if (value != "r" && value != "l")
                fail("face is r or l, not \"" + value + "\"");
            tile.face = value[0];
        } else if (key == "ridge") {
            if (value != "u" && value != "v")
                fail("ridge is u or v, not \"" + value + "\"");
            tile.ridge = value[0];
        } else {  // corners
            std::istringstream list(value);
            std::string part;
            int n = 0;
            while (std::getline(list, part, ',')) {
                // Tested before the write, so a fifth height cannot land outside the array of
                // four. Too few heights are caught after the loop.
                if (n == 4)
                    fail("corners are four heights");
                tile.corners[n++] = int(number(part, 0, 127, "a corner height"));
            }
            if (n != 4)
                fail("corners are four heights");
        }
    }

    ArtSource& source_;
    int line_ = 0;
    std::array<int, 256> owner_{};  // the line that gave each palette entry
    // Kept only to find duplicate names; the tiles themselves go into the source in the order they
    // are read.
    std::set<std::string> tileNames_;
};

}  // namespace

uint32_t artSeed(const std::string& name) {
    uint32_t hash = 2166136261u;  // FNV-1a
    // The cast makes the hash the same whether char is signed or not, and the unsigned product
    // wraps at 32 bits by definition. Changing either step would give new noise to each tile that
    // has no seed of its own.
    for (const char c : name)
        hash = (hash ^ uint8_t(c)) * 16777619u;
    return hash;
}

// Returns null when the tile has no material for the role, as happens with an optional one. The
// pointer refers into the materials list and is good only while that list is unchanged.
const ArtMaterial* ArtSource::material(const ArtTile& tile, const std::string& role) const {
    const auto found = tile.materials.find(role);
    return found == tile.materials.end() ? nullptr : &materials[found->second];
}

// Builds the error but does not throw it; the caller writes the throw.
ArtError ArtSource::error(int line, const std::string& what) const {
    return ArtError(name + ":" + std::to_string(line) + ": " + what);
}

ArtSource parseArtSource(std::istream& in, const std::string& name) {
    ArtSource source;
    source.name = name;
    Parser parser(source);
    std::string text;
    // Blank and comment lines are counted too, so the numbers in messages match those in an
    // editor.
    for (int number = 1; std::getline(in, text); ++number) {
        // A comment may begin anywhere, even inside a word, and runs to the end of the line.
        const size_t comment = text.find("//");
        if (comment != std::string::npos)
            text.erase(comment);
        std::istringstream line(text);
        std::vector<std::string> words;
        for (std::string word; line >> word;)
            words.push_back(word);
        if (!words.empty())
            parser.line(number, words);
    }
    parser.finish();
    return source;
}

ArtSource readArtSource(const std::string& path) {
    // The size limit handed to readInputFile, 1 MiB.
    constexpr size_t kMostSourceBytes = 1 << 20;
    std::string error;
    const std::optional<std::string> text =
        readInputFile(path, "art source", kMostSourceBytes, error);
    if (!text)
        throw ArtError(error);
    // The path serves as the source's name, so it begins each message about a line.
    std::istringstream in(*text);
    return parseArtSource(in, path);
}

// The top six bits, as the game turns 8-bit palettes into the card's.
std::array<uint8_t, 768> paletteBytes(const ArtSource& source) {
    std::array<uint8_t, 768> bytes{};
    for (size_t i = 0; i < 256; ++i) {
        const Rgb& colour = source.palette[i];
        // Each component drops from 0..255 to 0..63: 240 becomes 60 and 255 becomes 63.
        bytes[i * 3] = uint8_t(colour.r >> 2);
        bytes[i * 3 + 1] = uint8_t(colour.g >> 2);
        bytes[i * 3 + 2] = uint8_t(colour.b >> 2);
    }
    return bytes;
}
