// The modal boxes that show short texts over the play screen: the user
// dialog, a title, a message of up to 16 centred lines and one to three
// buttons (userDialog), and the placard (openPlacard), a text on one of three
// plates that the next click takes away; both declared with the core's
// services.
#pragma once

#include <cstdint>

#include "core/panels/windows/dialog.h"
#include "screens/dialogs/centredtext.h"
#include "screens/dialogs/textlabel.h"

// A label whose text is a centred block of lines.
class MessageLabel : public TextLabel {
public:
    using TextLabel::TextLabel;

    void setText(const char* newText);
    void drawClipped(gDrawPort& port, Point16 offset, const Rect16& clip) override;
    const CentredText& block() const { return block_; }

private:
    CentredText block_;
};

// A button label as the user dialog takes it: the first "_" is dropped and
// marks the character after it as the accelerator (a lower-case letter
// raised); at most 31 characters.
struct ButtonLabel {
    explicit ButtonLabel(const char* given);
    char text[32] = {};
    uint8_t accelerator = 0;
};

// A plate with a centred text; any click closes it, keys do nothing.
class PlacardWindow : public DialogWindow {
public:
    PlacardWindow(const Rect16& extent, const uint8_t pens[6], const Font& font);

    void setText(const char* text);
    bool pointerHit(PanelInput& input) override;
    void drawClipped(gDrawPort& port, Point16 offset, const Rect16& clip) override;
    const CentredText& block() const { return block_; }

private:
    CentredText block_;
    uint8_t pens_[6];
    const Font& font_;
};
