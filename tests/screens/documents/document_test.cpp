// The document text that text scripts write, and document windows built on
// a new game of the demo world, whose book and credits scripts write theirs.
#include "screens/documents/document.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>

#include "core/graphics/drawport.h"
#include "core/resources/resources.h"
#include "screens/dialogs/gamedialog.h"
#include "screens/documents/docwindow.h"
#include "tests/support/core/failed_check.h"
#include "tests/support/demo/demo_game_test.h"
#include "world/display/display.h"

namespace {

// The buffer keeps 4095 characters: what comes after is dropped.
TEST(DocumentTextTest, AppendingKeepsWhatFitsAndDropsTheRest) {
    const std::string full(kDocumentTextSize - 1, 'a');
    const struct {
        std::string before;
        const char* appended;
        std::string after;
    } cases[] = {
        {"", "abc", "abc"},
        {"ab", nullptr, "ab"},
        {std::string(kDocumentTextSize - 3, 'a'), "bcd",
         std::string(kDocumentTextSize - 3, 'a') + "bc"},
        {full, "b", full},
    };
    for (const auto& c : cases) {
        std::strcpy(documentText, c.before.c_str());
        appendDocumentText(c.appended);
        EXPECT_EQ(std::string(documentText), c.after) << c.before.size();
    }
}

class DocumentTest : public DemoGameTest {
protected:
    // The book in the house names its text script in its count.
    static int16_t bookText() { return object(kBook)->massCount; }
    static constexpr ObjectID kBook = 20;
    static constexpr ObjectID kScroll = 21;
};

TEST_F(DocumentTest, TheTextOfAScriptOfTheCreditsAndOfNone) {
    prepareDocumentText(0);
    EXPECT_STREQ(documentText, "Invalid textScript: 0");

    prepareDocumentText(int16_t(importEntry(1)));
    const std::string credits = documentText;
    EXPECT_EQ(credits.rfind(" rUVO 1.00.02.29", 0), 0u);
    EXPECT_GT(credits.size(), std::strlen(" rUVO 1.00.02.29"));

    // The book's script writes its text anew.
    prepareDocumentText(bookText());
    EXPECT_EQ(std::string(documentText).find(" rUVO"), std::string::npos);
    EXPECT_NE(std::string(documentText).find("@pb"), std::string::npos);
}

// The demo's book: a picture heading its first page, and a page break.
TEST_F(DocumentTest, TheBookIsCutIntoPagesWithItsPicture) {
    prepareDocumentText(bookText());
    DocumentWindow window(bookLayout, documentText, &bookFont, 0, nullptr);
    const DocumentPages& pages = window.pages();
    EXPECT_GE(pages.pageCount, 3);
    ASSERT_NE(pages.picture[0], nullptr);
    EXPECT_GT(pages.pictureLines[0], 0);
    EXPECT_LT(pages.pictureLines[0], 18);
    EXPECT_EQ(window.workingText().find('@'), std::string::npos);
}

// A heading that names its page stands at the top of that page: "The Third
// Page" begins the third page, the title page being the first.
TEST_F(DocumentTest, TheBooksHeadingsStandOnThePagesTheyName) {
    prepareDocumentText(bookText());
    DocumentWindow window(bookLayout, documentText, &bookFont, 0, nullptr);
    const DocumentPages& pages = window.pages();
    const std::string& text = window.workingText();
    const char* ordinals[] = {"First", "Second", "Third", "Fourth", "Fifth", "Sixth"};
    int headings = 0;
    for (int16_t page = 0; page < int16_t(std::size(ordinals)); ++page) {
        const std::string heading = std::string("The ") + ordinals[page] + " Page";
        const size_t at = text.find(heading);
        if (at == std::string::npos)
            continue;
        ++headings;
        ASSERT_LT(page, pages.pageCount) << heading;
        EXPECT_EQ(at, pages.pageStart(page)) << heading;
    }
    EXPECT_GT(headings, 0);
}

// The reader clears a document's window to colour 0, black, before it draws
// the bands of its background: the bands must cover the whole window, or
// the paper stands in a black frame. The scroll's middle band is narrower
// than the window, and the book's three bands are shorter than it.
TEST_F(DocumentTest, TheBackgroundCoversTheWholeWindow) {
    prepareDocumentText(object(kScroll)->massCount);
    const struct {
        const char* what;
        DocumentLayout& layout;
    } cases[] = {{"scroll", scrollLayout}, {"book", bookLayout}};
    enableDisplay();
    for (const auto& c : cases) {
        DocumentWindow window(c.layout, documentText, &bookFont, 0, nullptr);
        gDrawPort port;
        ASSERT_EQ(port.allocMap(640, 480), 0);
        port.setColor(0);
        port.clear();
        window.drawClipped(port, {0, 0}, window.extent);
        const Rect16& e = window.extent;
        int black = 0;
        std::string first;
        for (int16_t y = e.y; y < e.y + e.height; ++y)
            for (int16_t x = e.x; x < e.x + e.width; ++x)
                if (port.getPixel(x, y) == 0 && black++ == 0)
                    first = std::to_string(x - e.x) + ", " + std::to_string(y - e.y);
        EXPECT_EQ(black, 0) << c.what << ": the first at " << first;
    }
    disableDisplay();
}

// The scroll by the chest: its own background and close button, one page a
// view.
TEST_F(DocumentTest, TheScrollIsCutIntoPagesOnItsBackground) {
    prepareDocumentText(object(kScroll)->massCount);
    DocumentWindow window(scrollLayout, documentText, &bookFont, 0, nullptr);
    EXPECT_EQ(window.pages().pageCount, 2);
    EXPECT_NE(window.pages().picture[0], nullptr);
    ResourceContext* group = resFile->openGroup(scrollLayout.group, "book resources");
    {
        ButtonImages closeImages(group, 0, 2);
        EXPECT_NE(closeImages.get()[1], nullptr);
    }
    resFile->closeGroup(group);
}

// A page holds as many lines as its height takes at the book font's height
// and a pixel: 15 on the scroll, 18 in the book, 19 on the parchment.
TEST_F(DocumentTest, EachKindFillsAPageWithItsCountOfLines) {
    std::string text;
    for (int i = 0; i < 60; i++)
        text += "line\n";
    // The demo has no parchment pictures: its layout borrows the scroll's.
    DocumentLayout parchment = parchmentLayout;
    parchment.decorations = scrollLayout.decorations;
    parchment.decorationCount = scrollLayout.decorationCount;
    parchment.group = scrollLayout.group;
    parchment.imagePrefix = scrollLayout.imagePrefix;
    const struct {
        const char* what;
        DocumentLayout& layout;
        int16_t lines;
    } cases[] = {
        {"scroll", scrollLayout, 15}, {"book", bookLayout, 18}, {"parchment", parchment, 19}};
    for (const auto& c : cases) {
        DocumentWindow window(c.layout, text.c_str(), &bookFont, 0, nullptr);
        const DocumentPages& pages = window.pages();
        ASSERT_GE(pages.pageCount, 2) << c.what;
        EXPECT_EQ(pages.lineCount[0], c.lines) << c.what;
        EXPECT_EQ(pages.pageStart(1), size_t(c.lines) * 5) << c.what;
    }
}

// A picture code naming no picture ends the game with the resource
// reader's error, as any missing resource does.
TEST_F(DocumentTest, APictureThatIsNotThereIsFatal) {
    const struct {
        const char* text;
        std::string error;
    } cases[] = {
        {"@imBOOKNON:1words", std::string("Error reading resource ID 'NON\x01'.\n")},
        {"@imNONEPIC:1words", "Error accessing resource group.\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            failedCheckText([&] { DocumentWindow(bookLayout, c.text, &bookFont, 0, nullptr); }),
            c.error)
            << c.text;
}

}  // namespace
