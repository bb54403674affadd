// The document text that text scripts write, and document windows built on
// a new game of the demo world, whose book and credits scripts write theirs.
#include "screens/documents/document.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/resources/resources.h"
#include "screens/dialogs/gamedialog.h"
#include "screens/documents/docwindow.h"
#include "tests/support/demo_game_test.h"
#include "tests/support/failed_check.h"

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
