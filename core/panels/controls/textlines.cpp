/*
 * Keeps the selection, length and undo copy of one current line among lines that the caller owns
 * and that are changed in place. Making a line current scrolls the view and, outside list mode,
 * copies the line to the backup; editing then changes only the line, until commitEdit or
 * revertEdit compares it with that copy and brings the two into step. The view covers the lines
 * from bottomLine - visibleLines up to, but not including, bottomLine. Lengths are kept apart from
 * the text, so a change sets the length before terminate() writes the zero behind it.
 */
#include "core/panels/controls/textlines.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/memory/rmem.h"
#include "core/platform/keycodes.h"

namespace {

constexpr int kShift = 0x1;

int holdLine(int n) {
    return std::clamp(n, 0, TextLines::numEditLines - 1);
}

}  // namespace

TextLines::TextLines(char** lines, uint16_t maxLength, int visibleLines, bool listMode)
    : lines(lines),
      maxLength(maxLength),
      // A box lower than one line still shows one: with none, the paging of
      // makeCurrent would never end.
      visibleLines(int8_t(std::clamp(visibleLines, 1, numEditLines))),
      bottomLine(this->visibleLines),
      listMode(listMode) {
    for (int i = 0; i < numEditLines; ++i) {
        // The mark is cleared in the caller's own buffer, so a second object built over the same
        // lines would find them all selectable.
        unsigned char& first = reinterpret_cast<unsigned char&>(lines[i][0]);
        lineSelectable[i] = (first & 0x80) == 0;
        first &= 0x7F;
        lineLength[i] = uint16_t(strnlen(lines[i], kLongestGivenLine));
    }
    backup = static_cast<char*>(RMemAllocPtr(backupSize(), nullptr, "text box backup"));
    makeCurrent(0);
}

TextLines::~TextLines() {
    RMemFreePtr(backup);
}

// Lines given longer than a line may hold are kept whole in the backup, so
// it holds the longer of the two.
uint16_t TextLines::backupSize() const {
    return uint16_t(std::max<int>(maxLength, kLongestGivenLine) + 1);
}

void TextLines::makeCurrent(int n) {
    const int target = holdLine(n);
    const int v = visibleLines;
    int b = bottomLine;
    const int oldRow = currentLine - (b - v);
    int row = target - (b - v);
    if (std::abs(currentLine - target) <= 1) {
        if (row < 0) {
            --b;
            ++row;
        } else if (row >= v) {
            ++b;
            --row;
        }
    } else {
        while (row >= v) {
            b = std::min(std::max(b + v, v), numEditLines);
            row = target - (b - v);
        }
        while (row < 0) {
            b = std::min(std::max(b - v, v), numEditLines);
            row = target - (b - v);
        }
    }
    if (b != bottomLine) {
        bottomLine = int8_t(b);
        redraw = true;
    }
    if (row != oldRow) {
        editRow = int8_t(row);
        redraw = true;
    }
    // Must come before the backup is taken, because current() and currentLength() go by
    // currentLine.
    currentLine = int8_t(target);
    if (listMode) {
        highlightCurrent = true;
    } else {
        if (backup) {
            std::memcpy(backup, current(), currentLength());
            backup[currentLength()] = '\0';
        }
        backupLength = lineLength[currentLine];
        editing = true;
        selectAll();
    }
    redraw = true;
}

int TextLines::moveTarget(int delta) const {
    const int target = holdLine(currentLine + delta);
    if (!listMode || lineSelectable[target])
        return target;
    // The search goes on in the direction of movement first and turns back only at the end of the
    // lines. If 5 and 6 are not selectable, Down from 4 lands on 7. With no other selectable line,
    // the target itself is returned.
    const int first = delta > 0 ? 1 : -1;
    for (int step : {first, -first})
        for (int i = target + step; i >= 0 && i < numEditLines; i += step)
            if (lineSelectable[i])
                return i;
    return target;
}

void TextLines::scrollToLine(int n) {
    const int target = holdLine(n);
    int b = bottomLine;
    if (target < b - visibleLines)
        b = target + visibleLines;
    else if (target >= b)
        b = target + 1;
    if (b == bottomLine)
        return;
    bottomLine = int8_t(b);
    // The current line may now lie outside the view, so this row can be negative or reach
    // visibleLines and beyond.
    editRow = int8_t(currentLine - (b - visibleLines));
    redraw = true;
}

void TextLines::selectAll() {
    selectionStart = 0;
    selectionEnd = uint16_t(currentLength());
}

int TextLines::selectionLow() const {
    // The start may lie after the end, since the end is the side that moves, so the order has to
    // be worked out here.
    return std::min(selectionStart, selectionEnd);
}

int TextLines::selectionLength() const {
    return std::abs(selectionStart - selectionEnd);
}

namespace {

bool sameText(const char* a, int aLength, const char* b, int bLength) {
    return aLength == bLength && std::memcmp(a, b, aLength) == 0;
}

}  // namespace

bool TextLines::commitEdit() {
    if (backup) {
        if (sameText(current(), currentLength(), backup, backupLength))
            return false;
        // Once accepted, the text becomes the new undo copy, so a later revertEdit goes back to
        // here and not to the older text.
        std::memcpy(backup, current(), currentLength());
        backup[currentLength()] = '\0';
        backupLength = uint16_t(currentLength());
    }
    setCaret(currentLength());
    return true;
}

bool TextLines::revertEdit() {
    if (!backup || sameText(current(), currentLength(), backup, backupLength))
        return false;
    std::memcpy(current(), backup, backupLength);
    lineLength[currentLine] = backupLength;
    terminate();
    setCaret(currentLength());
    return true;
}

bool TextLines::insertText(const char* text, int length) {
    if (length < 0)
        length = int(std::strlen(text));
    const int low = selectionLow();
    const int removed = std::min(selectionLength(), currentLength() - low);
    const int newLength = currentLength() - removed + length;
    // One byte stays reserved for the terminator: a maxLength of 10 admits at most 9 characters.
    if (newLength >= maxLength)
        return false;
    char* line = current();
    // The tail is moved first, with memmove because the ranges may overlap. Replacing the two
    // characters at 1 in "hello" by "a" moves "lo" from 3 to 2 and yields "halo".
    std::memmove(line + low + length, line + low + removed, currentLength() - low - removed);
    std::memcpy(line + low, text, length);
    lineLength[currentLine] = uint16_t(newLength);
    terminate();
    setCaret(low + length);
    return true;
}

void TextLines::setText(const char* text) {
    const int length = int(strnlen(text, maxLength > 0 ? maxLength - 1 : 0));
    // Text that points into the current line itself is allowed, hence memmove.
    std::memmove(current(), text, length);
    lineLength[currentLine] = uint16_t(length);
    terminate();
    setCaret(0);
}

// Leaves the line without a new terminator; key() writes it after its switch.
void TextLines::deleteRange(int from, int count) {
    count = std::min(count, currentLength() - from);
    char* line = current();
    std::memmove(line + from, line + from + count, currentLength() - from - count);
    lineLength[currentLine] = uint16_t(currentLength() - count);
    setCaret(from);
}

TextLines::KeyOutcome TextLines::key(int key, int qualifier, bool declineUnused) {
    // Both are taken before the selection is collapsed below, so that Delete and Backspace still
    // see the whole band.
    const int low = selectionLow();
    const int selected = selectionLength();
    // A selection dragged rightwards (start after end) becomes a caret at
    // the press point, so typing inserts there; deletions take the band.
    if (editing && selectionStart > selectionEnd)
        selectionStart = selectionEnd;

    switch (key) {
        case kUp:
            return {Key::Move, -1};
        case kDown:
            return {Key::Move, 1};
        case kPageUp:
            return {Key::Move, -visibleLines};
        case kPageDown:
            return {Key::Move, visibleLines};
        case kEnter:
        case kLineFeed:
            return {Key::Enter, 0};
        case kEscape:
            return {declineUnused ? Key::Declined : Key::Escape, 0};
        default:
            break;
    }
    // Outside editing, as in list mode, only the movement, Enter and Escape keys above have an
    // effect.
    if (!editing || key == kTab)
        return {Key::Declined, 0};

    Key what = Key::Handled;
    switch (key) {
        case kLeft:
        case kRight:
            // Only the end moves; with Shift the start stays behind as the anchor. When "hello" is
            // selected whole, Left without Shift puts the caret at 4.
            selectionEnd = uint16_t(key == kLeft ? std::max(selectionEnd - 1, 0)
                                                 : std::min(selectionEnd + 1, currentLength()));
            if (!(qualifier & kShift))
                selectionStart = selectionEnd;
            break;
        case kHome:
            setCaret(0);
            break;
        case kEnd:
            setCaret(currentLength());
            break;
        case kDelete:
        case kBackspace:
            if (selected > 0)
                deleteRange(low, selected);
            else if (key == kDelete && selectionEnd < currentLength())
                deleteRange(selectionEnd, 1);
            else if (key == kBackspace && selectionEnd > 0)
                deleteRange(selectionEnd - 1, 1);
            else
                return {Key::Declined, 0};
            what = Key::Edited;
            break;
        case kCtrlZ:
            // Reported as an edit even if the text was unchanged. The backup stays as it is, so
            // the key can be used again.
            if (backup) {
                std::memcpy(current(), backup, backupLength);
                lineLength[currentLine] = backupLength;
            }
            setCaret(currentLength());
            what = Key::Edited;
            break;
        default:
            if (key >= kFirstNonCharacter) {
                if (declineUnused)
                    return {Key::Declined, 0};
                break;
            }
            {
                const char c = char(key);
                // A full line refuses the character and keeps its selection, and the key is passed
                // on as declined.
                if (!insertText(&c, 1))
                    return {Key::Declined, 0};
            }
            what = Key::Edited;
            break;
    }
    terminate();
    return {what, 0};
}
