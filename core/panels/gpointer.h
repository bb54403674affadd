// The mouse pointer, drawn by the program itself on the screen over what the
// game drew, and taken off again by writing back the pixels it covered.
// Everything that writes to the screen brackets the write with hide and
// show, for the whole screen or only where it meets the pointer, so that
// the saved background always matches the screen.
#pragma once

#include <cstdint>

#include "core/geometry.h"
#include "core/graphics/drawport.h"
#include "core/graphics/screenport.h"

class gMousePointer {
public:
    constexpr gMousePointer() : pointerPort(&screenPort) {}
    ~gMousePointer();
    gMousePointer(const gMousePointer&) = delete;
    gMousePointer& operator=(const gMousePointer&) = delete;

    // Starts the mouse driver for a screen of that size; false when there is
    // no mouse.
    bool init(int16_t width, int16_t height);

    // Nested hiding around full-screen work; the pointer is on the screen
    // only while no hide is pending. An unbalanced show fails its check.
    void hide();
    void show();
    // Hiding around a write to one rectangle, given in the port's coordinates
    // and turned into screen coordinates in place: the pointer comes off only
    // when the rectangle meets it, and showOver undoes exactly what its
    // hideOver did. While a bracket is open the pointer is not drawn anew.
    void hideOver(gDrawPort& port, Rect16& rect);
    void showOver(gDrawPort& port, Rect16& rect);

    // Moves the pointer's hot spot to a screen point.
    void move(Point16 point);
    // The image and the offset from the hot spot to its top left corner
    // (minus the hot spot within the image). Colour 0 is transparent.
    void setImage(const gPixelBuffer& newImage, int16_t offsetX, int16_t offsetY);
    // Undoes every pending hide, shows the pointer, and answers how many
    // hides were undone (negative when the nesting had gone below 0).
    int16_t forceShow();

    const gPixelBuffer* image = nullptr;
    gPixelBuffer saveMap = {{0, 0}, nullptr};  // the screen under the image
    gScreenDrawPort* pointerPort;
    Rect16 saveRect = {0, 0, 0, 0};  // where saveMap's pixels came from
    int16_t hideCount = 0;
    Point16 drawPos = {0, 0};  // the image's top left on the screen
    Point16 hotOffset = {0, 0};
    int16_t saved = 0;  // the image is on the screen over saveMap's pixels

private:
    void draw();
    void restore();

    // The open hideOver brackets, and for each (bit n for depth n) whether
    // it hid the pointer.
    int16_t overDepth = 0;
    uint64_t overHid = 0;
};

extern gMousePointer pointer;
