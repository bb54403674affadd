/*
 * Draws windows decorated with cached images and lets movable ones be dragged. Drawing goes
 * through the virtual drawClipped, which paints the decorations or a plain frame first and hands
 * over to gWindow for the panels on top. A drag runs through the shared dragOrigin, pendingPos,
 * dragMoved and draggedWindow: the drag bar records the press, then posts each new position, and
 * the map view's update applies it. Deactivating the bar ends the drag.
 */
#include "core/panels/windows/floating.h"

#include <new>

#include "core/errors/errors.h"
#include "core/graphics/screenport.h"
#include "core/panels/gpointer.h"
#include "core/panels/mouseptr.h"
#include "core/resources/imagcach.h"
#include "core/services/display.h"
#include "core/services/objects.h"
#include "core/services/screens.h"

Point16 dragOrigin = {0, 0};
Point16 pendingPos = {0, 0};
int16_t dragMoved = 0;

namespace {

// Drops what the pointer holds and shows the plain pointer, as windows that
// take the player's attention do when they open.
void resetPointer() {
    resetMouseInfo();
}

}  // namespace

// --- FloatingWindow ---

FloatingWindow::FloatingWindow(const Rect16& area, uint16_t number, const char* name,
                               AppFunc callback)
    : gWindow(area, number, name, callback) {}

FloatingWindow::~FloatingWindow() {
    releaseDecorations();
}

// The point at is subtracted from each decoration's place to get port coordinates. The clip must
// be in the same coordinates as the table's rectangles; null draws every entry that has an image.
void FloatingWindow::drawDecorations(gDrawPort& into, Point16 at, const Rect16* clip) {
    for (int16_t i = 0; i < decorationCount; ++i) {
        const WindowDecoration& d = decorations[i];
        if (!d.image || (clip && !Rect16::overlaps(d.rect, *clip)))
            continue;
        drawCompressedImage(into, {int16_t(d.rect.x - at.x), int16_t(d.rect.y - at.y)}, d.image);
    }
}

void FloatingWindow::drawClipped(gDrawPort& into, Point16 offset, const Rect16& clip) {
    if (!displayEnabled() || !Rect16::overlaps(extent, clip))
        return;
    drawDecorations(into, offset, &clip);
    gWindow::drawClipped(into, offset, clip);
}

void FloatingWindow::draw() {
    // Hidden and shown outside the display test, so the two calls stay paired even when nothing is
    // drawn.
    pointer.hide();
    if (displayEnabled())
        drawClipped(screenPort, {0, 0}, extent);
    pointer.show();
}

void FloatingWindow::update(const Rect16& rect) {
    updateScreenRect(rect.movedBy({extent.x, extent.y}));
}

// The table is kept by pointer and written to, here and again on release, so it must outlive the
// window. Only the low byte of an entry's number counts: 300 gives 44.
void FloatingWindow::setDecorations(WindowDecoration* table, int16_t count,
                                    ResourceContext* context, RES_ID baseId) {
    decorations = table;
    decorationCount = count;
    for (int16_t i = 0; i < count; ++i)
        table[i].image =
            imageCache.acquire(context, numberedId(baseId, static_cast<uint8_t>(table[i].number)));
}

void FloatingWindow::requestBorderImages(WindowDecoration* table, int16_t count,
                                         ResourceContext* context) {
    setDecorations(table, count, context, MAKE_ID('B', 'R', 'D', 0));
}

// Reads the first three characters of letters, so it must hold at least that many.
void FloatingWindow::requestDecorations(WindowDecoration* table, int16_t count,
                                        ResourceContext* context, const char* letters) {
    setDecorations(table, count, context, MAKE_ID(letters[0], letters[1], letters[2], 0));
}

void FloatingWindow::releaseDecorations() {
    for (int16_t i = 0; i < decorationCount; ++i) {
        imageCache.release(decorations[i].image);
        // The table belongs to the caller and may be bound again, so it must not keep a pointer to
        // an image already given back. With the count at zero, a second release does nothing.
        decorations[i].image = nullptr;
    }
    decorations = nullptr;
    decorationCount = 0;
}

// --- BackWindow ---

BackWindow::BackWindow(const Rect16& area, uint16_t number, AppFunc callback)
    : FloatingWindow(area, number, "", callback) {}

// --- MovableWindow and its drag bar ---

MovableWindow::MovableWindow(const Rect16& r, uint16_t number, const char* name, AppFunc callback)
    : FloatingWindow(r, number, name, callback) {
    dragBar = new (std::nothrow) DragBar(*this, {0, 0, r.width, r.height});
    VERIFY_TEXT(dragBar != nullptr,
                "db = NEW_UI DragBar( *this, Rect16( 0, 0, r.width, r.height ) )");
}

MovableWindow::~MovableWindow() {
    // gWindow::close returns early for the window being dragged, which would leave a destroyed
    // window in the manager's list. Ending the drag first lets the close below go through.
    if (draggedWindow == this) {
        draggedWindow = nullptr;
        dragMoved = 0;
    }
    if (opened)
        MovableWindow::close();
}

bool MovableWindow::open() {
    // Moved to the tail at each opening, so that panels added since construction lie in front of
    // the bar and get their presses before it does.
    ListNode::remove(&dragBar->link);
    contents.addTail(&dragBar->link);
    resetPointer();
    return gWindow::open();
}

void MovableWindow::close() {
    gWindow::close();
    updateScreenRect(extent);
}

void MovableWindow::toFront() {
    gWindow::toFront();
    // The refresh made by gWindow::toFront has no effect before the map view exists; drawing
    // straight to the screen shows the window in front even then.
    draw();
}

void MovableWindow::drawClipped(gDrawPort& into, Point16 offset, const Rect16& clip) {
    if (!displayEnabled() || !Rect16::overlaps(extent, clip))
        return;
    Rect16 r = extent.movedBy({int16_t(-offset.x), int16_t(-offset.y)});
    if (decorationCount == 0) {
        const PenGuard pens(into);
        into.setColor(2);
        into.frameRect(r, 2);
        r.expand(-2, -2);
        into.setColor(12);
        into.fillRect(r);
    } else {
        // Entries are relative to the window, so its position is folded into the offset: window at
        // x 100, entry at x 5 and offset 80 give 5 - (80 - 100) = 25. The clip is in screen
        // coordinates and can't be compared with such entries, hence null.
        drawDecorations(into, {int16_t(offset.x - extent.x), int16_t(offset.y - extent.y)},
                        nullptr);
    }
    gWindow::drawClipped(into, offset, clip);
}

DragBar::DragBar(MovableWindow& owner, const Rect16& area)
    : gControl(owner, area, static_cast<const char*>(nullptr), 0, nullptr) {}

bool DragBar::pointerHit(PanelInput& input) {
    dragOrigin = input.windowPos;
    // Starting from the present position makes a press without movement count as no move.
    pendingPos = {window->extent.x, window->extent.y};
    return true;
}

void DragBar::pointerDrag(PanelInput& input) {
    // The window moves so that the pressed point stays under the pointer: at (100, 50), pressed at
    // (10, 5) and now pointed at (13, 4), it is to go to (103, 49).
    const Point16 to = {int16_t(window->extent.x + input.windowPos.x - dragOrigin.x),
                        int16_t(window->extent.y + input.windowPos.y - dragOrigin.y)};
    if (to.x == pendingPos.x && to.y == pendingPos.y)
        return;
    pendingPos = to;
    dragMoved = 1;
    draggedWindow = window;
}

void DragBar::pointerRelease(PanelInput&) {
    deactivate();
}

void DragBar::deactivate() {
    gControl::deactivate();
    // Another window's drag is left alone. For this one, a move still waiting for the map view is
    // dropped.
    if (draggedWindow == window) {
        dragMoved = 0;
        draggedWindow = nullptr;
    }
}

void cleanupFloatingWindows() {}
