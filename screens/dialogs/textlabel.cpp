/*
 * Draws outlined text and wraps it in a control. Both drawing functions format into a local buffer
 * and hand a small drawing step to drawOutlined, which repeats it for each offset and pen. A label
 * is painted by drawClipped, which draw calls for an immediate redraw on the window's port;
 * invalidate instead asks the window to update the label's area. Changing the text or the enabled
 * flag redraws nothing, so a caller follows it with draw or invalidate.
 */
#include "screens/dialogs/textlabel.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "core/graphics/drawport.h"
#include "core/panels/gpointer.h"
#include "core/panels/windows/window.h"
#include "core/services/display.h"
#include "core/services/screens.h"
#include "screens/dialogs/gamedialog.h"

namespace {

// The seven passes: three in the shadow pen, three in the highlight pen, the
// face last.
constexpr Point16 kOffsets[7] = {{-1, 0}, {-1, 1}, {0, 1}, {1, 0}, {1, -1}, {0, -1}, {0, 0}};

// Sets the font and mode and has `pass` draw the text at each offset with its
// pen; the port's pens and font are put back after.
template <typename Pass>
void drawOutlined(gDrawPort& port, const Font* font, const uint8_t pens[6], bool selected,
                  Pass pass) {
    PenGuard guard(port);
    const Font* oldFont = port.font;
    port.setFont(font);
    port.setMode(kDrawTransparent);
    // The second three pens are the selected state's set.
    const uint8_t* set = pens + (selected ? 3 : 0);
    for (int i = 0; i < 7; ++i) {
        // i / 3 picks pen 0 for passes 0 to 2, pen 1 for 3 to 5 and pen 2, the face, for pass 6,
        // which covers the overlaps.
        port.setColor(set[i / 3]);
        pass(kOffsets[i]);
    }
    port.setFont(oldFont);
}

}  // namespace

void drawOutlinedText(gDrawPort& port, const Rect16& box, const Font* font, int16_t flags,
                      const uint8_t pens[6], bool selected, const char* format, ...) {
    char text[128];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    drawOutlined(port, font, pens, selected, [&](Point16 d) {
        port.drawTextInBox(text, -1, box.movedBy(d), flags, {0, 0});
    });
}

void drawOutlinedTextAt(gDrawPort& port, Point16 point, const Font* font, const uint8_t pens[6],
                        bool selected, const char* format, ...) {
    char text[128];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    drawOutlined(port, font, pens, selected, [&](Point16 d) {
        port.moveTo(int16_t(point.x + d.x), int16_t(point.y + d.y));
        port.drawText(text, -1);
    });
}

TextLabel::TextLabel(gPanelList& list, const Rect16& extent, const char* newText,
                     const Font* labelFont, int16_t flags, const uint8_t labelPens[6], uint16_t id,
                     AppFunc command)
    : gControl(list, extent, nullptr, id, command), box(extent), textFlags(flags), font(labelFont) {
    // A longer text leaves the zeroed buffer as it is, whereas setText cuts it.
    if (newText && std::strlen(newText) < sizeof text)
        std::strcpy(text, newText);
    std::memcpy(pens, labelPens, sizeof pens);
}

void TextLabel::setText(const char* newText) {
    std::snprintf(text, sizeof text, "%s", newText ? newText : "");
}

void TextLabel::draw() {
    if (!displayEnabled())
        return;
    gDrawPort& port = window->port;
    Rect16 covered = extent;
    pointer.hideOver(port, covered);
    drawClipped(port, {0, 0}, {0, 0, window->extent.width, window->extent.height});
    pointer.showOver(port, covered);
}

void TextLabel::enable(bool on) {
    setFlag(enabled, on);
}

void TextLabel::invalidate() {
    window->update(extent);
}

void TextLabel::drawClipped(gDrawPort& port, Point16 offset, const Rect16& clip) {
    if (!isEnabled() || !Rect16::overlaps(extent, clip) || text[0] == '\0')
        return;
    // Worked out afresh from the extent for each port: an extent at x 100 with an offset of 30 is
    // drawn at 70.
    box = {int16_t(extent.x - offset.x), int16_t(extent.y - offset.y), extent.width, extent.height};
    // Passed through "%s" so that a percent sign in the text is printed, not read as a format.
    drawOutlinedText(port, box, font, textFlags, pens, isSelected(), "%s", text);
}
