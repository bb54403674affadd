// Writes a picture of palette indices as a PNG file: with its palette (8
// bits a pixel), or as plain RGB colours (24 bits a pixel).
#pragma once

#include <cstdint>

#include "core/platform/host.h"

namespace host {

// width x height indices, row by row, and the 256 colours they index. The
// file is written beside the path and renamed over it when complete; a path
// that names a device or a pipe is written in place. False, after a message
// on stderr, when the file cannot be written: what was at the path stays,
// and only the temporary file is removed.
bool writePalettePng(const char* path, unsigned width, unsigned height, const uint8_t* pixels,
                     const Colour* palette);
// The same picture with every index replaced by its colour.
bool writeRgbPng(const char* path, unsigned width, unsigned height, const uint8_t* pixels,
                 const Colour* palette);

}  // namespace host
