/*
 * Shows the entry `currentImage` of the array `images`, with an optional label over it. The
 * constructors differ in whose memory the array is: a member of one entry, an array made here and
 * filled from resources, or the caller's; `numImages` and `ownsImages` record this for the
 * destructor. Drawing runs from draw through drawOver to the virtual drawClipped, which asks the
 * virtual getImage what to show, so a derived class can replace either step.
 */
#include "core/panels/controls/compimage.h"

#include <algorithm>

#include "core/graphics/font.h"
#include "core/panels/gpointer.h"
#include "core/panels/windows/window.h"
#include "core/resources/resgroup.h"
#include "core/resources/resources.h"
#include "core/services/display.h"
#include "core/services/screens.h"

// The number is cut to eight bits, so 256 gives the same identifier as 0.
RES_ID imageId(const char* letters, int number) {
    return numberedId(MAKE_ID(letters[0], letters[1], letters[2], 0), uint8_t(number));
}

void freeImage(gImage image) {
    RMemFreePtr(image);
}

gCompImage::gCompImage(gPanelList& list, const Rect16& area, const char* text, uint16_t number,
                       AppFunc callback)
    : gControl(list, area, text, number, callback) {}

gCompImage::gCompImage(gPanelList& list, const Rect16& area, gImage image, uint16_t number,
                       AppFunc callback)
    : gControl(list, area, static_cast<const char*>(nullptr), number, callback) {
    // `ownsImages` stays 0: the image remains the caller's to free and must stay valid while it is
    // shown.
    single_ = image;
    images = &single_;
    numImages = 1;
}

gCompImage::gCompImage(gPanelList& list, const Rect16& area, gImage image, const char* text,
                       const uint8_t pens[6], uint16_t number, AppFunc callback)
    : gCompImage(list, area, image, number, callback) {
    label = text;
    setLabel(pens);
}

gCompImage::gCompImage(gPanelList& list, const Rect16& area, RES_ID group, const char* letters,
                       int16_t first, int16_t count, uint16_t number, AppFunc callback)
    : gControl(list, area, static_cast<const char*>(nullptr), number, callback) {
    // A count below 1 still makes one entry, so images[0] exists and `maxImage` is at least 0.
    count = std::max<int16_t>(count, 1);
    images = new gImage[count]();
    numImages = count;
    ownsImages = 1;
    maxImage = int16_t(count - 1);
    const ResourceGroup context(*resFile, group, "gCompImage group");
    for (int i = 0; i < count; ++i)
        images[i] = readResourcePtr(context.get(), imageId(letters, first + i), " gCompImage ");
}

gCompImage::gCompImage(gPanelList& list, const Rect16& area, gImage* array, int16_t count,
                       int16_t first, uint16_t number, AppFunc callback)
    : gControl(list, area, static_cast<const char*>(nullptr), number, callback) {
    // `numImages` stays 0, which keeps the destructor from deleting the caller's array.
    images = array;
    maxImage = int16_t(std::max(count - 1, 0));
    // With a count of 3, `maxImage` is 2 and a first index of 5 becomes 2.
    currentImage = int16_t(std::clamp<int>(first, 0, maxImage));
}

gCompImage::gCompImage(gPanelList& list, const Rect16& area, gImage* array, int16_t count,
                       int16_t first, const char* text, const uint8_t pens[6], uint16_t number,
                       AppFunc callback)
    : gCompImage(list, area, array, count, first, number, callback) {
    label = text;
    setLabel(pens);
}

gCompImage::~gCompImage() {
    if (ownsImages && images) {
        for (int i = 0; i < numImages; ++i) {
            freeImage(images[i]);
            images[i] = nullptr;
        }
    }
    // The one-entry array is a member and did not come from new[].
    if (numImages != 0 && images != &single_)
        delete[] images;
}

void gCompImage::setLabel(const uint8_t pens[6]) {
    // The pens are copied, so the caller's six bytes need not outlive the call.
    std::copy(pens, pens + 6, labelPens);
    labelFont = &dialogFont;
}

void gCompImage::pointerMove(PanelInput& input) {
    notify(eventMove, (input.has(PanelInput::entered) ? moveEnter : 0) |
                          (input.has(PanelInput::leaving) ? moveLeave : 0));
}

void gCompImage::drawOver(const Rect16& area) {
    if (!displayEnabled())
        return;
    const PenGuard pens(window->port);
    Rect16 covered = area;
    pointer.hideOver(window->port, covered);
    drawClipped(window->port, {0, 0}, {0, 0, window->extent.width, window->extent.height});
    pointer.showOver(window->port, covered);
}

void gCompImage::draw() {
    drawOver(extent);
}

void gCompImage::invalidate() {
    window->update(extent);
}

// The clip only decides whether to draw; the image is not cut to it here. The offset is the window
// point that falls on the port's origin: an extent at x 40 with an offset of 10 is drawn at 30.
void gCompImage::drawClipped(gDrawPort& port, Point16 offset, const Rect16& clip) {
    if (!Rect16::overlaps(extent, clip))
        return;
    const gImage image = getImage();
    if (!image)
        return;
    const PenGuard pens(port);
    const Point16 at = {int16_t(extent.x - offset.x), int16_t(extent.y - offset.y)};
    if (isGhosted())
        drawCompressedImageGhosted(port, at, image);
    else
        drawCompressedImage(port, at, image);
    // Passing the label through "%s" keeps a percent sign in it from being read as a format.
    if (const char* text = labelText())
        drawOutlinedText(port, {at.x, at.y, extent.width, extent.height}, labelFont, 0, labelPens,
                         isSelected(), "%s", text);
}

gImage gCompImage::getImage() {
    return images ? images[currentImage] : nullptr;
}

// With a single image `maxImage` is 0, so select(true) also ends at image 0. A disabled control
// takes the new index but asks for no redraw.
void gCompImage::selectIndex(int16_t n) {
    currentImage = int16_t(std::clamp(n, minImage, maxImage));
    if (isEnabled())
        window->update(extent);
}

void gCompImage::setImage(gImage image) {
    if (!image)
        return;
    if (!images) {
        images = &single_;
        numImages = 1;
    }
    // With a caller's array this overwrites the first entry of that array.
    images[0] = image;
    currentImage = maxImage = 0;
}

void gCompImage::setImageArray(gImage* array) {
    // Index and bounds stay as they were, so the new array needs an entry for each index up to
    // `maxImage`.
    if (array)
        images = array;
}

void gCompImage::setIndexAndExtent(int16_t n, const Rect16& rect) {
    // Runs before the extent changes, so the redraw it asks for is that of the old rectangle.
    selectIndex(n);
    extent = rect;
}
