/*
 * Draws simple shaded sprites from a text description and adds them to a resource file.
 * SourceReader takes the source line by line and collects sprite sets, poses and schemes by
 * identifier, and only after the last line writes them out in groups. Each sprite is rendered by
 * renderShape(), which asks a function per shape for the colour index of each pixel. Index 0 marks
 * a pixel outside the shape.
 */
#include "tools/lib/spriteart.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "tools/lib/residtext.h"

namespace {

constexpr int kShades = 8;
// With 8 shades each from index 16 up, 30 ramps end exactly at index 255.
constexpr int kMostRamps = 30;
constexpr int16_t kLargestSide = 254;

// Light from the upper left and in front, as the tiles are lit.
double lit(double nx, double ny, double nz) {
    // y grows downwards, so the negative y points up. The vector is close to unit length, which
    // makes `light` nearly the cosine between it and the normal.
    const double lx = -0.5, ly = -0.6, lz = 0.62;
    const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
    const double light = (nx * lx + ny * ly + nz * lz) / (length > 0 ? length : 1);
    // The 0.15 keeps surfaces edge-on to the light from going black; those turned well away clamp
    // to 0.
    return std::clamp(0.15 + 0.85 * light, 0.0, 1.0);
}

uint8_t shadeOf(int ramp, double light) {
    // Ramp 2 at light 0.5 gives 16 + 16 + 4 = 36. Full light would give shade 8, in the next ramp,
    // hence the clamp to 7. The result is at least 16, so it can't be mistaken for the 0 that
    // means outside.
    return uint8_t(16 + kShades * ramp + std::clamp(int(light * kShades), 0, kShades - 1));
}

// The lit shade of an ellipsoid's point, or 0 outside it.
uint8_t ballPixel(double x, double y, double cx, double cy, double rx, double ry, int ramp) {
    // Dividing by the radii turns the ellipsoid into a unit sphere, where the depth towards the
    // viewer is the root of what dx and dy leave of 1. The light is taken from that sphere's
    // normal.
    const double dx = (x - cx) / rx, dy = (y - cy) / ry;
    const double rest = 1 - dx * dx - dy * dy;
    return rest <= 0 ? 0 : shadeOf(ramp, lit(dx, dy, std::sqrt(rest)));
}

// The upper third is the top face, fading from 0.9 to 0.7. Below it the left half is the bright
// side and the right half the dark one, both losing up to 0.15 towards the bottom. A box covers
// its whole rectangle, so no pixel is 0.
uint8_t boxPixel(double x, double y, double w, double h, int ramp) {
    const double top = h / 3;
    if (y < top)
        return shadeOf(ramp, 0.9 - 0.2 * y / top);
    const double fall = 0.15 * (y - top) / (h - top);
    return shadeOf(ramp, (x < w / 2 ? 0.65 : 0.35) - fall);
}

uint8_t rodPixel(double x, double y, double w, double h, int ramp) {
    // Along the diagonal from the lower left to the upper right.
    const double t = x / w;
    // The diagonal's height at this column: h at the left edge, 0 at the right.
    const double centre = h - t * h;
    const double across = std::fabs(y - centre);
    // The distance is measured vertically. The minimum of 1 keeps low rods visible: at height 4, h
    // / 8 would be only half a pixel. The light falls from 0.9 at the lower left to 0.3 at the
    // upper right.
    return across > std::max(1.0, h / 8) ? 0 : shadeOf(ramp, 0.3 + 0.6 * (1 - t));
}

uint8_t figurePixel(double x, double y, double w, double h, int ramp, int second) {
    // The head is a circle of this diameter and the body an ellipsoid filling the rest. At 20 by
    // 40 the head is 10 across, and the body is centred at y 25 with radii 10 and 15.
    const double head = std::min(w * 0.5, h * 0.25);
    if (uint8_t skin = ballPixel(x, y, w / 2, head / 2, head / 2, head / 2, second))
        return skin;
    return ballPixel(x, y, w / 2, head + (h - head) / 2, w / 2, (h - head) / 2, ramp);
}

class SourceReader {
public:
    SourceReader(HresWriter& writer, std::string path) : writer_(writer), path_(std::move(path)) {}

    void read() {
        std::ifstream in(path_);
        if (!in)
            throw HresError(path_ + ": cannot be read");
        std::string line;
        while (std::getline(in, line)) {
            ++lineNumber_;
            // A hash cuts off the rest of the line. Lines left without a word are skipped but
            // still counted, so that error messages give the right line.
            if (const size_t hash = line.find('#'); hash != std::string::npos)
                line.erase(hash);
            std::istringstream words(line);
            std::string word;
            if (words >> word)
                statement(word, words);
        }
        // Reached only when every statement was accepted; a bad line throws before anything goes
        // to the writer.
        write();
    }

private:
    [[noreturn]] void fail(const std::string& what) const {
        throw HresError(path_ + ":" + std::to_string(lineNumber_) + ": " + what);
    }

    RES_ID idWord(std::istringstream& words) {
        std::string text;
        words >> text;
        const std::optional<RES_ID> id = parseResId(text);
        if (!id)
            fail("a resource identifier of four characters is wanted, not '" + text + "'");
        return *id;
    }

    int number(std::istringstream& words, int low, int high) {
        int value = 0;
        // A missing or unreadable word fails the same way as a number out of range; both limits
        // are allowed.
        if (!(words >> value) || value < low || value > high)
            fail("a number from " + std::to_string(low) + " to " + std::to_string(high) +
                 " is wanted");
        return value;
    }

    void statement(const std::string& word, std::istringstream& words) {
        if (word == "set") {
            current_ = idWord(words);
            // Creates the set even if no sprite follows, so that an empty set is written too.
            // Naming an earlier set again goes on adding to it.
            sets_[current_];
        } else if (word == "sprite") {
            sprite(words);
        } else if (word == "poses") {
            const RES_ID id = idWord(words);
            AnimationRecord stand;
            // The smallest pose list: one animation whose counts are all 1, and one default pose
            // for it.
            stand.count.fill(1);
            poses_[id] = poseListBytes({stand}, {PoseRecord{}});
        } else if (word == "scheme") {
            const RES_ID id = idWord(words);
            std::array<uint8_t, 11> ramps{};
            for (uint8_t& ramp : ramps)
                ramp = uint8_t(number(words, 0, 197));
            schemes_[id] = schemeListBytes({ramps});
        } else {
            fail("unknown statement '" + word + "'");
        }
    }

    void sprite(std::istringstream& words) {
        // 0 stands for no set chosen yet.
        if (current_ == 0)
            fail("a sprite before any set");
        static const std::map<std::string, SpriteShape> shapes = {{"ball", SpriteShape::ball},
                                                                  {"box", SpriteShape::box},
                                                                  {"rod", SpriteShape::rod},
                                                                  {"figure", SpriteShape::figure}};
        std::string name;
        words >> name;
        const auto shape = shapes.find(name);
        if (shape == shapes.end())
            fail("unknown shape '" + name + "'");
        // The numbers are read in separate statements because the order in which function
        // arguments are evaluated is not fixed. A line such as "sprite figure 20 40 3 5" gives
        // width, height, ramp and the head's ramp; the other shapes stop after the first ramp.
        const auto width = int16_t(number(words, 1, kLargestSide));
        const auto height = int16_t(number(words, 1, kLargestSide));
        const int ramp = number(words, 0, kMostRamps - 1);
        const int second =
            shape->second == SpriteShape::figure ? number(words, 0, kMostRamps - 1) : ramp;
        sets_[current_].push_back(renderShape(shape->second, width, height, ramp, second));
    }

    void write() {
        // Each group is opened before its resources are added. The maps are walked by rising
        // identifier, so the order of statements in the source affects only the sprites within a
        // set.
        writer_.addGroup(MAKE_ID('S', 'P', 'R', 'I'));
        for (const auto& [id, pictures] : sets_)
            writer_.addResource(id, spriteSetBytes(pictures));
        // Frame lists: read by nothing, the group only has to be there.
        writer_.addGroup(MAKE_ID('F', 'R', 'M', 'L'));
        writer_.addResource(MAKE_ID('F', 'R', 'M', 'L'), std::vector<uint8_t>(4, 0));
        writer_.addGroup(MAKE_ID('P', 'O', 'S', 'E'));
        for (const auto& [id, bytes] : poses_)
            writer_.addResource(id, bytes);
        writer_.addGroup(MAKE_ID('S', 'C', 'H', 'M'));
        for (const auto& [id, bytes] : schemes_)
            writer_.addResource(id, bytes);
    }

    HresWriter& writer_;
    std::string path_;
    int lineNumber_ = 0;
    RES_ID current_ = 0;
    std::map<RES_ID, std::vector<SpritePicture>> sets_;
    std::map<RES_ID, std::vector<uint8_t>> poses_;
    std::map<RES_ID, std::vector<uint8_t>> schemes_;
};

}  // namespace

SpritePicture renderShape(SpriteShape shape, int16_t width, int16_t height, int ramp, int second) {
    SpritePicture picture;
    picture.width = width;
    picture.height = height;
    // Anchored at the middle of the bottom row, where the thing stands.
    picture.offsetX = int16_t(-width / 2);
    // A picture of 5 by 9 gets the offsets -2 and -9, as the division rounds towards zero.
    picture.offsetY = int16_t(-height);
    picture.pixels.resize(size_t(width) * size_t(height));
    const double w = width, h = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Shapes are sampled at pixel centres, which keeps them symmetrical and lets a ball of
            // 1 by 1 still fill its pixel.
            const double px = x + 0.5, py = y + 0.5;
            uint8_t& pixel = picture.pixels[size_t(y) * size_t(width) + size_t(x)];
            switch (shape) {
                case SpriteShape::ball:
                    pixel = ballPixel(px, py, w / 2, h / 2, w / 2, h / 2, ramp);
                    break;
                case SpriteShape::box:
                    pixel = boxPixel(px, py, w, h, ramp);
                    break;
                case SpriteShape::rod:
                    pixel = rodPixel(px, py, w, h, ramp);
                    break;
                case SpriteShape::figure:
                    pixel = figurePixel(px, py, w, h, ramp, second);
                    break;
            }
        }
    return picture;
}

void addSpriteGroups(HresWriter& writer, const std::string& sourcePath) {
    SourceReader(writer, sourcePath).read();
}
