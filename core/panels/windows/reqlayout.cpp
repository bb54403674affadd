/*
 * Does the arithmetic for a requester: cuts a text into parts, stacks message lines and spreads
 * buttons along the bottom. Nothing is drawn or allocated here; results go to arrays of the
 * caller, which must have room for the counts passed. The parts from splitText point into the text
 * itself, so it must be writable and outlive them.
 */
#include "core/panels/windows/reqlayout.h"

#include <cstring>

#include "core/graphics/font.h"

namespace {

constexpr int16_t kButtonWidth = 60;

// Rounds down for negative values too, where plain division rounds towards zero: -3 gives -2, not
// -1. Negative values come from lines wider, or blocks taller, than the message rectangle.
int floorHalf(int value) {
    return value >= 0 ? value / 2 : -((1 - value) / 2);
}

}  // namespace

int splitText(char* text, char** parts, int maxCount, char separator) {
    if (maxCount <= 0)
        return 0;
    int count = 0;
    parts[count++] = text;
    for (char* at = std::strchr(text, separator); at; at = std::strchr(at + 1, separator)) {
        *at = '\0';
        // Tested after the cut, so the last part ends at its own separator: "A|B|C" with room for
        // two gives "A" and "B".
        if (count == maxCount)
            break;
        parts[count++] = at + 1;
    }
    return count;
}

int layoutMessageLines(char* const* lines, int count, const Font& font, const Rect16& message,
                       Point16* positions) {
    const int h = font.height;
    int y = message.y + floorHalf(message.height - count * h);
    if (y < message.y)
        y = message.y;
    for (int i = 0; i < count; ++i, y += h) {
        // With a font height of 10 and a rectangle 78 high at y 2, eight lines start at 2 and the
        // one due at 72 fails the limit of 70, so seven are shown.
        if (y >= message.y + message.height - h)
            return i;
        const int width = font.measureText(lines[i], -1, 0);
        positions[i] = {int16_t(message.x + floorHalf(message.width - width)), int16_t(y)};
    }
    return count;
}

void layoutButtonRow(int count, int16_t width, int16_t height, int16_t fontHeight,
                     Rect16* buttons) {
    int free = width - kButtonWidth * count;
    // The spare room is shared among count buttons and count + 1 gaps. Dividing what is left by
    // the shares left spreads the remainder: three buttons in 200 pixels leave 20, giving gaps of
    // 2, 3, 3 and 3 and buttons 63 wide.
    int parts = 2 * count + 1;
    int x = 0;
    for (int j = 0; j < count; ++j) {
        if (parts > 0) {
            const int gap = free / parts;
            x += gap;
            free -= gap;
            --parts;
        }
        int extra = 0;
        if (parts > 0) {
            extra = free / parts;
            free -= extra;
            --parts;
        }
        buttons[j] = {int16_t(x), int16_t(height - fontHeight - 8), int16_t(kButtonWidth + extra),
                      int16_t(fontHeight + 6)};
        x += kButtonWidth + extra;
    }
}
