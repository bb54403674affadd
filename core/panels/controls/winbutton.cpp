/*
 * Runs the press, drag and release cycle of buttons and draws their two states. The selected flag
 * carries the state: a press sets it, a drag makes it follow whether the pointer is inside, and a
 * release reports only if it is still set. An accelerator goes through the same cycle at once
 * inside activate(). The base draw() brackets the drawing with the mouse pointer's hide and show
 * calls and leaves the picture to the drawClipped() of the derived class.
 */
#include "core/panels/controls/winbutton.h"

#include <cctype>
#include <cstring>

#include "core/graphics/font.h"
#include "core/panels/controls/holdpressed.h"
#include "core/panels/gpointer.h"
#include "core/panels/windows/window.h"
#include "core/panels/windows/winmgr.h"
#include "core/services/display.h"

namespace {

// The letter after the label's underscore, upper case; 0 for none.
uint8_t acceleratorOf(const char* label) {
    // "_Load" gives 'L'. An underscore at the very end gives 0, as the character after it is the
    // terminator. The cast to unsigned char is needed because toupper is undefined for negative
    // values.
    const char* mark = label ? std::strchr(label, '_') : nullptr;
    return mark ? static_cast<uint8_t>(std::toupper(static_cast<unsigned char>(mark[1]))) : 0;
}

}  // namespace

// --- WindowButton ---

WindowButton::WindowButton(gPanelList& list, const Rect16& area, const char* text, uint16_t number,
                           AppFunc callback)
    : gControl(list, area, text, number, callback) {}

bool WindowButton::pointerHit(PanelInput&) {
    activate(activateByPointer);
    return true;
}

bool WindowButton::activate(int16_t how) {
    setFlag(selected, true);
    draw();
    // A key has no release to wait for, so the button is held, let up and reported here. A pointer
    // press only shows it pressed and leaves the report to pointerRelease().
    if (how == activateByKey) {
        holdPressed();
        deactivate();
        notify(eventNewValue, 1);
    }
    return false;
}

void WindowButton::pointerDrag(PanelInput& input) {
    const bool over = input.has(PanelInput::inside);
    // Redraws only when the pointer crosses the button's edge, not on each move.
    if (over == isSelected())
        return;
    setFlag(selected, over);
    draw();
}

void WindowButton::pointerRelease(PanelInput&) {
    // Read before deactivate(), which clears the flag.
    const bool pushed = isSelected();
    deactivate();
    if (pushed)
        notify(eventNewValue, 1);
}

void WindowButton::deactivate() {
    setFlag(selected, false);
    draw();
    releaseCapture();
}

void WindowButton::draw() {
    // A copy, because hideOver() shifts the rectangle it is given and extent must stay unchanged.
    Rect16 covered = extent;
    pointer.hideOver(window->port, covered);
    if (displayEnabled())
        drawClipped(window->port, {0, 0}, {0, 0, window->extent.width, window->extent.height});
    pointer.showOver(window->port, covered);
}

// --- WindowImageButton ---

WindowImageButton::WindowImageButton(gPanelList& list, const Rect16& area,
                                     const gPixelBuffer& pressed, const gPixelBuffer& normal,
                                     const char* text, uint16_t number, AppFunc callback)
    : WindowButton(list, area, text, number, callback),
      pressedImage(&pressed),
      normalImage(&normal) {}

void WindowImageButton::drawClipped(gDrawPort& port, Point16 offset, const Rect16& clip) {
    if (!displayEnabled() || !Rect16::overlaps(extent, clip))
        return;
    const gPixelBuffer& image = isSelected() ? *pressedImage : *normalImage;
    // The offset turns window coordinates into those of the port: a button at x 100 with offset 40
    // is drawn at 60.
    port.bltPixels(image, 0, 0, int16_t(extent.x - offset.x), int16_t(extent.y - offset.y),
                   image.size.x, image.size.y);
}

// --- WindowTextButton ---

WindowTextButton::WindowTextButton(gPanelList& list, const Rect16& area,
                                   const gPixelBuffer& pressed, const gPixelBuffer& normal,
                                   const char* text, uint16_t number, AppFunc callback)
    : WindowImageButton(list, area, pressed, normal, text, number, callback) {
    accelerator = acceleratorOf(text);
}

void WindowTextButton::drawClipped(gDrawPort& port, Point16 offset, const Rect16& clip) {
    if (!displayEnabled() || !Rect16::overlaps(extent, clip))
        return;
    const PenGuard pens(port);
    const Rect16 r = {int16_t(extent.x - offset.x), int16_t(extent.y - offset.y), extent.width,
                      extent.height};
    port.setColor(14);
    port.fillRect(r);
    WindowImageButton::drawClipped(port, offset, clip);
    if (const char* text = labelText()) {
        const uint16_t style = port.textStyles;
        const Font* font = port.font;
        port.setFont(defaultFont);
        port.setStyle(kTextHotUnderline);
        port.setColor(2);
        // Measured in the style it is drawn with, or the centring would be off. A label 50 wide on
        // a button 80 wide starts 15 from its left edge.
        const int16_t width = defaultFont->measureText(text, -1, kTextHotUnderline);
        port.moveTo(int16_t(r.x + ((r.width - width) >> 1)),
                    int16_t(r.y + ((r.height - int16_t(defaultFont->height)) >> 1)));
        port.drawText(text);
        port.setFont(font);
        port.setStyle(style);
    }
}
