/*
 * Shows rows of text lines and lets one of them, the current line, be edited or picked. The lines,
 * selection and scroll position live in `edit`; this code feeds it keys and pointer positions,
 * reports the results as events and paints. Painting has two layers: drawLineArea copies all
 * visible rows to the port, and drawEditLine then puts the current row over them. `edit.redraw`
 * asks for the first layer again, and drawEditLine leaves `caretX` and a zero `blinkTime` for the
 * blinking in timerTick.
 */
#include "core/panels/controls/textbox.h"

#include <algorithm>

#include "core/errors/errors.h"
#include "core/graphics/drawport.h"
#include "core/graphics/font.h"
#include "core/memory/rmem.h"
#include "core/panels/gpointer.h"
#include "core/panels/windows/window.h"
#include "core/panels/windows/winmgr.h"
#include "core/services/display.h"
#include "core/time/gameclock.h"
#include "core/time/gamerate.h"

// Its width and height size the off-screen map in drawLineArea, and so limit how much of a larger
// box the rows can cover.
const Rect16 standardTextBoxArea = {7, 45, 314, 111};

namespace {

constexpr uint8_t kCurrentLineColour = 14;
constexpr uint8_t kCaretColours[2] = {232, 137};
// The caret changes only when more than this many ticks have passed, so at the 13th.
constexpr uint32_t kBlinkTicks = 12;
constexpr int kEntryStatusLine = 11;

// Hides the pointer over a rectangle of the window and keeps the window
// port's pens for as long as it lives.
class ScreenWrite {
public:
    ScreenWrite(gWindow& window, const Rect16& area)
        : pens_(window.port), window_(window), area_(area) {
        pointer.hideOver(window_.port, area_);
    }
    ~ScreenWrite() { pointer.showOver(window_.port, area_); }
    // A copy would show the pointer a second time for a single hiding.
    ScreenWrite(const ScreenWrite&) = delete;
    ScreenWrite& operator=(const ScreenWrite&) = delete;

private:
    // Made first and gone last: the pens come back after the pointer.
    PenGuard pens_;
    gWindow& window_;
    Rect16 area_;
};

}  // namespace

// Two pixels of spacing are added to each row: a font height of 8 gives rows of 10, and an area
// 111 high then shows 11 of them.
gTextBox::gTextBox(gPanelList& list, const Rect16& area, const Font* font, int8_t height,
                   uint8_t colour, uint8_t colourBack, uint8_t editColour, uint8_t editColourBack,
                   uint8_t highlight, const char* text, char** lines, uint16_t maxLength,
                   uint16_t flagsOfKeys, uint16_t number, bool list_, AppFunc callback,
                   AppFunc enter, AppFunc escape)
    : gControl(list, area, text, number, callback),
      edit(lines, maxLength, area.height / (height + 2), list_),
      keyFlags(flagsOfKeys),
      lineHeight(int8_t(height + 2)),
      textFont(font),
      fontHeight(height),
      fontColor(colour),
      fontColorBack(colourBack),
      editColor(editColour),
      editColorBack(editColourBack),
      highlightColor(highlight),
      onEnter(enter),
      onEscape(escape),
      owner(&list) {
    setFlag(selected, false);
}

gTextBox::~gTextBox() {
    // Undoes an edit still open, so the callback can still receive eventNewValue from here.
    endEdit(false);
    setFlag(selected, false);
}

// Row 2 with a line height of 10 lies 20 below the top of the extent. The row may be outside the
// view; drawEditLine tests for that.
Rect16 gTextBox::editRect() const {
    return {extent.x, int16_t(extent.y + edit.editRow * lineHeight), extent.width, fontHeight};
}

// --- operations ---

void gTextBox::leaveLine() {
    // Leaving a line drops an open edit; text to be kept must be committed first. endEdit also
    // sets `edit.redraw`, so the draw that follows repaints all rows and removes the old edit
    // line.
    endEdit(false);
    draw();
}

void gTextBox::selectLine(int n) {
    n = std::clamp(n, 0, numEditLines - 1);
    if (n == edit.currentLine)
        return;
    // The old line is left first, because endEdit works on whichever line is current.
    leaveLine();
    edit.makeCurrent(n);
}

void gTextBox::moveBy(int delta) {
    const int target = edit.moveTarget(delta);
    if (target != edit.currentLine) {
        leaveLine();
        edit.makeCurrent(target);
    }
    // Outside list mode the whole line ends up selected, even when the move led nowhere.
    if (!edit.listMode)
        edit.selectAll();
    draw();
}

// The text is not terminated at the end of the selection, so callers must go by `length`. The
// pointer leads into the current line itself.
const char* gTextBox::getSelection(int& length) const {
    length = edit.selectionLength();
    return edit.current() + edit.selectionLow();
}

// Neither draws nor notifies; that is left to the caller.
bool gTextBox::insertText(const char* text, int length) {
    const bool inserted = edit.insertText(text, length);
    RMemCheckHeaps();
    return inserted;
}

void gTextBox::setText(const char* text) {
    edit.setText(text);
    if (window->isOpen())
        showEditLine();
}

void gTextBox::commitEdit() {
    // The event carries 1 for a commit and 0 for a revert, and is sent only when `edit` returns
    // true.
    if (edit.commitEdit())
        notify(eventNewValue, 1);
}

void gTextBox::revertEdit() {
    if (edit.revertEdit())
        notify(eventNewValue, 0);
}

void gTextBox::endEdit(bool accept) {
    // Makes a second call harmless: nothing is reported twice.
    if (!edit.editing)
        return;
    if (accept)
        commitEdit();
    else
        revertEdit();
    edit.editing = false;
    edit.redraw = true;
}

// --- input ---

void gTextBox::callBack(AppFunc callback, gPanel* sender) {
    if (!callback)
        return;
    gEvent event = {sender, eventKey, {0, 0}, 1, nullptr};
    callback(event);
}

// `edit` handles the key first and says what is left to do here. False is returned only for a
// declined key.
bool gTextBox::keyStroke(PanelInput& input) {
    const TextLines::KeyOutcome outcome =
        edit.key(input.key, input.qualifier, keyFlags & declineUnusedKeys);
    switch (outcome.what) {
        case TextLines::Key::Declined:
            return false;
        case TextLines::Key::Move:
            moveBy(outcome.delta);
            return true;
        case TextLines::Key::Enter:
            if (edit.editing) {
                // The commit comes before deactivate and before the callback, so onEnter finds the
                // new text in place. Without an open edit only the callback runs.
                commitEdit();
                if (!(keyFlags & keepEditingOnEnter))
                    deactivate();
            }
            callBack(onEnter, owner);
            return true;
        case TextLines::Key::Escape:
            // Only an open edit is undone: outside editing (list mode above
            // all) the backup holds no copy of the line.
            if (edit.editing)
                revertEdit();
            deactivate();
            // The sender here is the text box, while onEnter gets the panel list.
            callBack(onEscape, this);
            return true;
        case TextLines::Key::Edited:
            notify(eventTextEdited, 0);
            showEditLine();
            return true;
        case TextLines::Key::Handled:
            showEditLine();
            return true;
    }
    return false;
}

int gTextBox::charAt(int16_t x) const {
    // Only this method falls back to the default font; the drawing methods insist on `textFont`.
    const Font* font = textFont ? textFont : defaultFont;
    return font->nearestCharIndex(edit.current(), int16_t(x - 3), int16_t(edit.currentLength()));
}

bool gTextBox::pointerHit(PanelInput& input) {
    if (!input.has(PanelInput::inside))
        return true;
    const int row = std::clamp(input.localPos.y / lineHeight, 0, edit.visibleLines - 1);
    selectLine(edit.topLine() + row);
    if (edit.editing) {
        const int position = charAt(input.localPos.x);
        // A caret already in place with nothing selected is left alone, which saves a redraw.
        if (input.has(PanelInput::leftDown) &&
            (edit.selectionStart != position || edit.selectionEnd != position)) {
            edit.setCaret(position);
            draw();
        }
    }
    if (!isActive())
        makeActive(this);
    return true;
}

void gTextBox::pointerDrag(PanelInput& input) {
    if (!input.has(PanelInput::leftDown))
        return;
    // Stops the caret from blinking until the release. Only the start of the selection follows the
    // pointer; its end stays where the press put it.
    dragging = true;
    edit.selectionStart = uint16_t(charAt(input.localPos.x));
    draw();
}

void gTextBox::pointerRelease(PanelInput& input) {
    // A release of another button while the left one is down does not end the drag.
    if (input.has(PanelInput::leftDown))
        return;
    dragging = false;
    draw();
}

void gTextBox::timerTick(PanelInput&) {
    timerTick(gameTime);
}

void gTextBox::timerTick(uint32_t now) {
    if (!isSelected() || edit.listMode || !edit.editing || dragging)
        return;
    // Zero means the edit line was just painted. This tick only starts the count: begun at 100,
    // the first change comes at 113.
    if (blinkTime == 0) {
        blinkTime = now;
        caretOn = 0;
        return;
    }
    // Unsigned subtraction keeps the interval right when the tick counter wraps.
    if (now - blinkTime <= kBlinkTicks || !displayEnabled())
        return;
    {
        ScreenWrite write(*window, extent);
        const Rect16 row = editRect();
        window->port.setColor(kCaretColours[caretOn ? 1 : 0]);
        window->port.fillRect(
            {int16_t(row.x + caretX - 1), int16_t(row.y + 1), 1, int16_t(row.height - 1)});
    }
    blinkTime = now;
    caretOn ^= 1;
}

bool gTextBox::activate(int16_t how) {
    // Only a box that was not yet selected sets up its line again; activating a selected one
    // leaves the current line as it is.
    if (!isSelected())
        edit.makeCurrent(edit.currentLine);
    setFlag(selected, true);
    edit.redraw = true;
    draw();
    return how == 0;
}

void gTextBox::deactivate() {
    // Cleared before drawing so that the edit line is painted without highlight. `edit.redraw` is
    // set afterwards, so the next paint renews all rows. An open edit is not ended here.
    setFlag(selected, false);
    draw();
    edit.redraw = true;
    releaseCapture();
}

// --- drawing ---

void gTextBox::draw() {
    // Written even when the display is disabled, as the test comes after it.
    statusLinePrintf(kEntryStatusLine, "Entry %d[%d] (%d:%d)", edit.currentLine,
                     edit.currentLength(), edit.selectionStart, edit.selectionEnd);
    if (!displayEnabled())
        return;
    ScreenWrite write(*window, extent);
    paint(window->port, {0, 0}, false);
}

void gTextBox::drawClipped(gDrawPort& port, Point16 offset, const Rect16&) {
    // Forced, because `drawnBottomLine` and `edit.redraw` describe earlier drawing and say nothing
    // about what this port holds. The clip is not used.
    paint(port, offset, true);
}

void gTextBox::paint(gDrawPort& port, Point16 offset, bool force) {
    // The rows must come first, since their copy covers the edit line's place.
    if (edit.redraw || force) {
        drawLineArea(port, offset, true);
        edit.redraw = false;
    }
    if (edit.editing) {
        drawEditLine(port, offset);
        drawTitle(1);
    } else if (edit.listMode && edit.highlightCurrent) {
        drawEditLine(port, offset);
    } else {
        // Without an edit line the rows are copied again only if the box has scrolled since the
        // last copy.
        drawLineArea(port, offset, false);
    }
}

void gTextBox::drawLineArea(gDrawPort& port, Point16 offset, bool force) {
    // `drawnBottomLine` is the scroll position last painted; an equal one means the rows on the
    // screen still match.
    if (!force && edit.bottomLine == drawnBottomLine)
        return;
    VERIFY(textFont);
    gDrawPort area;
    // Without a map nothing is drawn, and `drawnBottomLine` keeps its old value.
    if (area.allocMap(standardTextBoxArea.width, standardTextBoxArea.height) != 0)
        return;
    area.setColor(fontColorBack);
    area.clear();
    area.setFont(textFont);
    area.setMode(kDrawTransparent);
    area.setStyle(0);
    for (int row = 0; row < edit.visibleLines; ++row) {
        const int i = edit.topLine() + row;
        VERIFY_TEXT(i >= 0 && i < numEditLines, "i >= 0 && i <= numEditLines");
        // Lines that cannot be selected share the colour of the current line.
        const bool marked = i == edit.currentLine || !edit.lineSelectable[i];
        area.setColor(marked ? kCurrentLineColour : fontColor);
        area.moveTo(0, int16_t(row * lineHeight));
        area.drawText(edit.line(i), int16_t(edit.lineLength[i]));
    }
    drawnBottomLine = edit.bottomLine;
    port.setMode(kDrawTransparent);
    port.bltPixels(*area.map, 0, 0, int16_t(extent.x + 1 - offset.x),
                   int16_t(extent.y + 1 - offset.y),
                   std::min(standardTextBoxArea.width, extent.width),
                   std::min(standardTextBoxArea.height, extent.height));
    area.freeMap();
    RMemCheckHeaps();
}

// Builds the row in a map of its own and copies it in one step. For a selected box outside list
// mode it also works out highlight, scrolling and caret position.
void gTextBox::drawEditLine(gDrawPort& port, Point16 offset) {
    VERIFY(textFont);
    VERIFY_TEXT(fontColorBack != uint8_t(-1), "fontColorBack != -1");
    const Rect16 row = editRect();
    // A line scrolled out of the view has no edit line on the screen.
    if (edit.editRow < 0 || edit.editRow >= edit.visibleLines)
        return;
    gDrawPort line;
    if (line.allocMap(row.width, row.height) != 0)
        return;
    line.setColor(editColorBack);
    line.clear();
    const char* text = edit.current();
    if (isSelected() && !edit.listMode) {
        auto widthBefore = [&](int n) { return textFont->measureText(text, int16_t(n), 0); };
        int from, to;
        if (edit.selectionLength() == 0) {
            // An empty selection is shown as a bar one pixel wide at the caret.
            from = widthBefore(edit.selectionEnd);
            to = from + 1;
        } else {
            const int low = edit.selectionLow(), high = low + edit.selectionLength();
            // Past the line's start both edges move one pixel right: widths of 12 and 30 give a
            // highlight from 13 up to 31.
            from = widthBefore(low) + (low != 0 ? 1 : 0);
            to = widthBefore(high) + (high != 0 ? 1 : 0);
        }
        // Scrolls just enough to keep the start of the highlight in view. In a row 100 wide, a
        // start at 130 sets `scrollX` to 31 and lands on column 99.
        if (scrollX > from)
            scrollX = int16_t(from);
        if (from > scrollX + row.width - 1)
            scrollX = int16_t(from - (row.width - 1));
        line.setColor(highlightColor);
        line.fillRect({int16_t(from - scrollX), 0, int16_t(to - from), row.height});
        // timerTick places the caret from this, so it is relative to the scrolled row.
        caretX = int16_t(to - scrollX);
    }
    line.setFont(textFont);
    line.setMode(kDrawTransparent);
    line.setStyle(0);
    line.setColor(editColor);
    line.moveTo(int16_t(-scrollX), int16_t((row.height - fontHeight + 1) / 2));
    line.drawText(text, int16_t(edit.currentLength()));
    port.setMode(kDrawTransparent);
    port.bltPixels(*line.map, 0, 0, int16_t(row.x + 1 - offset.x), int16_t(row.y + 1 - offset.y),
                   row.width, row.height);
    line.freeMap();
    // The copy has covered the caret, so blinking starts anew.
    blinkTime = 0;
    RMemCheckHeaps();
}

// Repaints only the current row, which is enough while typing; the other rows and `edit.redraw`
// are untouched.
void gTextBox::showEditLine() {
    if (!displayEnabled())
        return;
    ScreenWrite write(*window, extent);
    drawEditLine(window->port, {0, 0});
}
