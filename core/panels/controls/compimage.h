// Image controls: a control that shows one of an array of images of the
// interface's image format (width, height, packed flag, pixels), with an
// optional outlined text label over it. Image buttons (compbutton.h) build
// on it.
#pragma once

#include <cstdint>

#include "core/panels/control.h"
#include "core/resources/resfile.h"

struct Font;

// An image block of the interface's image format.
using gImage = void*;

class gCompImage : public gControl {
public:
    // One image of the caller's, in an array of the control's own.
    gCompImage(gPanelList& list, const Rect16& extent, gImage image, uint16_t id, AppFunc command);
    gCompImage(gPanelList& list, const Rect16& extent, gImage image, const char* label,
               const uint8_t pens[6], uint16_t id, AppFunc command);
    // count images read from the group of the imagery file: the three
    // letters with the numbers first, first + 1, ...; the control owns them.
    gCompImage(gPanelList& list, const Rect16& extent, RES_ID group, const char* letters,
               int16_t first, int16_t count, uint16_t id, AppFunc command);
    // The caller's array; the first index is held to 0..count - 1.
    gCompImage(gPanelList& list, const Rect16& extent, gImage* array, int16_t count, int16_t first,
               uint16_t id, AppFunc command);
    gCompImage(gPanelList& list, const Rect16& extent, gImage* array, int16_t count, int16_t first,
               const char* label, const uint8_t pens[6], uint16_t id, AppFunc command);
    ~gCompImage() override;

    // eventMove: bit 0 entered, bit 1 left.
    void pointerMove(PanelInput& input) override;
    void draw() override;
    // Shows image 1 or 0.
    void select(bool on) override { selectIndex(on); }
    void invalidate() override;
    void drawClipped(gDrawPort& port, Point16 offset, const Rect16& clip) override;
    // The image to show now, or null.
    virtual gImage getImage();

    // Shows image n, held to the valid indices.
    virtual void selectIndex(int16_t n);
    void setImage(gImage image);
    // Another image array in place of the first (a null one changes nothing);
    // an extent; an index and an extent at once.
    void setImageArray(gImage* array);
    void setExtent(const Rect16& rect) { extent = rect; }
    void setIndexAndExtent(int16_t n, const Rect16& rect);

    int16_t numImages = 0;  // entries of an array of the control's own
    int16_t ownsImages = 0;
    gImage* images = nullptr;
    int16_t currentImage = 0;
    int16_t maxImage = 0;
    int16_t minImage = 0;
    uint8_t labelPens[6] = {};  // outline, outline, text; then the same when selected
    const Font* labelFont = nullptr;

protected:
    // For buttons, which set their images themselves.
    gCompImage(gPanelList& list, const Rect16& extent, const char* label, uint16_t id,
               AppFunc command);
    void setLabel(const uint8_t pens[6]);
    // Draws with the window's pens kept and the pointer off `area`.
    void drawOver(const Rect16& area);

private:
    gImage single_ = nullptr;  // the array of one entry
};

// The three letters and a number as a resource identifier.
RES_ID imageId(const char* letters, int number);
// Frees an image read from resources; null is ignored.
void freeImage(gImage image);
