// Cutting a document's text into lines and pages, with a font whose letter
// and space are 10 pixels wide and whose other characters take no room, on
// pages 100 pixels wide and 3 lines high: ten letters to a line.
#include "screens/documents/docpages.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/files/lebytes.h"
#include "tests/support/screen/testfont.h"
#include "tools/lib/toolheap.h"

namespace {

const TestFont tenWide(9, 7, {{'w', 0, 10, {"###"}}, {' ', 0, 10, {}}});
constexpr int16_t kWidth = 100;
constexpr int16_t kLines = 3;
constexpr RES_ID kBook = MAKE_ID('B', 'O', 'O', 'K');

std::string w(size_t n) {
    return std::string(n, 'w');
}

// Each page as its lines' texts.
using Pages = std::vector<std::vector<std::string>>;

class DocumentPagesTest : public ::testing::Test {
protected:
    // Cuts the text with pictures 8 pixels wide and `pictureHeight` high;
    // the text left afterwards goes in `text`.
    Pages cut(const std::string& source, int16_t pictureHeight = 15) {
        pages.emplace();
        text = source;
        pages->paginate(text, tenWide.font(), kWidth, kLines,
                        [this, pictureHeight](RES_ID group, RES_ID image) {
                            asked.emplace_back(group, image);
                            const size_t size = 6 + 8 * size_t(pictureHeight);
                            auto* block = static_cast<uint8_t*>(RMemAllocPtr(size, nullptr, "p"));
                            putLE16(block, 8);
                            putLE16(block + 2, uint16_t(pictureHeight));
                            putLE16(block + 4, 0);
                            return DocumentPicture{block, int32_t(size)};
                        });
        Pages out;
        size_t at = 0;
        for (int16_t p = 0; p < pages->pageCount; ++p) {
            EXPECT_EQ(pages->pageStart(p), at) << p;
            out.emplace_back();
            for (int16_t n = pages->pictureLines[p]; n < pages->lineCount[p]; ++n) {
                out.back().push_back(text.substr(at, size_t(pages->lineLength[p][n])));
                at += size_t(pages->lineLength[p][n]);
            }
        }
        if (pages->pageCount < maxPages) {
            EXPECT_EQ(at, text.size());
        }
        return out;
    }

    ToolHeap heap{1u << 20};
    std::optional<DocumentPages> pages;
    std::string text;
    std::vector<std::pair<RES_ID, RES_ID>> asked;
};

struct Case {
    std::string text;
    Pages pages;
};

TEST_F(DocumentPagesTest, TheTextFlowsIntoLinesAndPages) {
    const Case cases[] = {
        {"www", {{"www"}}},
        {"", {{}}},
        // A line exactly full, and one a letter over, which breaks at its
        // last space and keeps it.
        {w(10), {{w(10)}}},
        {"wwww wwwww wwww", {{"wwww wwwww ", "wwww"}}},
        {"wwww wwwwww www", {{"wwww ", "wwwwww www"}}},
        {"wwww wwwwwww www", {{"wwww ", "wwwwwww ", "www"}}},
        {"ww\nwww", {{"ww\n", "www"}}},
        // A word longer than a line is cut where the line is full.
        {w(25), {{w(10), w(10), w(5)}}},
        {"w " + w(12), {{"w ", w(10), w(2)}}},
        // A page exactly full, and a letter more.
        {w(30), {{w(10), w(10), w(10)}}},
        {w(31), {{w(10), w(10), w(10)}, {w(1)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(cut(c.text), c.pages);
    }
}

// Pages beyond the 32nd are left out.
TEST_F(DocumentPagesTest, ATextOfMoreThanThirtyTwoPagesEndsWithThe32nd) {
    const Pages cutPages = cut(w(size_t(10 * kLines * maxPages + 5)));
    ASSERT_EQ(pages->pageCount, maxPages);
    EXPECT_EQ(cutPages.back(), (std::vector<std::string>{w(10), w(10), w(10)}));
}

TEST_F(DocumentPagesTest, APageBreakEndsThePageUnlessNothingCameOnItYet) {
    const Case cases[] = {
        {"www @pbww", {{"www "}, {"ww"}}},
        {"@pbww", {{"ww"}}},
        {"ww\n@pbww", {{"ww\n"}, {"ww"}}},
        {"ww @pb@pbww", {{"ww "}, {"ww"}}},
        {"ww @pb", {{"ww "}}},
        {"ww w@pbw", {{"ww w"}, {"w"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(cut(c.text), c.pages);
    }
}

// A picture at the start of a page lies over its first lines, as many as
// its height and a line more take; the text begins below it.
TEST_F(DocumentPagesTest, APictureCodeNamesItsGroupImageAndNumber) {
    const struct {
        std::string text;
        RES_ID image;
    } cases[] = {
        {"@imBOOKPIC:7ww", MAKE_ID('P', 'I', 'C', 7)},
        {"@imBOOKPICAww", MAKE_ID('P', 'I', 'C', 'A')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        asked.clear();
        EXPECT_EQ(cut(c.text), (Pages{{"ww"}}));
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].first, kBook);
        EXPECT_EQ(asked[0].second, c.image);
        ASSERT_NE(pages->picture[0], nullptr);
        EXPECT_EQ(pages->pictureSize[0].x, 8);
        EXPECT_EQ(pages->pictureSize[0].y, 15);
        EXPECT_EQ(pages->pictureLines[0], 15 / 10 + 1);
        EXPECT_EQ(pages->lineCount[0], 3);
    }
}

TEST_F(DocumentPagesTest, APictureAfterTheStartOfAPageOpensTheNext) {
    EXPECT_EQ(cut("www @imBOOKPIC:1ww"), (Pages{{"www "}, {"ww"}}));
    EXPECT_EQ(pages->picture[0], nullptr);
    ASSERT_NE(pages->picture[1], nullptr);
    EXPECT_EQ(pages->pictureLines[1], 2);
    // After a break, the picture heads the page the break began.
    EXPECT_EQ(cut("ww @pb@imBOOKPIC:1ww"), (Pages{{"ww "}, {"ww"}}));
    EXPECT_NE(pages->picture[1], nullptr);
    // So does a second picture, and a picture for a page that has one is
    // dropped unread.
    EXPECT_EQ(cut("@imBOOKPIC:1@imBOOKPIC:2ww"), (Pages{{}, {"ww"}}));
    EXPECT_NE(pages->picture[1], nullptr);
    asked.clear();
    EXPECT_EQ(cut("www @imBOOKPIC:1@imBOOKPIC:2ww"), (Pages{{"www "}, {"ww"}}));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].second, MAKE_ID('P', 'I', 'C', 1));
}

// A picture as high as the page, or one that is no image, is let go and the
// page's text begins at the top.
TEST_F(DocumentPagesTest, APictureThatCannotBeShownIsLeftOut) {
    for (int16_t height : {int16_t(20), int16_t(0)}) {
        SCOPED_TRACE(height);
        EXPECT_EQ(cut("@imBOOKPIC:1ww", height), (Pages{{"ww"}}));
        EXPECT_EQ(pages->picture[0], nullptr);
        EXPECT_EQ(pages->pictureLines[0], 0);
    }
    EXPECT_EQ(cut("@imBOOKPIC:1ww", 19), (Pages{{"ww"}}));
    EXPECT_NE(pages->picture[0], nullptr);
}

// Codes the text ends inside and codes of no meaning are text, read no
// further than the text goes and taken out of nothing.
TEST_F(DocumentPagesTest, UnknownAndCutCodesAreText) {
    for (const char* source :
         {"ww @p", "ww @", "ww @imBOOKPIC", "ww @imBOOKPIC:", "@imBOOKPIC:xw", "@xyww", "ww@@pb"}) {
        SCOPED_TRACE(source);
        asked.clear();
        cut(source);
        EXPECT_TRUE(asked.empty());
        EXPECT_EQ(pages->pageCount, 1);
    }
    EXPECT_EQ(text, "ww@");
}

TEST(DocumentPageTurnTest, ATurnMovesByTheViewsPagesAndStaysWithinThem) {
    const struct {
        int16_t current, direction, perView, count, next;
    } cases[] = {
        {0, 1, 2, 5, 2},    {0, -1, 2, 5, 0},   {2, 1, 2, 5, 4}, {4, 1, 2, 5, 4},  {2, -1, 2, 5, 0},
        {0, 1, 2, 2, 0},    {3, 1, 1, 5, 4},    {4, 1, 1, 5, 4}, {4, -1, 1, 5, 3}, {0, -1, 1, 5, 0},
        {31, 1, 1, 32, 31}, {30, 1, 2, 32, 30}, {1, 1, 2, 5, 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(turnedPage(c.current, c.direction, c.perView, c.count), c.next)
            << c.current << " " << c.direction << " " << c.perView << " " << c.count;
}

}  // namespace
