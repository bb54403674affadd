// Outlined texts: every character drawn seven times, in a shadow pen down and
// to the left, a highlight pen up and to the right and the face pen in place,
// so that it reads on the painted backgrounds. A text label is a control that
// shows one such text.
#pragma once

#include <cstdint>

#include "core/panels/control.h"

struct Font;

// At the pen position, with no alignment; the pens as drawOutlinedText's
// (declared with the core's services).
[[gnu::format(printf, 6, 7)]] void drawOutlinedTextAt(gDrawPort& port, Point16 point,
                                                      const Font* font, const uint8_t pens[6],
                                                      bool selected, const char* format, ...);

class TextLabel : public gControl {
public:
    static constexpr int kTextSize = 128;

    // A text of more than 127 characters is kept empty.
    TextLabel(gPanelList& list, const Rect16& extent, const char* text, const Font* font,
              int16_t textFlags, const uint8_t pens[6], uint16_t id, AppFunc command);

    // Draws on the screen now, with the pointer off the label.
    void draw() override;
    // Without a redraw: a disabled label is simply no longer drawn.
    void enable(bool on) override;
    void invalidate() override;
    void drawClipped(gDrawPort& port, Point16 offset, const Rect16& clip) override;

    // Copies a text, cut to 127 characters.
    void setText(const char* newText);
    const char* getText() const { return text; }

protected:
    char text[kTextSize] = {};
    uint8_t pens[6] = {};
    Rect16 box;
    int16_t textFlags = 0;
    const Font* font = nullptr;
};
