/*
 * Routes polled mouse states, key words and timer ticks to the panels of the open windows.
 * handleMouse compares each state with the last, finds the panel under the pointer, sends leaving
 * and entering moves, then hands a button change to press or release. A panel that accepts a press
 * becomes activePanel and is served first from then on. All paths share one input record and
 * pointerPos, so pointerPos must be relative to the right window before fillInput runs, and
 * fillInput must run before the panel is called.
 */
#include "core/panels/windows/winmgr.h"

#include <cstdlib>

#include "core/graphics/font.h"
#include "core/panels/windows/window.h"
#include "core/platform/biosclock.h"

gWindowManager windowManager;
gDrawPort* panelPort = nullptr;
const Font* defaultFont = nullptr;

namespace {

// A press this soon after the previous one (BIOS ticks), this close to it
// (Manhattan distance), is a double click.
constexpr uint32_t kDoubleClickTicks = 48;
constexpr int kDoubleClickDistance = 6;
// Interface ticks under the pointer before a panel is told it idles.
constexpr uint32_t kIdleTicks = 36;

Point16 minus(Point16 a, Point16 b) {
    return {int16_t(a.x - b.x), int16_t(a.y - b.y)};
}

Point16 topLeft(const Rect16& rect) {
    return {rect.x, rect.y};
}

// The list ends in a node whose next is null and which belongs to no panel, so a walk stops there
// with null.
gWindow* windowOf(ListNode* node) {
    return node->next ? static_cast<gWindow*>(static_cast<PanelLink*>(node)->panel) : nullptr;
}

}  // namespace

gWindow* gWindowManager::frontWindow() const {
    return windowOf(windows.head);
}

// pointerPos is relative to a window, and so is the extent of a panel inside it: with pointerPos
// (50, 40) and a panel at (30, 25), localPos is (20, 15). For the window itself pointerPos is
// already local.
void gWindowManager::fillInput(gPanel& panel) {
    input.localPos = panel.window == &panel ? pointerPos : minus(pointerPos, topLeft(panel.extent));
    input.set(PanelInput::inside,
              Rect16{0, 0, panel.extent.width, panel.extent.height}.contains(input.localPos));
}

void gWindowManager::sendExitNotice(gWindow& window, Point16 screenPos) {
    gPanel& hover = *hoverPanel;
    const Point16 kept = pointerPos;
    // pointerPos is relative to the newly found window here. For a hover panel of another window
    // it is worked out afresh from the screen position, then put back, because the caller still
    // fills the new panel's input from it.
    if (hover.window != &window)
        pointerPos = minus(screenPos, topLeft(hover.window->extent));
    fillInput(hover);
    pointerPos = kept;
    tellLeft(hover);
}

void gWindowManager::leaveHoverPanel() {
    gPanel* hover = hoverPanel;
    if (!hover)
        return;
    fillInput(*hover);
    tellLeft(*hover);
    hoverPanel = nullptr;
}

void gWindowManager::tellLeft(gPanel& hover) {
    // fillInput may have set inside from the position; it is cleared so that a panel is not told
    // both that it was left and that the pointer is on it.
    input.set(PanelInput::inside | PanelInput::entered, false);
    input.set(PanelInput::leaving, true);
    hover.pointerMove(input);
}

// A press goes where the pointer is when it is pressed, and acts there once:
// the second press of a double click is the same panel's. A press on a
// window's close cross that closes it, then one at the same place on what
// lay behind, are two single presses, not a double click that the panel
// behind would take as the second half of a press it never had.
bool gWindowManager::pressDoubles(const MouseState& state, uint32_t time) {
    const bool soon = time - lastClickTime < kDoubleClickTicks || state.left > 1 || state.right > 1;
    // Offsets of 3 and 2 give 5 and count as near; 3 and 3 give 6 and do not.
    const bool near = std::abs(lastClickPos.x - state.x) + std::abs(lastClickPos.y - state.y) <
                      kDoubleClickDistance;
    const bool samePanel = hoverPanel == lastClickPanel;
    lastClickTime = time;
    lastClickPos = {state.x, state.y};
    lastClickPanel = hoverPanel;
    return soon && near && samePanel;
}

void gWindowManager::handleMouse(MouseState& state, uint32_t time) {
    // lastState is not updated while locked, so a button change that still holds after the lock
    // shows as a difference at the next call.
    if (lockUINest > 0)
        return;
    const Point16 at = {state.x, state.y};
    const bool moved = state.x != lastState.x || state.y != lastState.y;
    const bool buttonsChanged = state.left != lastState.left || state.right != lastState.right;
    // The idle time counts in interface ticks, like the timer that tests it.
    if (moved || buttonsChanged)
        idleMark = lastTick;

    if (activeWindow) {
        gWindow* base = activePanel ? activePanel->window : activeWindow;
        pointerPos = minus(at, topLeft(base->extent));
        input.windowPos = pointerPos;
        input.set(PanelInput::leftDown, state.left != 0);
        input.set(PanelInput::rightDown, state.right != 0);
        input.time = time;
        input.set(PanelInput::entered | PanelInput::leaving | PanelInput::doubleClick, false);

        const bool newPress = (state.left && !leftLatch) || (state.right && !rightLatch);
        // A press outside the captured panel asks it to let go. activePanel is read again below,
        // so if the capture ended here, the same press goes on to the panel under the pointer.
        if (newPress && activePanel) {
            fillInput(*activePanel);
            if (!input.has(PanelInput::inside))
                activePanel->deactivate();
        }

        if (moved && activePanel) {
            hoverPanel = activePanel;
            fillInput(*activePanel);
            if (leftLatch || rightLatch)
                activePanel->pointerDrag(input);
            else
                activePanel->pointerMove(input);
        }

        bool reached = true;
        if (!activePanel) {
            gWindow* found = nullptr;
            for (ListNode* node = windows.head; gWindow* w = windowOf(node); node = node->next) {
                // The first match from the front wins, and a modal window ends the search even
                // when the pointer is outside it, which keeps the pointer from the windows behind.
                if (w->extent.contains(at) || w->isModal()) {
                    found = w;
                    break;
                }
            }
            reached = found != nullptr;
            if (found) {
                pointerPos = minus(at, topLeft(found->extent));
                gPanel* candidate = found->hitTest(pointerPos);
                if (!candidate)
                    candidate = found;
                mouseWindow = found;
                // The old panel is told before the new one's input is filled, since both notices
                // use the same record.
                if (hoverPanel && hoverPanel != candidate)
                    sendExitNotice(*found, at);
                fillInput(*candidate);
                input.set(PanelInput::leftDown, state.left != 0);
                input.set(PanelInput::entered, candidate != hoverPanel);
                input.set(PanelInput::leaving, false);
                candidate->pointerMove(input);
                hoverPanel = candidate;
            }
        }

        if (reached) {
            input.set(PanelInput::entered | PanelInput::leaving, false);
            if (buttonsChanged) {
                // Only the first button down is a press. With left held, pressing right goes to
                // release, which ignores it because no latched button came up.
                if (!lastState.left && !lastState.right)
                    press(state, time);
                else
                    release(state);
            }
        }
    }
    lastState = state;
}

void gWindowManager::press(const MouseState& state, uint32_t time) {
    input.set(PanelInput::doubleClick, pressDoubles(state, time));
    if (!hoverPanel)
        return;
    fillInput(*hoverPanel);
    // A modal window can get a press outside its extent, for which fillInput clears inside; the
    // pressed panel still sees it set.
    input.set(PanelInput::inside, true);
    if (activeWindow->isModal())
        mouseWindow = activeWindow;
    else if (!mouseWindow)
        mouseWindow = hoverPanel->window;
    if (mouseWindow != activeWindow) {
        input.windowPos = pointerPos;
        mouseWindow->toFront();
    }
    if (hoverPanel->pointerHit(input)) {
        activePanel = hoverPanel;
        if (state.left)
            leftLatch = 1;
        else
            rightLatch = 1;
    }
}

void gWindowManager::release(const MouseState& state) {
    if (!((leftLatch && !state.left) || (rightLatch && !state.right)))
        return;
    if (activePanel && hoverPanel) {
        fillInput(*hoverPanel);
        hoverPanel->pointerRelease(input);
    }
    leftLatch = rightLatch = 0;
}

void gWindowManager::handleKey(int16_t key, int16_t qualifier) {
    const uint16_t word = static_cast<uint16_t>(key);
    const uint8_t low = static_cast<uint8_t>(word & 0xFF);
    input.windowPos = pointerPos;
    input.set(PanelInput::entered | PanelInput::leaving, false);
    // A key without a character becomes its high byte plus 128: 0x3B00 gives 59 + 128 = 187.
    input.key = low ? low : static_cast<uint16_t>((word >> 8) + 128);
    input.qualifier = static_cast<uint16_t>(qualifier);
    input.time = ReadBiosTicks();

    if (activePanel) {
        fillInput(*activePanel);
        if (activePanel->keyStroke(input))
            return;
    }
    if (!activeWindow)
        return;
    if (uint8_t k = static_cast<uint8_t>(input.key)) {
        // Only the copy for the shortcut test is folded to upper case; input.key keeps the typed
        // case for the window's keyStroke.
        if (k >= 'a' && k <= 'z')
            k = static_cast<uint8_t>(k - 'a' + 'A');
        if (gPanel* chosen = activeWindow->keyTest(k)) {
            if (chosen == activePanel)
                return;
            if (activePanel)
                activePanel->deactivate();
            if (chosen->activate(activateByKey)) {
                activePanel = chosen;
                return;
            }
        }
    }
    if (activeWindow->keyStroke(input))
        return;
    // The qualifier fills the high half, the character or the whole key word the low half:
    // qualifier 2 with 0x1E41 gives 0x00020041, with 0x3B00 it gives 0x00023B00.
    const int32_t value =
        static_cast<int32_t>(static_cast<uint32_t>(input.qualifier) << 16 | (low ? low : word));
    activeWindow->notify(eventKey, value);
}

void gWindowManager::handleTimer(int32_t tick) {
    // A look asked for during a capture or a lock stays pending until a tick finds neither.
    if (lookDue && !activePanel && lockUINest <= 0) {
        // The same state again: no move and no button change, only the
        // crossing to the panel under the pointer.
        lookDue = 0;
        MouseState still = lastState;
        handleMouse(still, lastClickTime);
    }
    input.windowPos = pointerPos;
    input.set(PanelInput::entered | PanelInput::leaving, false);
    input.time = static_cast<uint32_t>(tick);
    lastTick = input.time;
    if (activePanel) {
        fillInput(*activePanel);
        activePanel->timerTick(input);
    } else if (hoverPanel) {
        if (hoverPanel->isMousePoll()) {
            fillInput(*hoverPanel);
            hoverPanel->pointerMove(input);
        } else if (!pointerTextSet && input.time - idleMark > kIdleTicks) {
            // With idleMark 100 the first idle call comes at tick 137, and it repeats each tick
            // until a move, a button change or pointerTextSet stops it.
            fillInput(*hoverPanel);
            hoverPanel->pointerIdle(input);
        }
    }
}

int16_t initPanels(gDrawPort& port) {
    panelPort = &port;
    const int16_t answer = InitMouse(640, 480);
    defaultFont = &systemFont;
    return answer;
}

void resetWindowManager() {
    gWindowManager& wm = windowManager;
    while (gWindow* w = wm.frontWindow()) {
        ListNode::remove(&w->link);
        w->link.next = w->link.prev = nullptr;
        w->opened = 0;
    }
    wm.mouseWindow = wm.activeWindow = nullptr;
    wm.hoverPanel = wm.activePanel = wm.lastClickPanel = nullptr;
    wm.pointerPos = {0, 0};
    wm.leftLatch = wm.rightLatch = 0;
    wm.input = {};
    wm.idleMark = 0;
    wm.pointerTextSet = 0;
    wm.lastState = {};
    wm.lastClickPos = {0, 0};
    // The same start value as in the class. A press at tick 100 gives 100 - 32768, which wraps to
    // a huge unsigned number and so is not soon.
    wm.lastClickTime = 32768;
    wm.lastTick = 0;
    wm.lookDue = 0;
    lockUINest = 0;
    draggedWindow = nullptr;
}
