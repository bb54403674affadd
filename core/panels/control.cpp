/*
 * Gives controls their shared behaviour: construction links a control into its list, and a flag
 * that really changes is stored and followed by a redraw. The mouse area draws nothing and turns
 * pointer input into notifications, until a release clears its selected flag and gives up the
 * capture.
 */
#include "core/panels/control.h"

#include "core/panels/gpointer.h"
#include "core/panels/windows/window.h"
#include "core/services/display.h"

// --- gControl ---

gControl::gControl(gPanelList& list, const Rect16& area, const char* text, uint16_t number,
                   AppFunc callback)
    : gPanel(list, area, text, number, callback) {
    list.contents.addTail(&link);
}

gControl::gControl(gPanelList& list, const Rect16& area, const gPixelBuffer& image, uint16_t number,
                   AppFunc callback)
    : gPanel(list, area, image, number, callback) {
    list.contents.addTail(&link);
}

gPanel* gControl::keyTest(int16_t key) {
    // The cast turns -1 into 65535, which no 8-bit accelerator can equal.
    return static_cast<uint16_t>(key) == accelerator ? this : nullptr;
}

void gControl::draw() {
    Rect16 covered = extent;
    pointer.hideOver(window->port, covered);
    // The offset turns screen positions into window ones: a window at (40, 30) gives an origin of
    // (-40, -30). The pointer is hidden and shown again even when nothing is drawn, so the two
    // calls stay paired.
    if (displayEnabled())
        drawClipped(screenPort, {int16_t(-window->extent.x), int16_t(-window->extent.y)},
                    {0, 0, window->extent.width, window->extent.height});
    pointer.showOver(window->port, covered);
}

void gControl::change(uint8_t flag, bool on) {
    if (((flags & flag) != 0) == on)
        return;
    setFlag(flag, on);
    invalidate();
}

void gControl::enable(bool on) {
    change(enabled, on);
}
void gControl::select(bool on) {
    change(selected, on);
}
void gControl::ghost(bool on) {
    change(ghosted, on);
}

// --- gMouseArea ---

gMouseArea::gMouseArea(gPanelList& list, const Rect16& area, uint16_t number, AppFunc callback)
    : gControl(list, area, static_cast<const char*>(nullptr), number, callback) {}

void gMouseArea::pointerMove(PanelInput& input) {
    notify(eventMove, (input.has(PanelInput::entered) ? moveEnter : 0) |
                          (input.has(PanelInput::leaving) ? moveLeave : 0));
}

bool gMouseArea::pointerHit(PanelInput& input) {
    if (input.has(PanelInput::rightDown)) {
        notify(eventAltHit, 0);
    } else if (input.has(PanelInput::doubleClick) && !doubleLatch) {
        doubleLatch = 1;
        notify(eventDoubleClick, 0);
    } else {
        doubleLatch = 0;
        notify(eventHit, 0);
    }
    return true;
}

void gMouseArea::pointerDrag(PanelInput&) {
    notify(eventDrag, 0);
}

void gMouseArea::pointerRelease(PanelInput&) {
    notify(eventRelease, 0);
    deactivate();
}

bool gMouseArea::activate(int16_t) {
    setFlag(selected, true);
    return true;
}

void gMouseArea::deactivate() {
    setFlag(selected, false);
    releaseCapture();
}
