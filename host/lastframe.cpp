/*
 * Copies each frame's indices and palette into its own storage, so a later screenshot does not
 * depend on the caller's buffers.
 */
#include "host/lastframe.h"

#include <algorithm>

#include "host/pngwrite.h"

namespace host {

void LastFrame::keep(const uint8_t* pixels, const Colour* palette) {
    pixels_.assign(pixels, pixels + kScreenWidth * kScreenHeight);
    std::copy_n(palette, palette_.size(), palette_.begin());
}

bool LastFrame::writePng(const char* path) const {
    return !empty() &&
           writePalettePng(path, kScreenWidth, kScreenHeight, pixels_.data(), palette_.data());
}

}  // namespace host
