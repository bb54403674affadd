// The tile art source: a world's palette, its materials and its tile
// pictures, as tileart reads them (the format is in docs/tile-art.md).
#pragma once

#include <array>
#include <cstdint>
#include <istream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

// "<source>:<line>: <what is wrong>"
struct ArtError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A colour as the source writes it, 8 bits a component.
struct Rgb {
    uint8_t r, g, b;
};

// Palette entries first .. first + count - 1, dark to light, blended
// evenly through the key colours.
struct ArtRamp {
    std::string name;
    int first = 0, count = 0;
    std::vector<Rgb> keys;
};

enum class Texture {
    Plain,
    Grass,
    Dirt,
    Flagstones,
    Planks,
    Bricks,
    Water,
    Shingles,
    Bark,
    Leaves,
    Rough
};

// A texture drawn in one ramp.
struct ArtMaterial {
    std::string name;
    Texture texture = Texture::Plain;
    int ramp = 0;          // index in ArtSource::ramps
    float bright = 1.0f;   // scales the lit tone
    bool across = false;   // planks: boards lying across a wall
    bool upright = false;  // planks: boards standing upright
    int flowers = -1;      // grass: the ramp of flowers among it, or -1
};

enum class Shape { Flat, Block, Door, Roof, Tree, Rock, Chest };

struct ArtTile {
    std::string name;
    Shape shape = Shape::Flat;
    int line = 0;  // where the source defines it
    // The materials by role ("surface", "top", "side", ...): indices in
    // ArtSource::materials.
    std::map<std::string, int> materials;
    int height = 0;                // block, rock: in units
    int frame = 0;                 // flat: the frame of a moving texture, 0 to 3
    bool open = false;             // door
    char face = 'r';               // door: on the lower-right (r) or lower-left (l) face
    char ridge = 0;                // roof: 'u' or 'v' for a ridge piece, else corners
    std::array<int, 4> corners{};  // roof: heights at (0,0) (16,0) (16,16) (0,16)
    uint32_t seed = 0;             // of its noise: given, or made from the name
};

struct ArtSource {
    std::string name;  // the path, for messages
    std::array<Rgb, 256> palette{};
    std::vector<ArtRamp> ramps;
    std::vector<ArtMaterial> materials;
    std::vector<ArtTile> tiles;

    const ArtMaterial* material(const ArtTile& tile, const std::string& role) const;
    // "<source>:<line>: <what>", for errors found after reading.
    ArtError error(int line, const std::string& what) const;
};

// Both throw ArtError for the first fault, with its line.
ArtSource readArtSource(const std::string& path);
ArtSource parseArtSource(std::istream& in, const std::string& name);

// The seed of a tile or a material that the source gives none: made from
// its name, so that a picture does not change when others are added.
uint32_t artSeed(const std::string& name);

// The palette as the game takes it: 256 entries of red, green and blue,
// 0 to 63 each.
std::array<uint8_t, 768> paletteBytes(const ArtSource& source);
