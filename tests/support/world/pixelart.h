// Small pixel images for golden-image tests, written and compared as text:
// one character a pixel, '.' for 0, '1' to '9' for 1 to 9 and 'a' to 'z' for
// 10 to 35 ('?' for anything else); rows end with a newline.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/graphics/drawport.h"

class PixelArt {
public:
    PixelArt(int width, int height, uint8_t fill = 0);
    // From rows of text, all of one length.
    PixelArt(std::initializer_list<const char*> rows);
    PixelArt(const PixelArt& other);
    PixelArt& operator=(const PixelArt& other);

    gPixelBuffer& buffer() { return buffer_; }
    const gPixelBuffer& buffer() const { return buffer_; }
    uint8_t& at(int x, int y) { return pixels_[size_t(y) * buffer_.size.x + x]; }
    std::string text() const;

private:
    std::vector<uint8_t> pixels_;
    gPixelBuffer buffer_;
};

// Rows of text joined into what PixelArt::text gives.
std::string art(std::initializer_list<const char*> rows);
// Any pixels as text: `width` x `height` bytes whose rows lie `step` apart.
std::string pixelText(const uint8_t* pixels, int width, int height, int step);
uint8_t pixelOf(char c);
