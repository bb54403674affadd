/*
 * Gives panels their default behaviour and lets a list pass hits, keys and drawing on to its
 * children. A plain panel answers hits within its extent and ignores other input until a subclass
 * overrides the handlers; events leave through notify. Children are kept front to back, so hits
 * run from the head and drawing from the tail. The pointer capture lives in the window manager,
 * where makeActive hands it over and the destructor clears it. lockUI counts nested locks and acts
 * on the outermost only.
 */
#include "core/panels/panel.h"

#include "core/errors/errors.h"
#include "core/graphics/drawport.h"
#include "core/graphics/font.h"
#include "core/panels/gpointer.h"
#include "core/panels/windows/window.h"
#include "core/panels/windows/winmgr.h"
#include "core/services/display.h"
#include "core/services/world.h"

int32_t lockUINest = 0;

// --- gPanel ---

gPanel::gPanel(gWindow& owner, const Rect16& area, AppFunc callback)
    : link{{nullptr, nullptr}, this},
      command(callback),
      window(&owner),
      extent(area),
      label(nullptr),
      flags(enabled),
      id(0) {}

// Takes its window from the list but does not join it: the link stays null until the panel is
// added, and the destructor reads that null as being in no list.
gPanel::gPanel(gPanelList& list, const Rect16& area, const char* text, uint16_t number,
               AppFunc callback)
    : link{{nullptr, nullptr}, this},
      command(callback),
      window(list.window),
      extent(area),
      label(text),
      flags(enabled),
      id(number) {}

gPanel::gPanel(gPanelList& list, const Rect16& area, const gPixelBuffer& image, uint16_t number,
               AppFunc callback)
    : link{{nullptr, nullptr}, this},
      command(callback),
      window(list.window),
      extent(area),
      label(&image),
      flags(enabled | labelIsImage),
      id(number) {}

gPanel::~gPanel() {
    // The window manager holds plain pointers, so these three are cleared when they name this
    // panel; later input would otherwise reach a deleted object.
    if (windowManager.hoverPanel == this)
        windowManager.hoverPanel = nullptr;
    if (windowManager.activePanel == this)
        windowManager.activePanel = nullptr;
    if (windowManager.lastClickPanel == this)
        windowManager.lastClickPanel = nullptr;
    if (link.next) {
        ListNode::remove(&link);
        link.next = link.prev = nullptr;
    }
}

gPanel* gPanel::hitTest(Point16 p) {
    if (!isEnabled() || isGhosted())
        return nullptr;
    return extent.contains(p) ? this : nullptr;
}

gPanel* gPanel::keyTest(int16_t) {
    return nullptr;
}
void gPanel::pointerMove(PanelInput&) {}
bool gPanel::pointerHit(PanelInput&) {
    return false;
}
void gPanel::pointerDrag(PanelInput&) {}
void gPanel::pointerRelease(PanelInput&) {}
bool gPanel::keyStroke(PanelInput&) {
    return false;
}
void gPanel::timerTick(PanelInput&) {}
void gPanel::pointerIdle(PanelInput&) {}
bool gPanel::activate(int16_t) {
    return false;
}
void gPanel::deactivate() {
    releaseCapture();
}
void gPanel::draw() {}
void gPanel::enable(bool on) {
    setFlag(enabled, on);
}
void gPanel::select(bool on) {
    setFlag(selected, on);
}
void gPanel::ghost(bool on) {
    setFlag(ghosted, on);
}
void gPanel::setMousePoll(bool on) {
    setFlag(mousePoll, on);
}
void gPanel::drawClipped(gDrawPort&, Point16, const Rect16&) {}

void gPanel::invalidate() {
    VERIFY(displayEnabled());
    window->update(extent);
}

void gPanel::setFlag(uint8_t flag, bool on) {
    flags = static_cast<uint8_t>(on ? flags | flag : flags & ~flag);
}

void gPanel::releaseCapture() {
    if (windowManager.activePanel == this)
        windowManager.activePanel = nullptr;
}

// The event position is relative to the panel's corner: a pointer at (110, 60) over an extent at
// (100, 50) reports (10, 10).
void gPanel::notify(uint8_t type, int32_t value) {
    const Point16 at = windowManager.pointerPos;
    gEvent event{this, type, {int16_t(at.x - extent.x), int16_t(at.y - extent.y)}, value, window};
    if (command)
        command(event);
    else if (this != window && window->command)
        window->command(event);
}

// The old holder is deactivated before the new panel is asked, so after a refusal the base
// deactivate has already left the capture empty. Asking for the current holder does nothing, not
// even a second activate.
void gPanel::makeActive(gPanel* panel) {
    if (panel == windowManager.activePanel)
        return;
    if (windowManager.activePanel)
        windowManager.activePanel->deactivate();
    if (panel && !panel->activate(activateDirect))
        return;
    windowManager.activePanel = panel;
}

bool gPanel::isActive() const {
    return windowManager.activePanel == this;
}

void gPanel::invalidateRect(const Rect16& rect) {
    if (displayEnabled())
        window->update(rect);
}

void gPanel::drawTitle(int16_t placement) {
    const gPixelBuffer* image = labelImage();
    const char* text = labelText();
    if (!image && !text)
        return;
    const Point16 size = image ? image->size
                               : Point16{defaultFont->measureText(text, -1, kTextHotUnderline),
                                         int16_t(defaultFont->height)};
    const Rect16& e = extent;
    Rect16 at = {int16_t(e.x + (e.width - size.x) / 2), int16_t(e.y + (e.height - size.y) / 2),
                 size.x, size.y};
    // The side placements leave a small gap. For a panel at x 100, 20 wide, with a label 30 wide,
    // placement 1 starts at 68 and leaves two columns free, and placement 2 starts at 123 and
    // leaves three.
    switch (placement) {
        case 1:
            at.x = int16_t(e.x - (size.x + 2));
            at.y = int16_t(e.y + (e.height - size.y) / 2 + 1);
            break;
        case 2:
            at.x = int16_t(e.x + e.width + 3);
            at.y = int16_t(e.y + (e.height - size.y) / 2 + 1);
            break;
        case 4:
            at.y = int16_t(e.y - (size.y + 1));
            break;
        case 8:
            at.y = int16_t(e.y + e.height + 2);
            break;
        default:
            break;
    }
    gDrawPort& port = window->port;
    const PenGuard pens(port);
    // A port without a colour table draws as through the identity table.
    port.setColor(port.colorTable ? port.colorTable[1] : 1);
    if (image) {
        port.setMode(kDrawColour);
        port.bltPixels(*image, 0, 0, at.x, at.y, size.x, size.y);
    } else {
        port.setMode(kDrawTransparent);
        const uint16_t style = port.textStyles;
        port.setStyle(kTextHotUnderline);
        // hideOver rewrites its rectangle to screen coordinates, so it gets a copy; `at` must stay
        // in port coordinates for moveTo below.
        Rect16 covered = at;
        pointer.hideOver(port, covered);
        port.moveTo(at.x, at.y);
        port.drawText(text);
        pointer.showOver(port, covered);
        port.setStyle(style);
    }
}

// --- gPanelList ---

gPanelList::gPanelList(gWindow& owner, const Rect16& area, const char* text, uint16_t number,
                       AppFunc callback)
    : gPanel(owner, area, callback) {
    label = text;
    id = number;
}

// Joining at the tail puts the list behind what the window already holds: hit last, drawn first.
gPanelList::gPanelList(gWindow& owner) : gPanel(owner, owner.extent, nullptr) {
    owner.contents.addTail(&link);
}

gPanelList::~gPanelList() {
    // Each delete unlinks the child in ~gPanel, so first() moves on and the loop ends. The list
    // owns its children, which must come from new.
    while (gPanel* child = first(contents))
        delete child;
}

// The node with a null next is the list's end marker and has no panel, so it must not be cast; in
// an empty list the head points straight at it.
gPanel* gPanelList::first(const LinkedList& list) {
    return list.head->next ? static_cast<PanelLink*>(list.head)->panel : nullptr;
}
// The panel must be in a list, since its link is followed without a null check.
gPanel* gPanelList::next(const gPanel* panel) {
    ListNode* node = panel->link.next;
    return node->next ? static_cast<PanelLink*>(node)->panel : nullptr;
}
gPanel* gPanelList::last(const LinkedList& list) {
    return list.tailPred->prev ? static_cast<PanelLink*>(list.tailPred)->panel : nullptr;
}
gPanel* gPanelList::previous(const gPanel* panel) {
    ListNode* node = panel->link.prev;
    return node->prev ? static_cast<PanelLink*>(node)->panel : nullptr;
}

// Children are tested in the same coordinates and the list's own extent is not consulted, so a
// child lying outside it can still be hit. The list never answers for itself.
gPanel* gPanelList::hitTest(Point16 point) {
    if (!isEnabled() || isGhosted())
        return nullptr;
    for (gPanel* child = first(contents); child; child = next(child))
        if (gPanel* hit = child->hitTest(point))
            return hit;
    return nullptr;
}

gPanel* gPanelList::keyTest(int16_t key) {
    if (!isEnabled() || isGhosted())
        return nullptr;
    // Keys are offered from the tail, the opposite of hits: when two children answer the same key,
    // the one further back gets it.
    for (gPanel* child = last(contents); child; child = previous(child))
        if (gPanel* answer = child->keyTest(key))
            return answer;
    return nullptr;
}

void gPanelList::draw() {
    if (!displayEnabled() || !isEnabled())
        return;
    for (gPanel* child = last(contents); child; child = previous(child))
        if (child->isEnabled())
            child->draw();
}

void gPanelList::drawClipped(gDrawPort& port, Point16 offset, const Rect16& clip) {
    if (!displayEnabled() || !isEnabled())
        return;
    // Moves offset and clip into coordinates that start at this extent's corner. With the extent
    // at x 100 and an offset of 90, inner.x is -10, so a child at x 5 lands at 15, which is 105 -
    // 90.
    const Point16 inner = {int16_t(offset.x - extent.x), int16_t(offset.y - extent.y)};
    const Rect16 innerClip = {int16_t(clip.x - extent.x), int16_t(clip.y - extent.y), clip.width,
                              clip.height};
    for (gPanel* child = last(contents); child; child = previous(child))
        if (child->isEnabled() && Rect16::overlaps(child->extent, innerClip))
            child->drawClipped(port, inner, innerClip);
}

// Refreshes the smallest rectangle around all children, disabled ones included, not the list's own
// extent; an empty list refreshes nothing.
void gPanelList::invalidate() {
    VERIFY(displayEnabled());
    gPanel* child = first(contents);
    if (!child)
        return;
    Rect16 bounds = child->extent;
    for (child = next(child); child; child = next(child))
        bounds = Rect16::bound(bounds, child->extent);
    window->update(bounds);
}

// --- The interface lock ---

void lockUI(bool lock) {
    // Two locks and two unlocks take the count through 1, 2, 1, 0: the pointer is hidden at the
    // first step and shown at the last, which keeps its own hide count balanced.
    if (lock) {
        if (lockUINest <= 0) {
            pointer.hide();
            enableUIKeys(false);
            gPanel::makeActive(nullptr);
        }
        lockUINest++;
        return;
    }
    lockUINest--;
    VERIFY(lockUINest >= 0);
    if (lockUINest <= 0) {
        enableUIKeys(true);
        pointer.show();
    }
}
