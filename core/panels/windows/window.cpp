/*
 * Keeps windows in the manager's front-first list and turns pointer input into events for their
 * command. Opening puts a window at the head, makes it active and draws it; closing unlinks it and
 * passes the active role to the new front window. A press selects the window, drags and the
 * release are reported only while it is selected, and deactivating clears that and the capture.
 * The window's port follows its extent through setPos.
 */
#include "core/panels/windows/window.h"

#include "core/panels/windows/winmgr.h"
#include "core/platform/biosclock.h"
#include "core/services/display.h"

gWindow* draggedWindow = nullptr;

// The port copies the screen port's page, font and colours at this moment, so those must be set up
// before a window is built.
gWindow::gWindow(const Rect16& area, uint16_t number, const char*, AppFunc callback)
    : gPanelList(*this, area, nullptr, number, callback) {
    port.page = screenPort.page;
    port.setFont(defaultFont);
    port.setColorTable(screenPort.colorTable);
    setPos({area.x, area.y});
}

gWindow::~gWindow() {
    if (opened)
        gWindow::close();
}

void gWindow::setPos(Point16 point) {
    extent.x = point.x;
    extent.y = point.y;
    port.setOrigin(point);
    // The clip is found on the screen, then shifted into window coordinates: a 200 x 100 window at
    // (-20, 10) on a 640 x 480 clip gets {20, 0, 180, 100}.
    Rect16 clip = Rect16::intersect(extent, screenPort.clip);
    clip.x = int16_t(clip.x - point.x);
    clip.y = int16_t(clip.y - point.y);
    port.setClip(clip);
}

void gWindow::setExtent(const Rect16& rect) {
    extent.width = rect.width;
    extent.height = rect.height;
    // Comes after the size, because setPos derives the clip from the extent.
    setPos({rect.x, rect.y});
}

void gWindow::pointerMove(PanelInput&) {
    notify(eventMove, 0);
}

bool gWindow::pointerHit(PanelInput&) {
    activate(activateByPointer);
    return true;
}

void gWindow::pointerDrag(PanelInput&) {
    if (isSelected())
        notify(eventDrag, 0);
}

void gWindow::pointerRelease(PanelInput&) {
    if (isSelected())
        notify(eventRelease, 0);
    // Must follow the notification, which depends on the selection cleared here.
    deactivate();
}

bool gWindow::activate(int16_t how) {
    if (how != activateByPointer)
        return false;
    setFlag(selected, true);
    notify(eventHit, 0);
    return true;
}

void gWindow::deactivate() {
    setFlag(selected, false);
    releaseCapture();
}

void gWindow::draw() {
    if (displayEnabled())
        gPanelList::draw();
}

void gWindow::enable(bool on) {
    setFlag(enabled, on);
    draw();
}

void gWindow::select(bool on) {
    setFlag(selected, on);
    draw();
}

void gWindow::ghost(bool on) {
    // Sets the flag without redrawing, unlike enable and select.
    setFlag(ghosted, on);
}

void gWindow::drawClipped(gDrawPort& into, Point16 offset, const Rect16& clip) {
    if (displayEnabled())
        gPanelList::drawClipped(into, offset, clip);
}

bool gWindow::open() {
    // A window already open keeps its place in the list; toFront is what raises it.
    if (opened)
        return true;
    gWindowManager& wm = windowManager;
    wm.input.time = ReadBiosTicks();
    // The panels of the window in use until now let go of hover and capture before the new one
    // takes over.
    wm.leaveHoverPanel();
    if (wm.activePanel)
        wm.activePanel->deactivate();
    LinkedList::insertBefore(&link, wm.windows.head);
    wm.activeWindow = this;
    makeActive(nullptr);
    opened = 1;
    draw();
    return true;
}

void gWindow::close() {
    if (!opened)
        return;
    gWindowManager& wm = windowManager;
    // Comes before the drag test: when the active panel is the drag bar, its deactivate clears
    // draggedWindow and the close can go on.
    if (wm.activePanel && wm.activePanel->window == this)
        wm.activePanel->deactivate();
    if (draggedWindow == this)
        return;
    opened = 0;
    ListNode::remove(&link);
    link.next = link.prev = nullptr;
    wm.activeWindow = wm.mouseWindow = wm.frontWindow();
    // Neither may keep pointing into this window, which may be deleted right after closing.
    wm.activePanel = wm.hoverPanel = nullptr;
}

void gWindow::toFront() {
    if (!opened)
        return;
    gWindowManager& wm = windowManager;
    ListNode::remove(&link);
    LinkedList::insertBefore(&link, wm.windows.head);
    wm.activeWindow = this;
    wm.activePanel = nullptr;
    update({0, 0, extent.width, extent.height});
}
