// Arrays of consecutive interface images ("BTN" 0, 1, 2, ...) held through
// the image cache: the control panel's buttons, the game dialogs' and the
// documents'.
#pragma once

#include <cstdint>

#include "core/panels/controls/compimage.h"

class ResourceContext;

// count images of the group with the three letters and the numbers first to
// first + count - 1, each acquired from the image cache. A missing image
// throws (its acquired ones released); no memory for the array throws
// GameError "Required allocation failed".
gImage* loadImageArray(ResourceContext* context, int16_t first, int16_t count, char letter1,
                       char letter2, char letter3);
// The same with the letters BTN.
gImage* loadButtonImages(ResourceContext* context, int16_t first, int16_t count);
// Releases each image to the cache and frees the array; null is ignored.
void freeImageArray(gImage* images, int16_t count);
