/*
 * Loads runs of numbered images into a new array and gives them back, with a failed load undone by
 * the same function that callers use.
 */
#include "screens/panel/panelimages.h"

#include <new>

#include "core/errors/errors.h"
#include "core/resources/imagcach.h"

gImage* loadImageArray(ResourceContext* context, int16_t first, int16_t count, char letter1,
                       char letter2, char letter3) {
    // The empty parentheses null every entry, so after a failure part-way freeImageArray finds
    // null, not garbage, in those not yet loaded.
    auto* images = required(new (std::nothrow) gImage[size_t(count)]());
    const char letters[4] = {letter1, letter2, letter3, '\0'};
    try {
        for (int16_t i = 0; i < count; ++i)
            images[i] = imageCache.acquire(context, imageId(letters, first + i));
    } catch (...) {
        freeImageArray(images, count);
        throw;
    }
    return images;
}

gImage* loadButtonImages(ResourceContext* context, int16_t first, int16_t count) {
    return loadImageArray(context, first, count, 'B', 'T', 'N');
}

void freeImageArray(gImage* images, int16_t count) {
    if (!images)
        return;
    for (int16_t i = 0; i < count; ++i)
        imageCache.release(images[i]);
    delete[] images;
}
