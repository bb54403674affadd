// The demo's videos as text: a size, a rate and a length, a background, shapes
// and texts in the game's fonts that may move and show for a span of frames,
// fades from and to black, and a sound track as a tone list. Drawn frame by
// frame into 8-bit pictures in a given palette (docs/videos.md).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct VideoShape {
    enum class Kind : uint8_t { Rect, Frame, Disc, Text };
    Kind kind = Kind::Rect;
    int x = 0, y = 0, width = 0, height = 0;  // a disc's radius in width
    int thickness = 1;
    uint8_t colour = 0;
    std::string font, text;
    int from = 0, to = 1 << 30;  // the frames it shows in
    int dx = 0, dy = 0;          // pixels it moves a frame
};

struct VideoSource {
    int width = 0, height = 0, rate = 0, frames = 0;
    int fadeIn = 0, fadeOut = 0;
    uint8_t background = 0;
    std::vector<VideoShape> shapes;
    // The sound track: 16-bit mono samples at 22,050 a second; may be empty.
    std::vector<int16_t> sound;
    // The palette: 256 colours, red, green and blue from 0 to 63.
    std::array<uint8_t, 768> palette{};
};

struct Font;

// The game's built-in font that a text names: "large", "dialog", "system",
// "speech" or "document"; null for any other name.
const Font* fontNamed(const std::string& name);

// The entries a colour may be matched to: any, or only those that night
// keeps as they are, for an interface picture that must read the same by day
// and by night.
enum class VideoColours : uint8_t { any, keptAtNight };

// Reads a source whose colours (rrggbb) are matched to the nearest colours of
// `palette` (768 bytes, 6-bit components) among the entries `colours` allows.
// Throws HresError with the line at fault.
VideoSource readVideoSource(const std::string& text, const std::array<uint8_t, 768>& palette,
                            VideoColours colours = VideoColours::any);

// Frame `n`'s pixels, width x height, rows from the top.
std::vector<uint8_t> drawVideoFrame(const VideoSource& source, int n);
// Frame `n`'s palette: the source's, faded from black over the first frames
// and to black over the last; 6-bit components.
std::array<uint8_t, 768> videoFramePalette(const VideoSource& source, int n);

// Encodes the frames and the sound track as the game's video files are kept:
// a Smacker file with a 16-bit mono PCM track (smackerwriter.h). Throws
// HresError.
void writeVideoFile(const VideoSource& source, const std::string& path);
