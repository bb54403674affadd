// A document's text cut into lines and pages as it is built: each line as
// much as the page width takes, each page as many lines as its height
// holds, with the page break and picture codes taken out of the text as
// they are met.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "core/geometry.h"
#include "core/resources/resfile.h"

struct Font;

constexpr int16_t maxPages = 32;
constexpr int16_t kMaxPageLines = 32;

// A picture read whole from a resource, an interface image record.
struct DocumentPicture {
    void* data = nullptr;  // a block of the main heap
    int32_t size = 0;
};
// Reads picture `image` of group `group`; one that cannot be read is fatal
// in the reading.
using PictureReader = std::function<DocumentPicture(RES_ID group, RES_ID image)>;

class DocumentPages {
public:
    DocumentPages() = default;
    // Frees the pictures.
    ~DocumentPages();
    DocumentPages(const DocumentPages&) = delete;
    DocumentPages& operator=(const DocumentPages&) = delete;

    // Cuts the text, taking its codes out of it: "@pb" ends the page, unless
    // nothing has come on it yet; "@im" gggg iii n (or iii ":" d) puts the
    // picture iii + n of group gggg at the top of the page when nothing has
    // come on it yet, else at the top of the next page, which this one then
    // ends before. A page's text begins below its picture. An unknown code,
    // or one cut short by the end of the text, is text.
    void paginate(std::string& text, const Font& font, int16_t pageWidth, int16_t linesPerPage,
                  const PictureReader& read);
    // Where the text of a page begins in the text paginated.
    size_t pageStart(int16_t page) const;

    int16_t pageCount = 0;
    // Lines 0 to pictureLines - 1 of a page lie under its picture and hold
    // no text: its lines run from pictureLines to lineCount - 1.
    int16_t lineCount[maxPages] = {};
    int16_t lineLength[maxPages][kMaxPageLines] = {};
    int16_t pictureLines[maxPages] = {};
    void* picture[maxPages] = {};
    Point16 pictureSize[maxPages] = {};

private:
    // Reads a picture code's picture into an empty slot; one that is not an
    // image or is higher than the page is let go.
    void placePicture(int16_t slot, RES_ID group, RES_ID image, int16_t lineHeight,
                      int16_t linesPerPage, const PictureReader& read);
};

// The first page of the view after a turn back (-1) or on (+1) by the
// pages a view shows; the current page when the turn would leave the pages.
int16_t turnedPage(int16_t current, int16_t direction, int16_t pagesPerView, int16_t pageCount);
