/*
 * Splits a document into pages of measured lines and gathers its pictures. paginate erases the
 * page break and picture codes from the caller's string as it meets them, and records line lengths
 * that fit only the string it leaves behind. placePicture reads a picture and reserves lines for
 * it at the top of its page. pageStart adds the lengths up again to find where a page begins, and
 * turnedPage picks the page to show next.
 */
#include "screens/documents/docpages.h"

#include <algorithm>
#include <cctype>
#include <climits>

#include "core/files/lebytes.h"
#include "core/graphics/font.h"
#include "core/memory/rmem.h"

namespace {

constexpr char kPageBreak[] = "@pb";
constexpr size_t kPageBreakLength = 3;
// "@im", the group's four characters, the image's three, then its number
// as a byte, or ":" and a decimal digit.
constexpr size_t kPictureCodeLength = 11;
constexpr size_t kDigitPictureCodeLength = 12;
constexpr int32_t kImageHeader = 6;

struct PictureCode {
    RES_ID group;
    RES_ID image;
    size_t length;
};

// The picture code at `at`; false for anything else, a code that the text
// ends inside included.
bool pictureCodeAt(const std::string& text, size_t at, PictureCode& code) {
    if (text.compare(at, 3, "@im") != 0 || text.size() - at < kPictureCodeLength)
        return false;
    // For "@imABCDXYZ:4" the group is ABCD, the image XYZ with the byte 4, and the length 12.
    const char* c = text.data() + at + 3;
    char number = c[7];
    code.length = kPictureCodeLength;
    if (number == ':') {
        if (text.size() - at < kDigitPictureCodeLength ||
            !std::isdigit(static_cast<unsigned char>(c[8])))
            return false;
        number = char(c[8] - '0');
        code.length = kDigitPictureCodeLength;
    }
    code.group = MAKE_ID(c[0], c[1], c[2], c[3]);
    code.image = MAKE_ID(c[4], c[5], c[6], number);
    return true;
}

}  // namespace

DocumentPages::~DocumentPages() {
    for (void* p : picture)
        RMemFreePtr(p);
}

void DocumentPages::placePicture(int16_t slot, RES_ID group, RES_ID image, int16_t lineHeight,
                                 int16_t linesPerPage, const PictureReader& read) {
    // A second picture for the same page is dropped, as is one that would fall after the last
    // page.
    if (slot >= maxPages || picture[slot])
        return;
    const DocumentPicture got = read(group, image);
    if (!got.data)
        return;
    const auto* bytes = static_cast<const uint8_t*>(got.data);
    const int16_t width = got.size >= kImageHeader ? int16_t(getLE16(bytes)) : 0;
    const int16_t height = got.size >= kImageHeader ? int16_t(getLE16(bytes + 2)) : 0;
    // The height in lines rounded down, plus one: 40 pixels at a line height of 9 take 5 lines. A
    // picture that leaves no line for text is refused and freed.
    const int32_t lines = height / lineHeight + 1;
    if (width <= 0 || height <= 0 || lines >= linesPerPage) {
        RMemFreePtr(got.data);
        return;
    }
    picture[slot] = got.data;
    pictureSize[slot] = {width, height};
    pictureLines[slot] = int16_t(lines);
}

void DocumentPages::paginate(std::string& text, const Font& font, int16_t pageWidth,
                             int16_t linesPerPage, const PictureReader& read) {
    // With fewer than one line a page could take no text.
    linesPerPage = std::clamp<int16_t>(linesPerPage, 1, kMaxPageLines);
    const int16_t lineHeight = int16_t(font.height + 1);
    size_t cursor = 0;
    int16_t fit = 0;
    // Nothing of the page has come yet: a break here does nothing and a
    // picture goes on this page.
    bool startOfPage = true;
    int16_t page = 0;
    while (page < maxPages) {
        int16_t line = pictureLines[page];
        bool pageBreak = false;
        while (fit >= 0 && line < linesPerPage && !pageBreak) {
            int16_t drawn = 0;
            fit = font.fitLine(text.c_str() + cursor, drawn,
                               uint16_t(std::max<int16_t>(pageWidth, 0)), 0);
            // A code at the line's start leaves no empty line behind.
            bool codeAtStart = false;
            // The position p == fit is looked at too, so a code right behind the line is removed
            // with it. A negative fit means that the rest fits on one line, and it is searched to
            // its end.
            for (size_t p = 0; cursor + p < text.size() && (fit < 0 || p <= size_t(fit)); ++p) {
                const size_t at = cursor + p;
                PictureCode code;
                if (text.compare(at, kPageBreakLength, kPageBreak) == 0) {
                    text.erase(at, kPageBreakLength);
                    pageBreak = !startOfPage;
                    startOfPage = pageBreak;
                } else if (pictureCodeAt(text, at, code)) {
                    text.erase(at, code.length);
                    // A picture goes on this page only when nothing has come before it; otherwise
                    // it ends the page and opens the next.
                    const int16_t slot = int16_t(startOfPage && !pageBreak ? page : page + 1);
                    placePicture(slot, code.group, code.image, lineHeight, linesPerPage, read);
                    if (slot == page) {
                        startOfPage = false;
                        line = pictureLines[page];
                    } else {
                        pageBreak = true;
                        startOfPage = true;
                    }
                } else {
                    startOfPage = false;
                    continue;
                }
                // The line ends where the code stood, and fit is no longer negative, so the text
                // after it is measured too: "Hello@pbWorld" gives a line of 5 and then a page
                // starting at "World".
                fit = int16_t(p);
                codeAtStart = p == 0;
                break;
            }
            if (codeAtStart)
                continue;
            const size_t rest = text.size() - cursor;
            if (fit < 0 && rest == 0)
                break;
            const int16_t length = fit < 0 ? int16_t(std::min<size_t>(rest, INT16_MAX)) : fit;
            lineLength[page][line] = length;
            cursor += size_t(length);
            ++line;
        }
        lineCount[page] = line;
        // A break that ends the text leaves no empty page after it.
        if (page > 0 && line == 0 && !picture[page])
            break;
        ++page;
        if (fit < 0)
            break;
    }
    pageCount = page;
}

size_t DocumentPages::pageStart(int16_t page) const {
    size_t at = 0;
    // lineCount includes the lines a picture takes, which have no length, so counting begins at
    // pictureLines.
    for (int16_t k = 0; k < page && k < pageCount; ++k)
        for (int16_t n = pictureLines[k]; n < lineCount[k]; ++n)
            at += size_t(lineLength[k][n]);
    return at;
}

int16_t turnedPage(int16_t current, int16_t direction, int16_t pagesPerView, int16_t pageCount) {
    int16_t next = int16_t(current + direction * pagesPerView);
    next = std::clamp<int16_t>(next, 0, maxPages);
    // Rounds up to the first page of a view. With 2 pages per view and 5 pages, page 2 turns to 4;
    // from 4 the target 6 is past the end and 4 stays. pagesPerView must not be 0.
    next = int16_t((next + pagesPerView - 1) / pagesPerView * pagesPerView);
    return next != current && next < pageCount ? next : current;
}
