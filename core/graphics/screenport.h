// The screen drawing port: the drawing port's operations sent to a screen
// page, with the port's clip and origin. It has no buffer of its own.
#pragma once

#include "core/graphics/drawport.h"

class ScreenPage;

class gScreenDrawPort : public gDrawPort {
public:
    void setMap(gPixelBuffer* buffer, bool bottomUp = false) override;
    // Fills the clip rectangle, taken as page coordinates, with the
    // foreground pen.
    void clear() override;
    void setPixel(int16_t x, int16_t y, uint8_t colour) override;
    uint8_t getPixel(int16_t x, int16_t y) override;
    uint8_t getPixel(Point16 point) override;
    void fillRect(const Rect16& rect) override;
    // Runs take the foreground pen in every draw mode.
    void hLine(int16_t x, int16_t y, int16_t width) override;
    void vLine(int16_t x, int16_t y, int16_t height) override;
    // Unlike a memory port's line, the minor axis steps on ties too.
    void line(int16_t x1, int16_t y1, int16_t x2, int16_t y2) override;
    void bltPixels(const gPixelBuffer& buffer, int16_t sx, int16_t sy, int16_t x, int16_t y,
                   int16_t width, int16_t height) override;
    void scroll(const Rect16& rect, int16_t dx, int16_t dy) override;

    // Binds the page; the clip becomes the whole page.
    void setScreenPage(ScreenPage* newPage);

    ScreenPage* page = nullptr;
};

// The main screen's port, bound to the VESA page when the display opens.
extern gScreenDrawPort screenPort;

// The display: its size in pixels and its page.
struct DisplayMap {
    Point16 size;
    ScreenPage* page;
};
extern DisplayMap displayMap;
