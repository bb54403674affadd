// Pixel buffers and the drawing ports over them. A port keeps a clip
// rectangle and an origin (both in port coordinates; the origin is added to
// reach the buffer), four pens, a draw mode, a pen position, a font and a
// text style. Every operation takes port coordinates and clips before it
// draws; nothing is ever written or read outside the buffer.
#pragma once

#include <cstdint>

#include "core/geometry.h"

struct Font;

// An 8-bit image in memory: rows of width palette indices, top row first.
struct gPixelBuffer {
    Point16 size;  // width in x, height in y
    uint8_t* data;

    int32_t bytes() const { return int32_t(size.x) * size.y; }
};

// The draw modes: how pixel copies and text (and, in mode 3, fills and
// lines) meet the destination.
enum DrawMode : int8_t {
    kDrawTransparent = 0,  // source pixels of 0 leave the destination alone
    kDrawColour = 1,       // the foreground pen where the source is not 0
    kDrawOpaque = 2,       // every source pixel, 0 included
    kDrawComplement = 3,   // destination XOR the foreground pen where the source is not 0
};

// The five pen bytes of a port, saved and restored together.
struct PenState {
    uint8_t fgPen, bgPen, olPen, shPen;
    int8_t drawMode;
};
static_assert(sizeof(PenState) == 5);

class gDrawPort {
public:
    gDrawPort() = default;
    // Frees a buffer of allocMap's.
    virtual ~gDrawPort();
    gDrawPort(const gDrawPort&) = delete;
    gDrawPort& operator=(const gDrawPort&) = delete;

    // Attaches a buffer: the clip becomes the whole buffer, the origin stays.
    // Bottom-up, port row 0 is the buffer's last row.
    virtual void setMap(gPixelBuffer* buffer, bool bottomUp = false);
    // Fills the whole buffer with the foreground pen, whatever the clip.
    virtual void clear();
    // Writes the colour given (not a pen) inside the clip.
    virtual void setPixel(int16_t x, int16_t y, uint8_t colour);
    // The pixel at the point, clip or not; 0 outside the buffer.
    virtual uint8_t getPixel(int16_t x, int16_t y);
    virtual uint8_t getPixel(Point16 point);
    // Fills with the foreground pen, or XORs with it in mode 3.
    virtual void fillRect(const Rect16& rect);
    virtual void frameRect(const Rect16& rect, int16_t thickness);
    virtual void hLine(int16_t x, int16_t y, int16_t width);
    virtual void vLine(int16_t x, int16_t y, int16_t height);
    // A line with both end points, in the foreground pen (XOR in mode 3).
    virtual void line(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
    // Copies width x height pixels of the buffer from (sx, sy) to (x, y) in
    // the draw mode; the part outside the source buffer is left out too.
    virtual void bltPixels(const gPixelBuffer& buffer, int16_t sx, int16_t sy, int16_t x, int16_t y,
                           int16_t width, int16_t height);
    // Copies the source pixels whose mask pixel (at the same source position)
    // is not 0. Works on memory ports; a port without a buffer draws nothing.
    virtual void maskedBlt(const gPixelBuffer& source, const gPixelBuffer& mask, int16_t sx,
                           int16_t sy, int16_t x, int16_t y, int16_t width, int16_t height);
    // Moves the pixels of the rectangle by (dx, dy) inside it; what is
    // uncovered stays as it was.
    virtual void scroll(const Rect16& rect, int16_t dx, int16_t dy);

    // A buffer of its own from the system allocator: 0, or 2 when there is
    // no memory (the port is then unchanged). freeMap releases only such a
    // buffer.
    int16_t allocMap(int16_t width, int16_t height);
    void freeMap();

    void setPenState(const PenState& state);
    void getPenState(PenState& state) const;
    void setColor(uint8_t pen) { fgPen = pen; }
    void setBgColor(uint8_t pen) { bgPen = pen; }
    void setOutlineColor(uint8_t pen) { olPen = pen; }
    void setShadowColor(uint8_t pen) { shPen = pen; }
    void setMode(int8_t mode) { drawMode = mode; }
    void setColorTable(const uint8_t* table) { colorTable = table; }
    void moveTo(int16_t x, int16_t y) { penPos = {x, y}; }
    void moveTo(Point16 point) { penPos = point; }
    void setOrigin(Point16 point) { origin = point; }
    void setClip(const Rect16& rect) { clip = rect; }
    void setFont(const Font* newFont) { font = newFont; }
    void setStyle(uint16_t style) { textStyles = style; }
    void setSpacing(int16_t spacing) { textSpacing = spacing; }

    // Text (textdraw.cpp). drawText draws at the pen position (its top row)
    // and moves the pen on; a negative length means up to the terminator.
    void drawText(const char* text, int16_t length = -1);
    // Draws at (x, y) and returns the advance of the whole text.
    int16_t drawChars(const char* text, int16_t length, int16_t x, int16_t y);
    // Flags: 0x01 left, 0x02 right, else centred; 0x04 top, 0x08 bottom, else
    // centred; the margins keep the text off the box's edges.
    void drawTextInBox(const char* text, int16_t length, const Rect16& box, int16_t flags,
                       Point16 margins);
    // Draws a run of characters with the port's style and pens into a buffer,
    // text row 0 at buffer row y.
    void renderChars(const char* text, int16_t length, gPixelBuffer& buffer, int16_t x, int16_t y);

    gPixelBuffer* map = nullptr;
    uint8_t* baseRow = nullptr;  // row 0 of the port (the last buffer row when bottom-up)
    int16_t rowMod = 0;          // bytes from one row to the next
    Point16 origin = {0, 0};
    Rect16 clip = {0, 0, 0, 0};
    uint8_t fgPen = 0, bgPen = 0, olPen = 0, shPen = 0;
    const uint8_t* colorTable = nullptr;  // kept for label drawing
    int8_t drawMode = kDrawTransparent;
    Point16 penPos = {0, 0};
    const Font* font = nullptr;
    int16_t textSpacing = 0;
    uint16_t textStyles = 0;

protected:
    // The clip cut to what the buffer holds, in port coordinates.
    Rect16 bufferClip() const;
    uint8_t* address(int32_t x, int32_t y) const;

private:
    gPixelBuffer* ownMap = nullptr;  // allocMap's block, header first
};

// Keeps a port's pens while a drawing routine changes them, and puts them
// back however the routine ends.
class PenGuard {
public:
    explicit PenGuard(gDrawPort& port) : port_(port) { port.getPenState(saved_); }
    ~PenGuard() { port_.setPenState(saved_); }
    PenGuard(const PenGuard&) = delete;
    PenGuard& operator=(const PenGuard&) = delete;

private:
    gDrawPort& port_;
    PenState saved_;
};

// The part of a copy of width x height pixels from (sx, sy) of a source
// buffer to `dest` that lies inside both the clip and the source; `dest`
// holds (x, y, width, height) on entry and the part on return, and the
// source start moves with it. False when nothing is left.
bool clipCopy(const Rect16& clip, Point16 sourceSize, int16_t& sx, int16_t& sy, Rect16& dest);

// destination byte i = table[source byte i], for the bytes both buffers hold.
void RemapPixels(const gPixelBuffer& source, gPixelBuffer& destination, const uint8_t* table);
