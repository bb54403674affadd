/*
 * Turns text into one-byte pixels and back through pixelOf and charOf, which undo each other for 0
 * to 35. A PixelArt owns its pixels in a vector and its buffer points into that, so the two must
 * change together.
 */
#include "tests/support/world/pixelart.h"

#include <cstddef>
#include <cstring>

uint8_t pixelOf(char c) {
    if (c >= '1' && c <= '9')
        return uint8_t(c - '0');
    if (c >= 'a' && c <= 'z')
        return uint8_t(c - 'a' + 10);
    // '?' lands here too, so pixels above 35 do not survive a round trip.
    return 0;
}

namespace {

char charOf(uint8_t pixel) {
    if (pixel == 0)
        return '.';
    if (pixel <= 9)
        return char('0' + pixel);
    if (pixel <= 35)
        return char('a' + pixel - 10);
    return '?';
}

}  // namespace

PixelArt::PixelArt(int width, int height, uint8_t fill)
    : pixels_(size_t(width) * height, fill),
      buffer_{{int16_t(width), int16_t(height)}, pixels_.data()} {}

// The first row sets the width: {"12", "3"} makes a 2 x 2 image whose last pixel stays 0.
PixelArt::PixelArt(std::initializer_list<const char*> rows)
    : PixelArt(rows.size() ? int(std::strlen(*rows.begin())) : 0, int(rows.size())) {
    int y = 0;
    for (const char* row : rows) {
        for (int x = 0; x < buffer_.size.x && row[x]; ++x)
            at(x, y) = pixelOf(row[x]);
        ++y;
    }
}

// A memberwise copy would leave the buffer pointing into the other image.
PixelArt::PixelArt(const PixelArt& other)
    : pixels_(other.pixels_), buffer_{other.buffer_.size, pixels_.data()} {}

PixelArt& PixelArt::operator=(const PixelArt& other) {
    pixels_ = other.pixels_;
    // Comes after the vector's assignment, which may move the pixels.
    buffer_ = {other.buffer_.size, pixels_.data()};
    return *this;
}

std::string PixelArt::text() const {
    return pixelText(pixels_.data(), buffer_.size.x, buffer_.size.y, buffer_.size.x);
}

std::string art(std::initializer_list<const char*> rows) {
    std::string text;
    for (const char* row : rows)
        text.append(row).push_back('\n');
    return text;
}

std::string pixelText(const uint8_t* pixels, int width, int height, int step) {
    std::string text;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            text.push_back(charOf(pixels[std::ptrdiff_t(y) * step + x]));
        text.push_back('\n');
    }
    return text;
}
