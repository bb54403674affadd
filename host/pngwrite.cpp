#include "host/pngwrite.h"

#include <png.h>

#include <array>
#include <cstdio>
#include <vector>

namespace host {

namespace {

// The simplified interface reports failures by its result, without the long
// jumps of the full one, and removes a file it could not finish.
bool writeImage(const char* path, png_image& image, const void* pixels, const void* colourMap) {
    const bool written = png_image_write_to_file(&image, path, 0, pixels, 0, colourMap) != 0;
    if (!written)
        std::fprintf(stderr, "%s: %s\n", path, image.message);
    png_image_free(&image);
    return written;
}

}  // namespace

bool writePalettePng(const char* path, unsigned width, unsigned height, const uint8_t* pixels,
                     const Colour* palette) {
    std::array<png_byte, 256 * 3> colourMap;
    for (size_t i = 0; i < 256; ++i) {
        colourMap[i * 3] = palette[i].r;
        colourMap[i * 3 + 1] = palette[i].g;
        colourMap[i * 3 + 2] = palette[i].b;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_RGB_COLORMAP;
    image.colormap_entries = 256;
    return writeImage(path, image, pixels, colourMap.data());
}

bool writeRgbPng(const char* path, unsigned width, unsigned height, const uint8_t* pixels,
                 const Colour* palette) {
    std::vector<png_byte> rgb(size_t(width) * height * 3);
    for (size_t i = 0; i < size_t(width) * height; ++i) {
        const Colour& colour = palette[pixels[i]];
        rgb[i * 3] = colour.r;
        rgb[i * 3 + 1] = colour.g;
        rgb[i * 3 + 2] = colour.b;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_RGB;
    return writeImage(path, image, rgb.data(), nullptr);
}

}  // namespace host
