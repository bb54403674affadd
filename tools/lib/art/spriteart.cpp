#include "tools/lib/art/spriteart.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "tools/lib/art/figureart.h"
#include "tools/lib/art/spriteshading.h"
#include "tools/lib/resources/residtext.h"
#include "tools/lib/resources/textwords.h"

namespace {

constexpr int kMostRamps = 30;
constexpr int16_t kLargestSide = 254;
// Ramp 0's darkest shade, where renderShape's values start.
constexpr int kFirstRampValue = 16;
// The shades of a ramp, and so of an icon.
constexpr int kIconShades = 8;

// The lit shade of an ellipsoid's point, or 0 outside it.
uint8_t ballPixel(double x, double y, double cx, double cy, double rx, double ry, int ramp) {
    const double dx = (x - cx) / rx, dy = (y - cy) / ry;
    const double rest = 1 - dx * dx - dy * dy;
    return rest <= 0 ? 0 : spriteShade(ramp, spriteLight(dx, dy, std::sqrt(rest)));
}

uint8_t boxPixel(double x, double y, double w, double h, int ramp) {
    const double top = h / 3;
    if (y < top)
        return spriteShade(ramp, 0.9 - 0.2 * y / top);
    const double fall = 0.15 * (y - top) / (h - top);
    return spriteShade(ramp, (x < w / 2 ? 0.65 : 0.35) - fall);
}

uint8_t rodPixel(double x, double y, double w, double h, int ramp) {
    // Along the diagonal from the lower left to the upper right.
    const double t = x / w;
    const double centre = h - t * h;
    const double across = std::fabs(y - centre);
    return across > std::max(1.0, h / 8) ? 0 : spriteShade(ramp, 0.3 + 0.6 * (1 - t));
}

// A ring: a torus seen from above, the hole a little over half across.
uint8_t ringPixel(double x, double y, double w, double h, int ramp) {
    const double dx = (x - w / 2) / (w / 2), dy = (y - h / 2) / (h / 2);
    const double d = std::sqrt(dx * dx + dy * dy);
    constexpr double kInner = 0.5;
    if (d >= 1 || d <= kInner)
        return 0;
    const double across = (d - (1 + kInner) / 2) / ((1 - kInner) / 2);
    const double up = std::sqrt(std::max(0.0, 1 - across * across));
    return spriteShade(ramp, spriteLight(across * dx / d, across * dy / d, up));
}

// A four-sided pyramid seen from above: a facet to each side.
uint8_t diamondPixel(double x, double y, double w, double h, int ramp) {
    const double dx = (x - w / 2) / (w / 2), dy = (y - h / 2) / (h / 2);
    if (std::fabs(dx) + std::fabs(dy) > 1)
        return 0;
    return spriteShade(ramp, spriteLight(dx < 0 ? -1 : 1, dy < 0 ? -1 : 1, 1.2));
}

// A shield: straight sides down to half its height, then a point, its face
// curved about the upright and its edge a shade darker.
uint8_t shieldPixel(double x, double y, double w, double h, int ramp) {
    const double dx = (x - w / 2) / (w / 2), t = y / h;
    const double half = t < 0.5 ? 1 : 1 - (t - 0.5) / 0.5;
    if (std::fabs(dx) > half)
        return 0;
    const double light = spriteLight(0.8 * dx, -0.2, 1);
    const bool edge = std::fabs(dx) > half - 2 / w || y < 1;
    return spriteShade(ramp, edge ? light - 0.35 : light);
}

// A key lying on its side: the bow a ring at the left, the shaft along the
// middle and two teeth down from its far end.
uint8_t keyPixel(double x, double y, double w, double h, int ramp) {
    const double r = h / 2;
    if (x < h)
        return ringPixel(x, y, h, h, ramp);
    const double thick = std::max(1.0, h / 6);
    const bool shaft = std::fabs(y - r) < thick;
    const bool tooth = y >= r && y < h * 0.95 &&
                       ((x > w - 0.3 * h && x < w) || (x > w - 0.75 * h && x < w - 0.45 * h));
    if (!shaft && !tooth)
        return 0;
    return spriteShade(ramp, shaft && y < r ? 0.95 : 0.5);
}

// A rolled scroll lying along the picture: a cylinder of paper whose rolled
// ends stand a little proud, tied round the middle.
uint8_t scrollPixel(double x, double y, double w, double h, int ramp) {
    const double end = 0.8 * h;
    const bool rolled = x < end || x > w - end;
    const double radius = rolled ? h / 2 : 0.4 * h;
    const double dy = (y - h / 2) / radius;
    if (std::fabs(dy) >= 1)
        return 0;
    const double light = spriteLight(0, dy, std::sqrt(1 - dy * dy));
    const bool tie = std::fabs(x - w / 2) < std::max(1.0, w / 16);
    const bool seam = rolled && (std::fabs(x - end) < 1 || std::fabs(x - (w - end)) < 1);
    return spriteShade(ramp, tie || seam ? light - 0.4 : light);
}

// A sword upright as a hand holds it: the pommel at the bottom, the grip, a
// guard across and the blade up to its point, lit on its left edge.
uint8_t bladePixel(double x, double y, double w, double h, int ramp) {
    const double dx = (x - w / 2) / (w / 2), up = 1 - y / h;
    if (up < 0.08)  // the pommel
        return std::fabs(dx) < 0.5 ? spriteShade(ramp, 0.5) : 0;
    if (up < 0.25)  // the grip
        return std::fabs(dx) < 0.3 ? spriteShade(ramp, 0.2) : 0;
    if (up < 0.31)  // the guard
        return spriteShade(ramp, 0.45);
    const double half = 0.45 * std::min(1.0, (1 - up) / 0.15);
    if (std::fabs(dx) > half)
        return 0;
    return spriteShade(ramp, dx < 0 ? 0.95 : 0.6);
}

// A pose list being read: its animations by number, each with its bank and
// its frames.
struct PoseSource {
    std::map<int, std::pair<int, int>> animations;
};

constexpr int kMostAnimations = 64;
constexpr int kMostFrames = 16;
constexpr int kMostFigureSlot = 10;  // an actor's colour table has 11 ramps
// A source is read whole, up to this many bytes; the demo's is a few
// kilobytes.
constexpr size_t kMostSourceBytes = 1 << 20;

class SourceReader {
public:
    SourceReader(HresWriter& writer, std::string path) : writer_(writer), path_(std::move(path)) {}

    void read() {
        std::istringstream in(readToolFile(path_, "sprite source", kMostSourceBytes));
        std::string line;
        while (std::getline(in, line)) {
            ++lineNumber_;
            if (const size_t hash = line.find('#'); hash != std::string::npos)
                line.erase(hash);
            std::istringstream words(line);
            std::string word;
            if (words >> word)
                statement(word, words);
        }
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
        if (!(words >> value) || value < low || value > high)
            fail("a number from " + std::to_string(low) + " to " + std::to_string(high) +
                 " is wanted");
        return value;
    }

    void statement(const std::string& word, std::istringstream& words) {
        if (word == "set") {
            current_ = idWord(words);
            sets_[current_];
        } else if (word == "sprite") {
            sprite(words);
        } else if (word == "icon") {
            icon(words);
        } else if (word == "blank") {
            if (current_ == 0)
                fail("a sprite before any set");
            const int count = number(words, 1, 1000);
            SpritePicture none;
            none.width = none.height = 1;
            none.pixels = {0};
            sets_[current_].insert(sets_[current_].end(), size_t(count), none);
        } else if (word == "figure") {
            figure(words, FigureMotion::walk);
        } else if (word == "fall") {
            figure(words, FigureMotion::fall);
        } else if (word == "poses") {
            currentPoses_ = idWord(words);
            poses_[currentPoses_];
        } else if (word == "animation") {
            if (currentPoses_ == 0)
                fail("an animation before any pose list");
            const int animation = number(words, 0, kMostAnimations - 1);
            const int bank = number(words, 0, 13);
            poses_[currentPoses_].animations[animation] = {bank, number(words, 1, kMostFrames)};
        } else if (word == "scheme") {
            const RES_ID id = idWord(words);
            std::array<uint8_t, 11> ramps{};
            for (uint8_t& ramp : ramps)
                ramp = uint8_t(number(words, 0, 197));
            schemes_[id].push_back(ramps);
        } else {
            fail("unknown statement '" + word + "'");
        }
    }

    SpriteShape shapeWord(std::istringstream& words) {
        static const std::map<std::string, SpriteShape> shapes = {
            {"ball", SpriteShape::ball},       {"box", SpriteShape::box},
            {"rod", SpriteShape::rod},         {"ring", SpriteShape::ring},
            {"diamond", SpriteShape::diamond}, {"shield", SpriteShape::shield},
            {"key", SpriteShape::key},         {"scroll", SpriteShape::scroll},
            {"blade", SpriteShape::blade}};
        std::string name;
        words >> name;
        const auto shape = shapes.find(name);
        if (shape == shapes.end())
            fail("unknown shape '" + name + "'");
        return shape->second;
    }

    void sprite(std::istringstream& words) {
        if (current_ == 0)
            fail("a sprite before any set");
        const SpriteShape shape = shapeWord(words);
        const auto width = int16_t(number(words, 1, kLargestSide));
        const auto height = int16_t(number(words, 1, kLargestSide));
        const int ramp = number(words, 0, kMostRamps - 1);
        sets_[current_].push_back(renderShape(shape, width, height, ramp));
    }

    // A shape for the interface, drawn without a colour table: anchored at
    // its top left corner, shaded in the palette entries from `first` on.
    void icon(std::istringstream& words) {
        if (current_ == 0)
            fail("a sprite before any set");
        const SpriteShape shape = shapeWord(words);
        const auto width = int16_t(number(words, 1, kLargestSide));
        const auto height = int16_t(number(words, 1, kLargestSide));
        const int first = number(words, 1, 248);
        // Its eight shades spread over `count` entries from the first, as a
        // colour table spreads a ramp over a shorter run of the palette.
        words >> std::ws;
        const int count = words.eof() ? kIconShades : number(words, 1, kIconShades);
        SpritePicture picture = renderShape(shape, width, height, 0);
        picture.offsetX = picture.offsetY = 0;
        for (uint8_t& pixel : picture.pixels)
            if (pixel != 0)
                pixel = uint8_t(first + (pixel - kFirstRampValue) * count / kIconShades);
        sets_[current_].push_back(std::move(picture));
    }

    void figure(std::istringstream& words, FigureMotion motion) {
        if (current_ == 0)
            fail("a figure before any set");
        if (motion == FigureMotion::fall)
            falls_.insert(current_);
        const int frames = number(words, 1, kMostFrames);
        FigureSlots slots;
        for (int* slot : {&slots.cloth, &slots.skin, &slots.hair, &slots.legs, &slots.pack})
            *slot = number(words, 0, kMostFigureSlot);
        for (SpritePicture& picture : figureBank(frames, slots, motion))
            sets_[current_].push_back(std::move(picture));
    }

    // The animations numbered up to the highest given; those not given have
    // no frames. Each given one has its poses for the eight facings in turn,
    // with the hands where the figure of its bank has them: bank b of the
    // pose list `id` is the set id + b x 2^24.
    std::vector<uint8_t> poseListOf(RES_ID id, const PoseSource& source) const {
        const int count = source.animations.empty() ? 0 : source.animations.rbegin()->first + 1;
        std::vector<AnimationRecord> animations(static_cast<size_t>(count));
        std::vector<PoseRecord> poses;
        for (const auto& [index, bankAndFrames] : source.animations) {
            const auto [bank, frames] = bankAndFrames;
            const FigureMotion motion = falls_.contains(id + (RES_ID(bank) << 24))
                                            ? FigureMotion::fall
                                            : FigureMotion::walk;
            AnimationRecord& animation = animations[size_t(index)];
            for (int facing = 0; facing < 8; ++facing) {
                animation.start[size_t(facing)] = int16_t(poses.size());
                animation.count[size_t(facing)] = uint16_t(frames);
                for (int frame = 0; frame < frames; ++frame)
                    poses.push_back(figurePose(facing, frame, frames, bank, motion));
            }
        }
        return poseListBytes(animations, poses);
    }

    void write() {
        writer_.addGroup(MAKE_ID('S', 'P', 'R', 'I'));
        for (const auto& [id, pictures] : sets_)
            writer_.addResource(id, spriteSetBytes(pictures));
        // Frame lists: read by nothing, the group only has to be there.
        writer_.addGroup(MAKE_ID('F', 'R', 'M', 'L'));
        writer_.addResource(MAKE_ID('F', 'R', 'M', 'L'), std::vector<uint8_t>(4, 0));
        writer_.addGroup(MAKE_ID('P', 'O', 'S', 'E'));
        for (const auto& [id, source] : poses_)
            writer_.addResource(id, poseListOf(id, source));
        writer_.addGroup(MAKE_ID('S', 'C', 'H', 'M'));
        for (const auto& [id, schemes] : schemes_)
            writer_.addResource(id, schemeListBytes(schemes));
    }

    HresWriter& writer_;
    std::string path_;
    int lineNumber_ = 0;
    RES_ID current_ = 0;
    RES_ID currentPoses_ = 0;
    std::map<RES_ID, std::vector<SpritePicture>> sets_;
    std::set<RES_ID> falls_;  // the sets of falling figures
    std::map<RES_ID, PoseSource> poses_;
    std::map<RES_ID, std::vector<std::array<uint8_t, 11>>> schemes_;
};

}  // namespace

SpritePicture renderShape(SpriteShape shape, int16_t width, int16_t height, int ramp) {
    SpritePicture picture;
    picture.width = width;
    picture.height = height;
    // Anchored at the middle of the bottom row, where the thing stands.
    picture.offsetX = int16_t(-width / 2);
    picture.offsetY = int16_t(-height);
    picture.pixels.resize(size_t(width) * size_t(height));
    const double w = width, h = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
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
                case SpriteShape::ring:
                    pixel = ringPixel(px, py, w, h, ramp);
                    break;
                case SpriteShape::diamond:
                    pixel = diamondPixel(px, py, w, h, ramp);
                    break;
                case SpriteShape::shield:
                    pixel = shieldPixel(px, py, w, h, ramp);
                    break;
                case SpriteShape::key:
                    pixel = keyPixel(px, py, w, h, ramp);
                    break;
                case SpriteShape::scroll:
                    pixel = scrollPixel(px, py, w, h, ramp);
                    break;
                case SpriteShape::blade:
                    pixel = bladePixel(px, py, w, h, ramp);
                    break;
            }
        }
    return picture;
}

void addSpriteGroups(HresWriter& writer, const std::string& sourcePath) {
    SourceReader(writer, sourcePath).read();
}
