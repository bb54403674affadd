// The document window: a book, a scroll or a parchment read in a modal
// window, a page or two at a time on its background pictures. Clicks on its
// halves and the arrow keys turn the pages; its close button, Escape or a
// click outside it end it.
#pragma once

#include <cstdint>
#include <string>

#include "core/panels/windows/dialog.h"
#include "core/resources/resgroup.h"
#include "screens/documents/docpages.h"

struct Font;

// The constant description of a kind of document.
struct DocumentLayout {
    Rect16 extent;
    int16_t pagesPerView;  // 1 or 2; a turn moves by this many pages
    int16_t horizontal;    // 1: the left and right halves turn, 0: the upper and lower
    // Line n of a page takes the palette index character n; "@" ends it.
    const char* lineColours;
    Rect16 pageRect[2];  // relative to the window
    Rect16 closeRect;
    WindowDecoration* decorations;  // in screen coordinates
    int16_t decorationCount;
    RES_ID group;
    const char* imagePrefix;
};

extern DocumentLayout scrollLayout;
extern DocumentLayout bookLayout;
extern DocumentLayout parchmentLayout;

class DocumentWindow : public DialogWindow {
public:
    // Cuts the text (at most kTextCapacity characters of it) into pages and
    // loads the background pictures from the layout's group.
    DocumentWindow(DocumentLayout& layout, const char* text, const Font* font, uint16_t id,
                   AppFunc command);
    ~DocumentWindow() override;

    gPanel* keyTest(int16_t key) override;
    bool keyStroke(PanelInput& input) override;
    void pointerMove(PanelInput& input) override;
    bool pointerHit(PanelInput& input) override;
    // Composes the background, the close button and the pages of the view
    // off screen and copies them in one piece.
    void drawClipped(gDrawPort& port, Point16 offset, const Rect16& clip) override;

    // Turns back (-1) or on (+1) and draws the new view.
    void turn(int16_t direction);
    // Ends the document with a result and puts back the plain pointer.
    void end(int16_t result);

    const DocumentPages& pages() const { return pages_; }
    const std::string& workingText() const { return text_; }
    int16_t currentPage() const { return currentPage_; }

    static constexpr size_t kTextCapacity = 32768;

private:
    DocumentPicture readPicture(RES_ID group, RES_ID image);
    // Draws the pages of the view into a map of the window's size.
    void drawView(gDrawPort& view);

    DocumentLayout& layout_;
    const Font* font_;
    int16_t linesPerPage_;
    int16_t currentPage_ = 0;
    std::string text_;  // the codes taken out
    DocumentPages pages_;
    ResourceGroup decorationGroup_;
    // The group a picture code named last.
    ResourceGroup pictureGroup_;
};
