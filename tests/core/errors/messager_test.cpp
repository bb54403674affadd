/*
 * Checks what the message sinks do with a printed text. The base print formats the text, limits
 * its length, adds a missing newline and hands the result to the sink's dump, whose count it
 * returns. CaptureMessager replaces dump to see exactly what arrives there; the other sinks are
 * judged by their files, the console or the pixels they draw. Log files are opened by relative
 * names, so a temporary directory must exist before such a sink is made.
 */
#include "core/errors/messager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/graphics/drawport.h"
#include "core/graphics/font.h"
#include "tests/support/process/tempdir.h"
#include "tests/support/screen/scripted_console.h"

namespace {

// Keeps what reaches dump.
class CaptureMessager : public Messager {
public:
    using Messager::Messager;
    std::vector<std::string> dumps;

protected:
    int dump(const char* text, int length) override {
        dumps.emplace_back(text, length);
        return length;
    }
};

}  // namespace

TEST(MessagerTest, PrintAddsTheMissingNewlineAndSkipsEmptyTexts) {
    CaptureMessager sink;
    EXPECT_EQ(sink.print("abc"), 4);
    EXPECT_EQ(sink.print("abc\n"), 4);
    EXPECT_EQ(sink.print("%s", ""), 0);
    // The limit of 255 includes the added newline, which leaves 254 of the 300 characters. The
    // empty text above never reached dump, hence three dumps after four prints.
    EXPECT_EQ(sink.print("%s", std::string(300, 'x').c_str()), 255);
    ASSERT_EQ(sink.dumps.size(), 3u);
    EXPECT_EQ(sink.dumps[0], "abc\n");
    EXPECT_EQ(sink.dumps[1], "abc\n");
    EXPECT_EQ(sink.dumps[2], std::string(254, 'x') + "\n");

    sink.active = 0;
    EXPECT_EQ(sink.print("abc"), 0);
    EXPECT_EQ(sink.dumps.size(), 3u);
}

TEST(MessagerTest, NamedSinksFollowTheirDebugKey) {
    ScopedTempDir dir;
    // Status1 stands in both sections with different values to show that [Debug] decides.
    // FrameRates=2 gives active 1, and the absent Status2 counts as off.
    dir.write("QZV2.INI", "[Options]\nStatus1=1\n[Debug]\nStatus1=0\nFrameRates=2\n");
    EXPECT_EQ(CaptureMessager("FrameRates").active, 1);
    EXPECT_EQ(CaptureMessager("Status1").active, 0);
    EXPECT_EQ(CaptureMessager("Status2").active, 0);
    NullMessager null("FrameRates");
    EXPECT_EQ(null.print("abc"), 4);
}

TEST(LogMessagerTest, ModesAppendTruncateAndStamp) {
    ScopedTempDir dir;
    dir.write("DEBUG.LOG", "old\n");
    {
        // The block destroys the log before the file is read, so that its output is complete on
        // disk.
        LogFileMessager log("debug.log", 0, 1);
        EXPECT_EQ(log.print("one"), 4);
    }
    EXPECT_EQ(dir.read("DEBUG.LOG"), "old\none\n");
    {
        LogFileMessager log("DEBUG.LOG", 0, 0);
        log.print("two");
    }
    EXPECT_EQ(dir.read("DEBUG.LOG"), "two\n");
    {
        // Time stamps without the append bit also start an empty file.
        LogFileMessager log("DEBUG.LOG", 0, 3);
        log.print("three");
    }
    EXPECT_THAT(dir.read("DEBUG.LOG"),
                ::testing::MatchesRegex("\\[[0-9][0-9]:[0-9][0-9]:[0-9][0-9]\\] three\n"));

    LogFileMessager missing("NODIR\\X.LOG", 0, 0);
    // A file that cannot be opened leaves the sink inactive from its construction on.
    EXPECT_EQ(missing.active, 0);
    LogNameMessager named("NODIR\\X.LOG", 0, 0);
    EXPECT_EQ(named.print("lost"), 0);
}

TEST(LogMessagerTest, FileOverTheLimitStartsAfreshWithTheBanner) {
    ScopedTempDir dir;
    const std::string banner = "LOG CLEARED \n==========================";
    dir.write("ERRORS.LOG", std::string(1000, 'e'));
    LogNameMessager errors("ERRORS.LOG", 1000, 0);
    // The size is compared before writing, and exactly 1000 is still allowed. This print adds 13
    // characters, so the next one finds 1013 and starts the file again. The banner has no newline
    // at its end, so the text follows it directly.
    errors.print("at the limit");
    EXPECT_EQ(dir.read("ERRORS.LOG"), std::string(1000, 'e') + "at the limit\n");
    errors.print("over");
    EXPECT_EQ(dir.read("ERRORS.LOG"), banner + "over\n");

    LogFileMessager log("DEBUG.LOG", 30, 0);
    for (int i = 0; i < 3; ++i)
        log.print("0123456789");
    // The three lines before make 33 characters, over the limit of 30. The third was still added
    // because the file held 22 at that time.
    log.print("next");
    // The log is still open here, so its buffered text must be flushed before the file is read.
    std::fflush(nullptr);
    EXPECT_EQ(dir.read("DEBUG.LOG"), banner + "next\n");
}

TEST(BufferMessagerTest, TakesOneLessThanItsSizeAndShowsItOnDestruction) {
    ScriptedConsole console;
    {
        BufferMessager buffer(16);
        EXPECT_EQ(buffer.print("0123456789"), 11);
        // Of the 15 usable characters 11 are taken, so four of this text fit and the result counts
        // those alone.
        EXPECT_EQ(buffer.print("abcdef"), 4);
        EXPECT_EQ(buffer.print("x"), 0);
        EXPECT_STREQ(buffer.text(), "0123456789\nabcd");
        EXPECT_EQ(console.text(), "");
    }
    EXPECT_EQ(console.text(), "0123456789\nabcd");
}

TEST(MultiMessagerTest, PassesTextAsTextToEverySink) {
    CaptureMessager a, b;
    MultiMessager multi(&a, nullptr, &b);
    // Ten characters and the newline, counted once although two sinks receive them. The null entry
    // is passed over.
    EXPECT_EQ(multi.print("%s", "100% %d %s"), 11);
    EXPECT_EQ(a.dumps, std::vector<std::string>{"100% %d %s\n"});
    EXPECT_EQ(b.dumps, a.dumps);
}

TEST(DialogMessagerTest, ShowsTheTextWithOneOkButton) {
    ScriptedConsole console;
    DialogMessager dialog("FATAL ERROR");
    EXPECT_EQ(dialog.print("it broke"), 9);
    EXPECT_EQ(console.text(), "it broke\n\nOK    ");
    // A single button leaves nothing to choose, so no key is read.
    EXPECT_EQ(console.keysRead(), 0);
}

TEST(StatusLineMessagerTest, DrawsItsLineOnAMemoryPortWithTheDefaults) {
    gDrawPort port;
    port.setFont(&systemFont);
    {
        // No pixel map yet: nothing to draw on.
        StatusLineMessager line(1, port);
        EXPECT_EQ(line.print("text"), 0);
    }
    // The map must exist before the line is made, since the line draws its text on construction.
    ASSERT_EQ(port.allocMap(640, 480), 0);
    StatusLineMessager line(1, port);  // draws "Status Line 1" at (468, 365), 168 x 11
    int textPixels = 0;
    for (int16_t y = 365; y < 376; ++y)
        for (int16_t x = 468; x < 636; ++x) {
            const uint8_t pixel = port.getPixel(x, y);
            // Inside the rectangle a pixel has either the background 24 or the text colour 28.
            EXPECT_TRUE(pixel == 24 || pixel == 28) << x << "," << y;
            textPixels += pixel == 28;
        }
    EXPECT_GT(textPixels, 0);
    EXPECT_EQ(port.getPixel(469, 370), 24);  // the left margin
    // This and the next two points lie just outside the left, right and lower edges, and must keep
    // the map's 0.
    EXPECT_EQ(port.getPixel(467, 370), 0);
    EXPECT_EQ(port.getPixel(636, 370), 0);
    EXPECT_EQ(port.getPixel(500, 376), 0);
    EXPECT_EQ(port.fgPen, 28);
}
