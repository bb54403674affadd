/*
 * Shows paginated text over background pictures in a modal window and turns its pages by key or
 * click. The constructor copies the text and cuts it into pages once; after that only currentPage_
 * changes. Keys and clicks lead to turn, which redraws when the page really changes, or to end,
 * which closes the dialog. Drawing composes background, controls and text in an off-screen map and
 * then copies it to the port.
 */
#include "screens/documents/docwindow.h"

#include <algorithm>
#include <cstring>

#include "core/graphics/font.h"
#include "core/graphics/screenport.h"
#include "core/panels/builtinimages.h"
#include "core/panels/gpointer.h"
#include "core/panels/mouseptr.h"
#include "core/platform/keycodes.h"
#include "core/resources/resources.h"
#include "core/services/display.h"
#include "core/services/screens.h"
#include "screens/dialogs/gamedialog.h"

namespace {

// The page-turn arrows' hot spot lies in their middle.
constexpr int16_t kArrowOffset = -7;

// The pieces stack without gaps, each starting where the one above ends: 54 + 100 = 154, 154 + 100
// = 254. Moving the window means changing these as well as the layout's extent, since both are in
// screen coordinates.
WindowDecoration scrollDecorations[] = {
    {{202, 54, 232, 100}, nullptr, 0},
    {{212, 154, 212, 100}, nullptr, 1},
    {{202, 254, 236, 117}, nullptr, 2},
};
WindowDecoration bookDecorations[] = {
    {{123, 76, 394, 88}, nullptr, 0},
    {{123, 164, 394, 80}, nullptr, 1},
    {{123, 244, 394, 77}, nullptr, 2},
};
WindowDecoration parchmentDecorations[] = {
    {{202, 54, 208, 256}, nullptr, 0},
};

// Line n's colour; lines past the string's end keep its last colour.
uint8_t lineColour(const char* colours, int16_t n) {
    uint8_t colour = uint8_t(colours[0]);
    for (int16_t k = 0; k <= n && colours[k] != '@' && colours[k] != '\0'; ++k)
        colour = uint8_t(colours[k]);
    return colour;
}

}  // namespace

DocumentLayout scrollLayout = {{202, 54, 236, 317},
                               1,
                               0,
                               "AAAAAAABBCCCCBBBAAAAAAAAAAAAAAAAAAAA@",
                               {{50, 64, 131, 169}, {50, 64, 131, 169}},
                               {184, 206, 44, 42},
                               scrollDecorations,
                               3,
                               MAKE_ID('S', 'C', 'R', 'L'),
                               "SRL"};
// Both page rectangles must keep the same size, because the text is cut to the width and height of
// the first one alone.
DocumentLayout bookLayout = {{123, 76, 394, 252},
                             2,
                             1,
                             "AAAAAAAAAAAAAAAAAAAA@",
                             {{40, 26, 135, 205}, {218, 26, 135, 205}},
                             {231, 217, 34, 27},
                             bookDecorations,
                             3,
                             MAKE_ID('B', 'O', 'O', 'K'),
                             "BKD"};
DocumentLayout parchmentLayout = {{202, 54, 208, 256},
                                  1,
                                  0,
                                  "AAAAAAAAAAAAAAAAAAAA@",
                                  {{27, 18, 149, 212}, {27, 18, 149, 212}},
                                  {164, 229, 20, 20},
                                  parchmentDecorations,
                                  1,
                                  MAKE_ID('P', 'A', 'R', 'C'),
                                  "PCH"};

// The layout and the font are kept by reference and pointer, so both must outlive the window. The
// text is copied, so taking the codes out leaves the caller's buffer untouched. One extra pixel
// per line is counted for the page's capacity: a height of 205 with a font 9 high gives 205 / 10 =
// 20 lines.
DocumentWindow::DocumentWindow(DocumentLayout& layout, const char* text, const Font* font,
                               uint16_t id, AppFunc command)
    : DialogWindow(layout.extent, id, command),
      layout_(layout),
      font_(font),
      linesPerPage_(int16_t(layout.pageRect[0].height / (font->height + 1))),
      text_(text, std::min(std::strlen(text), kTextCapacity)),
      decorationGroup_(*resFile, layout.group, "docimage context") {
    pages_.paginate(text_, *font_, layout.pageRect[0].width, linesPerPage_,
                    [this](RES_ID group, RES_ID image) { return readPicture(group, image); });
    setDecorations(layout.decorations, layout.decorationCount, decorationGroup_.get(),
                   MAKE_ID(layout.imagePrefix[0], layout.imagePrefix[1], layout.imagePrefix[2], 0));
}

// The body runs before the members are destroyed, so the decorations are released while their
// group is still open.
DocumentWindow::~DocumentWindow() {
    releaseDecorations();
}

// The group a picture code names stays open until another code names one.
DocumentPicture DocumentWindow::readPicture(RES_ID group, RES_ID image) {
    pictureGroup_.open(*resFile, group, "book internal resources");
    DocumentPicture picture;
    picture.size = pictureGroup_->size(image);
    picture.data = readResourcePtr(pictureGroup_.get(), image, "book internal image");
    return picture;
}

gPanel* DocumentWindow::keyTest(int16_t key) {
    // The cast keeps key codes above 32767 from comparing as negative numbers. The keys listed
    // must match those keyStroke handles.
    switch (uint16_t(key)) {
        case kEscape:
        case kUp:
        case kLeft:
        case kRight:
        case kDown:
            return this;
        default:
            return nullptr;
    }
}

// Both pairs of arrows turn the pages in every layout, whichever way its halves are split.
bool DocumentWindow::keyStroke(PanelInput& input) {
    switch (input.key) {
        case kEscape:
            end(0);
            return true;
        case kUp:
        case kLeft:
            turn(-1);
            return true;
        case kRight:
        case kDown:
            turn(1);
            return true;
        default:
            return false;
    }
}

void DocumentWindow::pointerMove(PanelInput& input) {
    const Point16 at = input.windowPos;
    // The leaving flag is tested as well as the position, so the plain arrow returns even if the
    // last position reported still lies inside.
    if (input.has(PanelInput::leaving) || !Rect16{0, 0, extent.width, extent.height}.contains(at)) {
        setMouseImage(arrowImage, 0, 0);
    } else if (layout_.horizontal) {
        // The split matches the one in pointerHit, so the arrow shows the way a click would turn:
        // in the book, 394 wide, x up to 196 turns back and 197 onwards turns on.
        setMouseImage(at.x < extent.width / 2 ? arrowLeftImage : arrowRightImage, kArrowOffset,
                      kArrowOffset);
    } else {
        setMouseImage(at.y < extent.height / 2 ? arrowUpImage : arrowDownImage, kArrowOffset,
                      kArrowOffset);
    }
    DialogWindow::pointerMove(input);
}

// The modal window receives every click: one outside it ends it.
bool DocumentWindow::pointerHit(PanelInput& input) {
    const Point16 at = input.windowPos;
    if (!Rect16{0, 0, extent.width, extent.height}.contains(at)) {
        // The result is the window's own id, which is 0 for windows made by openDocument, the same
        // as Escape gives.
        end(int16_t(id));
    } else if (layout_.horizontal) {
        turn(at.x < extent.width / 2 ? -1 : 1);
    } else {
        turn(at.y < extent.height / 2 ? -1 : 1);
    }
    // The base class gets the click in every case, even after the window was ended or the page
    // turned.
    return DialogWindow::pointerHit(input);
}

void DocumentWindow::turn(int16_t direction) {
    const int16_t next =
        turnedPage(currentPage_, direction, layout_.pagesPerView, pages_.pageCount);
    // At either end of the document the page stays the same and nothing is redrawn. With five
    // pages shown in pairs, page 2 turns on to page 4, and a further turn stays there.
    if (next == currentPage_)
        return;
    currentPage_ = next;
    draw();
}

void DocumentWindow::end(int16_t result) {
    endDialog(*this, result);
    setMouseImage(arrowImage, 0, 0);
}

// The clip only decides whether to draw at all; the whole window is then painted. Decorations and
// controls lie in screen coordinates, so the window's corner is passed as the offset that brings
// them to the map's origin.
void DocumentWindow::drawClipped(gDrawPort& port, Point16 offset, const Rect16& clip) {
    if (!displayEnabled() || !Rect16::overlaps(extent, clip))
        return;
    gDrawPort view;
    // When the map cannot be allocated, nothing is drawn and the port keeps what it showed.
    if (view.allocMap(extent.width, extent.height) != 0)
        return;
    // The pieces need not cover the window: the scroll's middle one is 212 wide in a window of
    // 236. The rest of the map shows this colour.
    view.setColor(0);
    view.clear();
    drawDecorations(view, {extent.x, extent.y}, &extent);
    gWindow::drawClipped(view, {extent.x, extent.y}, extent);
    drawView(view);

    // The pointer is off the screen during the copy, which would otherwise paint over it.
    pointer.hide();
    {
        const PenGuard pens(port);
        port.setMode(kDrawOpaque);
        port.bltPixels(*view.map, 0, 0, int16_t(extent.x - offset.x), int16_t(extent.y - offset.y),
                       extent.width, extent.height);
    }
    pointer.show();
}

void DocumentWindow::drawView(gDrawPort& view) {
    view.setFont(font_);
    view.setMode(kDrawTransparent);
    // One running pointer serves all pages of the view, since the text of each page follows
    // directly on the one before. Every line must therefore be stepped over in order.
    const char* text = text_.c_str() + pages_.pageStart(currentPage_);
    for (int16_t k = 0; k < layout_.pagesPerView; ++k) {
        const int16_t page = int16_t(currentPage_ + k);
        if (page >= pages_.pageCount)
            break;
        // In a two-page view even pages fall on the left and odd ones on the right; with one page
        // per view the index is 0.
        const Rect16& rect = layout_.pageRect[page % layout_.pagesPerView];
        if (const void* picture = pages_.picture[page]) {
            // Centres the picture in the page: at x 40 and width 135, a picture 101 wide starts at
            // 40 + 34 / 2 = 57.
            const int16_t x = int16_t(rect.x + (rect.width - pages_.pictureSize[page].x) / 2);
            drawCompressedImage(view, {x, rect.y}, picture);
            // Set again so that the text does not depend on the mode the image drawing leaves
            // behind.
            view.setMode(kDrawTransparent);
        }
        // Lines under the picture are skipped without moving the text pointer, as they hold no
        // characters, but they still count towards n and so towards the position and colour.
        for (int16_t n = pages_.pictureLines[page]; n < pages_.lineCount[page]; ++n) {
            const int16_t length = pages_.lineLength[page][n];
            view.setColor(lineColour(layout_.lineColours, n));
            view.moveTo(rect.x, int16_t(rect.y + font_->height * n + 1));
            view.drawText(text, length);
            text += length;
        }
    }
}
