/*
 * Cuts a text into lines, centres them in a box and later draws them. The layout keeps the
 * positions that drawing reads, so it must run again when the text, font or box changes.
 */
#include "screens/dialogs/centredtext.h"

#include <cstdio>
#include <cstring>

#include "core/graphics/font.h"
#include "screens/dialogs/textlabel.h"

namespace {

// Division toward the lower integer.
int floorDiv(int a, int b) {
    // Plain division rounds toward zero: -13 / 2 gives -6, while this gives -7.
    return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

}  // namespace

void CentredText::layout(const char* text, const Font& font, const Rect16& box) {
    lineCount = 0;
    std::snprintf(buffer, sizeof buffer, "%s", text ? text : "");
    if (!text)
        return;
    // A line end that closes the text starts no line of its own.
    for (char* at = buffer; *at && lineCount < kMostLines;) {
        // The pointers lead into this object's own buffer and hold until the next layout.
        lines[lineCount++] = at;
        char* end = std::strchr(at, '\n');
        if (!end)
            break;
        *end = '\0';
        at = end + 1;
    }
    const int lineHeight = font.height;
    int y = box.y + floorDiv(box.height - lineHeight * lineCount, 2);
    if (y <= box.y)
        y = box.y;
    const int limit = box.y + box.height - lineHeight;
    for (int i = 0; i < lineCount; ++i) {
        if (y >= limit) {
            lineCount = int16_t(i);
            break;
        }
        const int width = font.measureText(lines[i], -1, 0);
        positions[i] = {int16_t(box.x + floorDiv(box.width - width, 2)), int16_t(y)};
        y += lineHeight;
    }
}

void CentredText::draw(gDrawPort& port, Point16 at, const Font& font, const uint8_t pens[6]) const {
    for (int i = 0; i < lineCount; ++i)
        drawOutlinedTextAt(port, {int16_t(at.x + positions[i].x), int16_t(at.y + positions[i].y)},
                           &font, pens, false, "%s", lines[i]);
}
