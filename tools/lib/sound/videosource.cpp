/*
 * Reads a video written as text and draws it one frame at a time. readVideoSource goes through the
 * statements once, matches colours to palette entries there and then, and has the gathered tone
 * and rest lines synthesised at the end. drawVideoFrame and videoFramePalette only read the
 * VideoSource it fills and work out a frame from its number alone, so frames can be asked for in
 * any order. Movement and fades are formulas in that number, not state carried from frame to
 * frame.
 */
#include "tools/lib/sound/videosource.h"

#include <algorithm>
#include <sstream>

#include "core/graphics/drawport.h"
#include "core/graphics/font.h"
#include "tools/lib/resources/hreswriter.h"
#include "tools/lib/resources/textwords.h"
#include "tools/lib/sound/soundsource.h"
#include "world/display/vpal.h"

namespace {

// kMostSide also bounds positions and steps, which may be negative so that shapes can start
// outside the picture.
constexpr int kMostSide = 640, kMostHeight = 480, kMostFrames = 600;

[[noreturn]] void fail(int line, const std::string& what) {
    throw HresError("line " + std::to_string(line) + ": " + what);
}

// used must cover the entire word. The test for 0 is needed for an empty word, as in "from=",
// whose size of 0 would otherwise match a failed parse.
int number(const std::vector<std::string>& words, size_t at, int least, int most, int line) {
    if (at >= words.size())
        fail(line, "a number is missing");
    size_t used = 0;
    int value = 0;
    try {
        value = std::stoi(words[at], &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used == 0 || used != words[at].size() || value < least || value > most)
        fail(line, "'" + words[at] + "' is not a number from " + std::to_string(least) + " to " +
                       std::to_string(most));
    return value;
}

struct ColourMatch {
    const std::array<uint8_t, 768>& palette;
    VideoColours allowed;
};

// Gives a palette index. The smallest sum of squared differences wins, the lowest entry on a tie,
// and entry 0 stands if no entry is allowed.
uint8_t nearestColour(const std::string& word, const ColourMatch& match, int line) {
    // "@n" is palette entry n itself: pictures of levels rather than colours.
    if (!word.empty() && word[0] == '@') {
        const std::vector<std::string> entry = {word.substr(1)};
        return uint8_t(number(entry, 0, 0, 255, line));
    }
    if (word.size() != 6 || word.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        fail(line, "'" + word + "' is not a colour rrggbb");
    const unsigned long rgb = std::stoul(word, nullptr, 16);
    // The top six bits of each component bring rrggbb to the palette's range of 0 to 63: ff8000
    // becomes 63, 32, 0.
    const int want[3] = {int(rgb >> 18 & 63), int(rgb >> 10 & 63), int(rgb >> 2 & 63)};
    int best = 0, bestDistance = 1 << 30;
    for (int entry = 0; entry < 256; ++entry) {
        if (match.allowed == VideoColours::keptAtNight && !keptAtNight(entry))
            continue;
        int distance = 0;
        for (int c = 0; c < 3; ++c) {
            const int d = match.palette[size_t(3 * entry + c)] - want[c];
            distance += d * d;
        }
        if (distance < bestDistance) {
            best = entry;
            bestDistance = distance;
        }
    }
    return uint8_t(best);
}

// from=N, to=N, dx=N, dy=N after a shape's own words.
void readOptions(VideoShape& shape, const std::vector<std::string>& words, size_t first, int line) {
    // A repeated key replaces the earlier value, and keys left out keep VideoShape's defaults.
    for (size_t i = first; i < words.size(); ++i) {
        const size_t equals = words[i].find('=');
        if (equals == std::string::npos)
            fail(line, "'" + words[i] + "' is not from=, to=, dx= or dy=");
        const std::string key = words[i].substr(0, equals);
        const std::vector<std::string> value = {words[i].substr(equals + 1)};
        if (key == "from")
            shape.from = number(value, 0, 0, kMostFrames, line);
        else if (key == "to")
            shape.to = number(value, 0, 0, kMostFrames, line);
        else if (key == "dx")
            shape.dx = number(value, 0, -kMostSide, kMostSide, line);
        else if (key == "dy")
            shape.dy = number(value, 0, -kMostSide, kMostSide, line);
        else
            fail(line, "'" + key + "' is not from, to, dx or dy");
    }
}

// Fills the disc row by row: half is the largest reach for which half squared plus dy squared
// stays within radius squared. Radius 2 gives rows 1, 3, 5, 3 and 1 pixels wide, radius 0 a single
// pixel.
void drawDisc(gDrawPort& port, int cx, int cy, int radius) {
    for (int dy = -radius; dy <= radius; ++dy) {
        int half = 0;
        while ((half + 1) * (half + 1) + dy * dy <= radius * radius)
            ++half;
        port.fillRect({int16_t(cx - half), int16_t(cy + dy), int16_t(2 * half + 1), 1});
    }
}

}  // namespace

const Font* fontNamed(const std::string& name) {
    if (name == "large")
        return &largeFont;
    if (name == "dialog")
        return &dialogFont;
    if (name == "system")
        return &systemFont;
    if (name == "speech")
        return &speechFont;
    if (name == "document")
        return &documentFont;
    return nullptr;
}

// The order of the text matters for shapes, where later ones are drawn over earlier ones, and for
// tones, which play one after another. A repeated video, fade or background statement replaces the
// values of the one before.
VideoSource readVideoSource(const std::string& text, const std::array<uint8_t, 768>& palette,
                            VideoColours colours) {
    const ColourMatch match{palette, colours};
    VideoSource source;
    source.palette = palette;
    std::string tones;
    std::istringstream lines(text);
    std::string row;
    for (int line = 1; std::getline(lines, row); ++line) {
        const std::vector<std::string> words = splitWords(row);
        if (words.empty() || words[0].starts_with("//"))
            continue;
        const std::string& word = words[0];
        if (word == "video") {
            source.width = number(words, 1, 1, kMostSide, line);
            source.height = number(words, 2, 1, kMostHeight, line);
            source.rate = number(words, 3, 1, 70, line);
            source.frames = number(words, 4, 1, kMostFrames, line);
        } else if (word == "fade") {
            source.fadeIn = number(words, 1, 0, kMostFrames, line);
            source.fadeOut = number(words, 2, 0, kMostFrames, line);
        } else if (word == "background") {
            if (words.size() != 2)
                fail(line, "background <rrggbb> or background clear");
            // Colour 0 is what an interface picture leaves transparent.
            source.background = words[1] == "clear" ? 0 : nearestColour(words[1], match, line);
        } else if (word == "tone" || word == "rest") {
            tones += row + "\n";
        } else {
            VideoShape shape;
            // Index of the colour word, which follows the shape's own numbers: 4 for a disc, 5 for
            // a rect, which has a height as well, and 6 for a frame.
            size_t next = 0;
            if (word == "rect" || word == "disc") {
                shape.kind = word == "rect" ? VideoShape::Kind::Rect : VideoShape::Kind::Disc;
                shape.x = number(words, 1, -kMostSide, kMostSide, line);
                shape.y = number(words, 2, -kMostSide, kMostSide, line);
                shape.width = number(words, 3, 0, kMostSide, line);
                next = 4;
                if (word == "rect")
                    shape.height = number(words, next++, 0, kMostSide, line);
            } else if (word == "frame") {
                shape.kind = VideoShape::Kind::Frame;
                shape.x = number(words, 1, -kMostSide, kMostSide, line);
                shape.y = number(words, 2, -kMostSide, kMostSide, line);
                shape.width = number(words, 3, 0, kMostSide, line);
                shape.height = number(words, 4, 0, kMostSide, line);
                shape.thickness = number(words, 5, 1, 64, line);
                next = 6;
            } else if (word == "text") {
                shape.kind = VideoShape::Kind::Text;
                shape.x = number(words, 1, -kMostSide, kMostSide, line);
                shape.y = number(words, 2, -kMostSide, kMostSide, line);
                // The size is tested first, so words[3] to words[5] exist when read. A text has
                // its own path because its colour stands before its last word, which puts the
                // options at 6.
                if (words.size() < 6 || fontNamed(words[3]) == nullptr)
                    fail(line, "text <x> <y> <font> <rrggbb> \"<text>\"");
                shape.font = words[3];
                shape.text = words[5];
                shape.colour = nearestColour(words[4], match, line);
                readOptions(shape, words, 6, line);
                source.shapes.push_back(shape);
                continue;
            } else {
                fail(line, "'" + word + "' is not a statement of a video source");
            }
            if (next >= words.size())
                fail(line, "the colour is missing");
            shape.colour = nearestColour(words[next], match, line);
            readOptions(shape, words, next + 1, line);
            source.shapes.push_back(shape);
        }
    }
    // A video statement cannot set fewer than 1 frame, so 0 here means there was none.
    if (source.frames == 0)
        throw HresError("the source has no video statement");
    // Skipped without tones, as synthesiseTones throws on a list that makes no sound; a silent
    // video just keeps sound empty.
    if (!tones.empty()) {
        try {
            const std::vector<uint8_t> bytes = synthesiseTones(tones);
            for (size_t i = 0; i + 1 < bytes.size(); i += 2)
                source.sound.push_back(int16_t(bytes[i] | bytes[i + 1] << 8));
        } catch (const SoundSourceError& fault) {
            // Turned into an HresError so that callers have one kind of source error to catch.
            throw HresError(std::string("the sound track: ") + fault.what());
        }
    }
    return source;
}

std::vector<uint8_t> drawVideoFrame(const VideoSource& source, int n) {
    gDrawPort port;
    if (port.allocMap(int16_t(source.width), int16_t(source.height)) != 0)
        throw HresError("out of memory");
    port.setColor(source.background);
    port.clear();
    port.setMode(kDrawTransparent);
    for (const VideoShape& shape : source.shapes) {
        // Both ends are inclusive: from=5 with to=5 shows the shape in one frame.
        if (n < shape.from || n > shape.to)
            continue;
        // Movement counts from the frame the shape appears in, not from frame 0: x 5 with dx=3 and
        // from=10 gives 11 in frame 12.
        const int steps = n - shape.from;
        const auto x = int16_t(shape.x + shape.dx * steps);
        const auto y = int16_t(shape.y + shape.dy * steps);
        port.setColor(shape.colour);
        switch (shape.kind) {
            case VideoShape::Kind::Rect:
                port.fillRect({x, y, int16_t(shape.width), int16_t(shape.height)});
                break;
            case VideoShape::Kind::Frame:
                port.frameRect({x, y, int16_t(shape.width), int16_t(shape.height)},
                               int16_t(shape.thickness));
                break;
            case VideoShape::Kind::Disc:
                drawDisc(port, x, y, shape.width);
                break;
            case VideoShape::Kind::Text:
                port.setFont(fontNamed(shape.font));
                port.moveTo(x, y);
                port.drawText(shape.text.c_str());
                break;
        }
    }
    const gPixelBuffer& map = *port.map;
    std::vector<uint8_t> pixels(size_t(source.width) * size_t(source.height));
    // Rows in the map lie map.size.x apart, which need not be the picture's width, so they are
    // copied one by one into a packed array.
    for (int row = 0; row < source.height; ++row)
        std::copy_n(map.data + size_t(row) * size_t(map.size.x), source.width,
                    pixels.begin() + row * source.width);
    return pixels;
}

// Scales the palette by level / of. The divisor is one more than the fade's length, so a fade's
// frames are neither fully black nor at full brightness: a fade-in of 3 shows 1/4, 2/4 and 3/4
// before frame 3 is full, and a fade-out of 3 in a video of 10 frames shows 3/4, 2/4 and 1/4 in
// frames 7 to 9. Where the two overlap, the fade-in wins.
std::array<uint8_t, 768> videoFramePalette(const VideoSource& source, int n) {
    int level = 64, of = 64;
    if (source.fadeIn > 0 && n < source.fadeIn) {
        level = n + 1;
        of = source.fadeIn + 1;
    } else if (source.fadeOut > 0 && n >= source.frames - source.fadeOut) {
        level = source.frames - n;
        of = source.fadeOut + 1;
    }
    std::array<uint8_t, 768> faded{};
    // Multiplying before the integer division matters: 63 * 1 / 4 is 15, while 1 / 4 on its own
    // would be 0.
    for (size_t i = 0; i < faded.size(); ++i)
        faded[i] = uint8_t(source.palette[i] * level / of);
    return faded;
}
