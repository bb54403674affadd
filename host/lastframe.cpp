#include "host/lastframe.h"

#include <png.h>

#include <algorithm>
#include <cstdio>

namespace host {

void LastFrame::keep(const uint8_t* pixels, const Colour* palette) {
    pixels_.assign(pixels, pixels + kScreenWidth * kScreenHeight);
    std::copy_n(palette, palette_.size(), palette_.begin());
}

bool LastFrame::writePng(const char* path) const {
    if (empty())
        return false;
    std::array<png_byte, 256 * 3> colourMap;
    for (size_t i = 0; i < palette_.size(); ++i) {
        colourMap[i * 3] = palette_[i].r;
        colourMap[i * 3 + 1] = palette_[i].g;
        colourMap[i * 3 + 2] = palette_[i].b;
    }
    // The simplified interface reports failures by its result, without the
    // long jumps of the full one, and removes a file it could not finish.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = kScreenWidth;
    image.height = kScreenHeight;
    image.format = PNG_FORMAT_RGB_COLORMAP;
    image.colormap_entries = 256;
    const bool written =
        png_image_write_to_file(&image, path, 0, pixels_.data(), 0, colourMap.data()) != 0;
    if (!written)
        std::fprintf(stderr, "%s: %s\n", path, image.message);
    png_image_free(&image);
    return written;
}

}  // namespace host
