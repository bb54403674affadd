// The screen-rectangle refresh and the windows drawn over the map view.
#include "core/graphics/drawport.h"
#include "core/graphics/screenport.h"
#include "core/mainloop.h"
#include "core/memory/rmem.h"
#include "core/panels/gpointer.h"
#include "core/panels/windows/floating.h"
#include "core/panels/windows/winmgr.h"
#include "core/services/display.h"
#include "core/services/screens.h"

namespace {

// The open windows from the back of the list to the front.
template <typename Visit>
void backToFront(Visit visit) {
    // The front window comes last and so ends on top. The visitor must not remove the window it is
    // given, as its node is read again to go on.
    for (ListNode* node = windowManager.windows.tailPred; node->prev; node = node->prev)
        visit(*static_cast<gWindow*>(static_cast<PanelLink*>(node)->panel));
}

}  // namespace

// Composes map and windows off screen, then copies the result in one go, so half-drawn states
// never show.
void updateScreenRect(const Rect16& rect) {
    if (!tileDrawMap)
        return;
    const Rect16 s = Rect16::intersect(rect, {0, 0, 640, 480});
    if (s.isEmpty())
        return;
    // The block starts cleared, so pixels that neither map nor windows cover come out as colour 0.
    auto* block = static_cast<uint8_t*>(
        RMemAllocPtrClear(size_t(s.width) * size_t(s.height), nullptr, "window section"));
    if (!block)
        return;
    gPixelBuffer section{{s.width, s.height}, block};
    gDrawPort port;
    port.setMap(&section);
    port.setMode(kDrawOpaque);

    if (!endingRequested) {
        const Rect16 p = Rect16::intersect(s, tileDrawRect);
        if (!p.isEmpty())
            port.bltPixels(*tileDrawMap, int16_t(p.x - (tileDrawRect.x - tileDrawShift)),
                           int16_t(p.y - tileDrawRect.y), int16_t(p.x - s.x), int16_t(p.y - s.y),
                           p.width, p.height);
    }
    if (isUIDrawingEnabled())
        backToFront([&](gWindow& w) { w.drawClipped(port, {s.x, s.y}, s); });

    Rect16 covered = s;
    // The pointer must come off before the copy, or its saved background would later put old
    // pixels back.
    pointer.hideOver(screenPort, covered);
    screenPort.setMode(kDrawOpaque);
    screenPort.bltPixels(section, 0, 0, s.x, s.y, s.width, s.height);
    screenPort.setMode(kDrawTransparent);
    pointer.showOver(screenPort, covered);
    RMemFreePtr(block);
}

void drawWindowsOverMap(gDrawPort& port, Point16 offset, const Rect16& clip) {
    if (dragMoved) {
        const Rect16 o = draggedWindow->extent;
        const Rect16 n = {pendingPos.x, pendingPos.y, o.width, o.height};
        // The window moves before the refreshes, so both the old and new places are drawn with it
        // in its new position.
        draggedWindow->setPos(pendingPos);
        dragMoved = 0;
        // Overlapping places are refreshed as one: a window 200 wide going from x 10 to 30 needs a
        // single strip 220 wide.
        if (Rect16::overlaps(o, n)) {
            updateScreenRect(Rect16::bound(o, n));
        } else {
            updateScreenRect(n);
            updateScreenRect(o);
        }
    }
    // Back windows are left out here, while updateScreenRect draws them with the rest.
    backToFront([&](gWindow& w) {
        auto* floating = dynamic_cast<FloatingWindow*>(&w);
        if (!floating || !floating->isBackWindow())
            w.drawClipped(port, offset, clip);
    });
}
