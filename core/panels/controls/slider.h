// The horizontal slider: a value set by pressing and dragging along the
// slider's rectangle, shown by a thumb image that moves with the pointer and
// changes with the value. The track belongs to the window's background.
#pragma once

#include <cstdint>

#include "core/panels/controls/compbutton.h"
#include "core/panels/controls/sliderscale.h"

class gSlider : public gMultCompButton {
public:
    // The thumb images are the caller's; only the x of thumbRect counts, as
    // the margin that keeps the thumb from the right end.
    gSlider(gPanelList& list, const Rect16& extent, const Rect16& thumbRect, int16_t minValue,
            int16_t maxValue, gImage* thumbImages, int16_t count, int16_t value, uint16_t id,
            AppFunc command);

    // Only while pressed: the value follows the pointer and eventMove tells it.
    void pointerMove(PanelInput& input) override;
    // Sets the value from the pointer and takes the capture.
    bool pointerHit(PanelInput& input) override;
    void pointerDrag(PanelInput& input) override;
    void pointerRelease(PanelInput& input) override;
    // Pressed and reporting the value, without capturing.
    bool activate(int16_t how) override;
    void deactivate() override;
    void draw() override;
    void drawClipped(gDrawPort& port, Point16 offset, const Rect16& clip) override;
    gImage getImage() override;

    int16_t range() const { return int16_t(maxValue - minValue); }
    // The value and thumb for a pointer x relative to the slider; no event,
    // no redraw.
    void setFromPointer(int16_t x);

    Rect16 thumbRect;
    int16_t minValue;
    int16_t maxValue;
    int16_t value;
    int16_t thumbX;

private:
    SliderScale scale() const;
};
