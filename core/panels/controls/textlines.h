// The editing state of a text box: a fixed set of caller-owned lines, which
// of them is current and in view, and the current line's selection, edits
// and backup. The box (textbox.h) draws it and sends its events; this part
// knows nothing of the screen, so it answers what happened and lets the box
// report it.
#pragma once

#include <cstdint>

class TextLines {
public:
    static constexpr int numEditLines = 50;
    // A line given longer than this counts as this long.
    static constexpr int kLongestGivenLine = 35;

    // Lines whose first byte has bit 7 set are not selectable; the bit is
    // cleared. visibleLines is held to 1..numEditLines.
    TextLines(char** lines, uint16_t maxLength, int visibleLines, bool listMode);
    ~TextLines();
    TextLines(const TextLines&) = delete;
    TextLines& operator=(const TextLines&) = delete;

    // Makes line n (held to 0..49) current, scrolling the view by one line
    // for a step to a neighbour and by pages for a jump; outside list mode
    // the line is backed up, open for editing and selected whole. Nothing is
    // reverted.
    void makeCurrent(int n);
    // The line a keyboard movement by delta lands on: held to 0..49 and, in
    // list mode, moved to the nearest selectable line.
    int moveTarget(int delta) const;
    // Brings line n into view; the current line stays.
    void scrollToLine(int n);

    // Accepting and undoing the current line's edit: true when the line
    // differed from its backup (the box then reports value 1 or 0). Both put
    // the caret at the end when they act. Without a backup nothing can be
    // undone, and accepting always reports.
    bool commitEdit();
    bool revertEdit();

    // Replaces the selection by length characters (-1: up to the
    // terminator); false, changing nothing, when the line would reach
    // maxLength.
    bool insertText(const char* text, int length);
    // The whole line becomes the first maxLength - 1 characters of text at
    // most, the caret at 0.
    void setText(const char* text);

    enum class Key { Declined, Handled, Edited, Move, Enter, Escape };
    struct KeyOutcome {
        Key what;
        int delta;  // of Move
    };
    // A key as the box receives it (the character, or 128 + scan code) with
    // its qualifier (bit 0 Shift). Editing keys act here and leave the line
    // terminated; Move, Enter and Escape are left to the box. declineUnused:
    // keys the box does not use, and Escape, are declined.
    KeyOutcome key(int key, int qualifier, bool declineUnused);

    // The character boundary a click or drag at pixel x of the line picks.
    void setCaret(int position) { selectionStart = selectionEnd = uint16_t(position); }
    void selectAll();

    const char* line(int i) const { return lines[i]; }
    char* current() const { return lines[currentLine]; }
    int currentLength() const { return lineLength[currentLine]; }
    int topLine() const { return bottomLine - visibleLines; }
    int selectionLow() const;
    int selectionLength() const;

    char** lines;
    char* backup = nullptr;
    uint16_t maxLength;
    uint16_t lineLength[numEditLines] = {};
    bool lineSelectable[numEditLines] = {};
    uint16_t backupLength = 0;
    uint16_t selectionStart = 0, selectionEnd = 0;
    int8_t visibleLines;
    int8_t currentLine = 0;
    int8_t bottomLine;
    int8_t editRow = 0;  // the current line's row in the view
    bool listMode;
    bool editing = false;
    bool highlightCurrent = false;
    bool redraw = false;

private:
    void deleteRange(int from, int count);
    void terminate() { current()[currentLength()] = '\0'; }
    uint16_t backupSize() const;
};
