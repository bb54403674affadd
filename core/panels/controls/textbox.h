// The text box: a window onto fifty caller-owned text lines, one of which is
// current and, unless the box is in list mode, edited in place with a caret
// and a selection. It takes keys while it holds the capture, picks lines and
// caret positions with the mouse and blinks its caret from the interface
// timer. Acceptance and undoing of an edit are reported as eventNewValue (1
// and 0), every change of the text by a key as eventTextEdited.
#pragma once

#include <cstdint>

#include "core/panels/control.h"
#include "core/panels/controls/textlines.h"

struct Font;

class gTextBox : public gControl {
public:
    enum : uint16_t {
        declineUnusedKeys = 0x40,  // keys the box does not use, and Escape, are left to others
        keepEditingOnEnter = 0x80,
    };
    static constexpr int numEditLines = TextLines::numEditLines;

    gTextBox(gPanelList& owner, const Rect16& extent, const Font* textFont, int8_t fontHeight,
             uint8_t fontColor, uint8_t fontColorBack, uint8_t editColor, uint8_t editColorBack,
             uint8_t highlightColor, const char* label, char** lines, uint16_t maxLength,
             uint16_t keyFlags, uint16_t id, bool listMode, AppFunc command, AppFunc onEnter,
             AppFunc onEscape);
    // Undoes an edit that was not accepted.
    ~gTextBox() override;

    bool pointerHit(PanelInput& input) override;
    void pointerDrag(PanelInput& input) override;
    void pointerRelease(PanelInput& input) override;
    bool keyStroke(PanelInput& input) override;
    // Blinks the caret.
    // The caret blink, measured on the game clock or on a tick count the
    // caller gives.
    void timerTick(PanelInput& input) override;
    void timerTick(uint32_t now);
    // Captures only when asked directly; by its accelerator it is only
    // selected and drawn.
    bool activate(int16_t how) override;
    void deactivate() override;
    void draw() override;
    void drawClipped(gDrawPort& port, Point16 offset, const Rect16& clip) override;

    void selectLine(int n);
    void moveBy(int delta);
    void pageUp() { moveBy(-(edit.visibleLines - 2)); }
    void pageDown() { moveBy(edit.visibleLines - 2); }
    const char* getLine(int i) const { return edit.line(i); }
    // The current line from the selection's first character, and the
    // selection's length.
    const char* getSelection(int& length) const;
    bool insertText(const char* text, int length = -1);
    void setText(const char* text);
    void commitEdit();
    void revertEdit();
    void endEdit(bool accept);
    // Line n made current as it stands, no edit reverted and nothing drawn;
    // line n brought into view, the current line kept.
    void moveToLine(int n) { edit.makeCurrent(n); }
    void scrollToLine(int n) { edit.scrollToLine(n); }

    // The current line's row: the edit line.
    Rect16 editRect() const;

    TextLines edit;
    uint16_t keyFlags;
    int8_t lineHeight;
    int8_t drawnBottomLine = -1;
    const Font* textFont;
    int8_t fontHeight;
    uint8_t fontColor, fontColorBack, editColor, editColorBack, highlightColor;
    int16_t scrollX = 0;
    uint32_t blinkTime = 0;
    int16_t caretX = 0;
    uint8_t caretOn = 0;
    bool dragging = false;
    AppFunc onEnter, onEscape;
    gPanelList* owner;

private:
    // Leaves the current line for another: an edit not accepted is undone,
    // and the box is drawn once.
    void leaveLine();
    // The caret position under a pointer x relative to the box.
    int charAt(int16_t x) const;
    void callBack(AppFunc callback, gPanel* sender);
    // Draws the line area (when the view changed, or always with `force`)
    // and the edit line into a port whose window lies at offset.
    void paint(gDrawPort& port, Point16 offset, bool force);
    void drawLineArea(gDrawPort& port, Point16 offset, bool force);
    void drawEditLine(gDrawPort& port, Point16 offset);
    // The edit line now, on the screen.
    void showEditLine();
};

// The box of the save and load dialog.
extern const Rect16 standardTextBoxArea;
