/*
 * Shows two kinds of modal window: a message box with a title and up to three buttons, and a
 * placard that closes on a pointer hit. Both open a resource group, build the window on the stack,
 * lay out the centred text and run the window through runDialog. The window must be gone before
 * its images and group are released, and the covered area is redrawn last. Before the game has
 * started neither shows anything.
 */
#include "screens/dialogs/messagebox.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <new>

#include "core/errors/errors.h"
#include "core/mainloop.h"
#include "core/panels/controls/compbutton.h"
#include "core/resources/resgroup.h"
#include "core/resources/resources.h"
#include "core/services/screens.h"
#include "screens/dialogs/gamedialog.h"
#include "world/display/display.h"

namespace {

constexpr Rect16 kUserDialogRect = {133, 111, 374, 146};
constexpr Rect16 kTitleRect = {0, 0, 368, 47};
constexpr Rect16 kMessageRect = {0, 0, 368, 146};
// The first button sits left, the second right and the third between them, all in one row.
constexpr Rect16 kButtonRects[3] = {{14, 97, 121, 30}, {233, 97, 121, 30}, {124, 97, 121, 30}};
// The ids run 10, 11, 12, so the remainder by ten gives the button's index.
constexpr uint16_t kFirstButtonId = 10;

WindowDecoration userDialogDecorations[] = {{kUserDialogRect, nullptr, 0}};

struct PlacardKind {
    Rect16 window;
    uint8_t pens[6];
};
// Indexed by kind together with placardDecorations, so both tables must keep the same order and
// the same rectangles.
constexpr PlacardKind kPlacardKinds[3] = {
    {{201, 111, 238, 145}, {62, 64, 67, 11, 23, 17}},
    {{202, 112, 236, 143}, {16, 12, 18, 11, 23, 120}},
    {{183, 111, 274, 145}, {89, 93, 95, 11, 23, 118}},
};
// The plates; kind 2's second entry has no area and is left out.
WindowDecoration placardDecorations[3][1] = {
    {{{201, 111, 238, 145}, nullptr, 0}},
    {{{202, 112, 236, 143}, nullptr, 1}},
    {{{183, 111, 274, 145}, nullptr, 2}},
};
// What every kind's window covers.
constexpr Rect16 kPlacardArea = {183, 111, 274, 145};

// The box of an owner's text: its extent at the origin.
Rect16 textBox(const Rect16& extent) {
    // The text is laid out from 0, 0 because drawing adds the owner's position, less the port's
    // offset.
    return {0, 0, extent.width, extent.height};
}

}  // namespace

void MessageLabel::setText(const char* newText) {
    block_.layout(newText, *font, textBox(extent));
}

void MessageLabel::drawClipped(gDrawPort& port, Point16 offset, const Rect16& clip) {
    if (!isEnabled() || !Rect16::overlaps(extent, clip))
        return;
    block_.draw(port, {int16_t(extent.x - offset.x), int16_t(extent.y - offset.y)}, *font, pens);
}

// Takes the underscore out of a label and makes the character after it the accelerator, in upper
// case: "E_xit" becomes "Exit" with 'X'. Without an underscore the text stays as it is.
ButtonLabel::ButtonLabel(const char* given) {
    std::snprintf(text, sizeof text, "%s", given ? given : "");
    char* mark = std::strchr(text, '_');
    if (!mark)
        return;
    // The length counted from the mark equals the rest of the text plus its terminator, so the
    // shortened text stays terminated.
    std::memmove(mark, mark + 1, std::strlen(mark));
    const char key = *mark;
    accelerator = uint8_t(key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key);
}

int userDialog(const char* title, const char* message, const char* label1, const char* label2,
               const char* label3) {
    const ButtonLabel labels[3] = {ButtonLabel(label1), ButtonLabel(label2), ButtonLabel(label3)};
    int buttons = 0;
    // Counts the filled labels, null and empty ones left out. The buttons are then made from the
    // front, so filled labels must come before empty ones.
    for (const char* given : {label1, label2, label3})
        if (given && given[0])
            ++buttons;
    if (!gameStarted)
        return -1;

    int16_t result;
    {
        // Destruction runs in reverse order at the end of this block: the window goes first, then
        // the button images, then the group they came from.
        const ResourceGroup group(*resFile, kDialogGroup, kDialogGroupLabel);
        const ButtonImages images(group.get(), kTextButtonImages, 2);
        DialogWindow window(kUserDialogRect, 0, nullptr);
        for (int i = 0; i < buttons; ++i) {
            auto* button = required(new (std::nothrow) gCompButton(
                window, kButtonRects[i], images.get(), 2, labels[i].text, dialogPens,
                uint16_t(kFirstButtonId + i), closeDialogAction));
            button->accelerator = labels[i].accelerator;
        }
        required(new (std::nothrow)
                     TextLabel(window, kTitleRect, title, &titleFont, 0, dialogPens, 0, nullptr));
        required(new (std::nothrow) MessageLabel(window, kMessageRect, nullptr, &smallFont, 0,
                                                 dialogPens, 0, nullptr))
            ->setText(message);
        window.requestDecorations(userDialogDecorations, int16_t(std::size(userDialogDecorations)),
                                  group.get(), "MES");
        DialogResult pair;
        result = runDialog(window, pair);
    }
    finishDialog(kUserDialogRect);
    // The second button's id 11 gives 1; a result of -1, when no button was chosen, stays -1.
    return result % 10;
}

PlacardWindow::PlacardWindow(const Rect16& extent, const uint8_t pens[6], const Font& font)
    : DialogWindow(extent, 0, nullptr), font_(font) {
    // The pens are copied, so the caller's array need not outlive the window.
    std::memcpy(pens_, pens, sizeof pens_);
}

void PlacardWindow::setText(const char* text) {
    block_.layout(text, font_, textBox(extent));
}

bool PlacardWindow::pointerHit(PanelInput&) {
    // A hit anywhere on the placard ends it; the result goes unused, as openPlacard doesn't read
    // it.
    endDialog(*this, int16_t(id));
    return true;
}

void PlacardWindow::drawClipped(gDrawPort& port, Point16 offset, const Rect16& clip) {
    if (!displayEnabled() || !Rect16::overlaps(extent, clip))
        return;
    // The window's own drawing comes first so that the text lands on top of the plate.
    FloatingWindow::drawClipped(port, offset, clip);
    block_.draw(port, {int16_t(extent.x - offset.x), int16_t(extent.y - offset.y)}, font_, pens_);
}

void openPlacard(int16_t kind, const char* text) {
    // Before the play screen is ready there is no screen to show it over.
    if (!gameStarted)
        return;
    // An unknown kind falls back to the first, which keeps both table lookups in range.
    if (kind < 0 || kind >= int16_t(std::size(kPlacardKinds)))
        kind = 0;
    VERIFY_TEXT(resFile != nullptr, "resFile");
    {
        const ResourceGroup group(*resFile, MAKE_ID('I', 'M', 'A', 'G'), "Placard resources");
        PlacardWindow window(kPlacardKinds[kind].window, kPlacardKinds[kind].pens, titleFont);
        window.setText(text);
        window.requestDecorations(placardDecorations[kind], 1, group.get(), "PLQ");
        DialogResult pair;
        runDialog(window, pair);
    }
    // One area serves every kind: kind 1 spans x 202 to 438 and y 112 to 255, inside 183 to 457
    // and 111 to 256.
    finishDialog(kPlacardArea);
}
