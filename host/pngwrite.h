// Writes a picture of palette indices as a PNG file: with its palette (8
// bits a pixel), or as plain RGB colours (24 bits a pixel).
#pragma once

#include <cstdint>

#include "core/platform/host.h"

namespace host {

// width x height indices, row by row, and the 256 colours they index. False
// (and no file left behind) when the file cannot be written.
bool writePalettePng(const char* path, unsigned width, unsigned height, const uint8_t* pixels,
                     const Colour* palette);
// The same picture with every index replaced by its colour.
bool writeRgbPng(const char* path, unsigned width, unsigned height, const uint8_t* pixels,
                 const Colour* palette);

}  // namespace host
