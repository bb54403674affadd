#include "core/graphics/vesa.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "core/graphics/screenpage.h"
#include "core/graphics/screenport.h"
#include "core/platform/dpmi.h"
#include "core/platform/machine.h"
#include "core/platform/vgaports.h"
#include "core/platform/videobios.h"
#include "tests/support/screen/fake_host.h"
#include "tests/support/screen/svga_screen.h"

namespace {

TEST(VesaDisplayTest, WindowsAreChosenByTheirAttributes) {
    struct Case {
        VideoCardConfig card;
        SvgaWindows expected;
    };
    const Case cases[] = {
        {{}, {.writeWindow = 0xA0000, .readWindow = 0xA0000, .bankCount = 5}},
        // A only readable, B only writable.
        {{.windowAAttributes = 0x03, .windowBAttributes = 0x05, .windowBSegment = 0xB000},
         {.writeWindow = 0xB0000, .readWindow = 0xA0000, .writeWindowNumber = 1, .bankCount = 5}},
        // A readable and writable but not present: B, present, is taken for both.
        {{.windowAAttributes = 0x06, .windowBAttributes = 0x07, .windowBSegment = 0xB000},
         {.writeWindow = 0xB0000,
          .readWindow = 0xB0000,
          .writeWindowNumber = 1,
          .readWindowNumber = 1,
          .bankCount = 5}},
        // Neither present: 0xA0000 as window A.
        {{.windowAAttributes = 0x06, .windowBAttributes = 0x06, .windowBSegment = 0xB000},
         {.writeWindow = 0xA0000, .readWindow = 0xA0000, .bankCount = 5}},
        // No readable window: reads go to 0xA0000 as window A.
        {{.windowAAttributes = 0x05, .windowASegment = 0xB000},
         {.writeWindow = 0xB0000, .readWindow = 0xA0000, .bankCount = 5}},
        {{.granularityKB = 16}, {.bankCount = 5, .granularityShift = 2}},
        {{.granularityKB = 4}, {.bankCount = 5, .granularityShift = 4}},
        // Memory for more than one image page.
        {{.memoryKB = 1024}, {.bankCount = 5, .pageCount = 2}},
    };
    for (const Case& c : cases) {
        SvgaScreen screen(c.card);
        const SvgaWindows& got = svgaPage.windows();
        EXPECT_EQ(got.writeWindow, c.expected.writeWindow);
        EXPECT_EQ(got.readWindow, c.expected.readWindow);
        EXPECT_EQ(got.writeWindowNumber, c.expected.writeWindowNumber);
        EXPECT_EQ(got.readWindowNumber, c.expected.readWindowNumber);
        EXPECT_EQ(got.bankCount, c.expected.bankCount);
        EXPECT_EQ(got.granularityShift, c.expected.granularityShift);
        EXPECT_EQ(got.pageCount, c.expected.pageCount);
        EXPECT_EQ(svgaPage.putBank(), -1);
        EXPECT_EQ(svgaPage.getBank(), -1);
    }
}

TEST(VesaDisplayTest, OpeningSetsTheModeAndClosingRestoresModeAndColours) {
    ResetConventionalMemory();
    ResetVideoCard();
    outp(kDacWriteIndexPort, 40);
    outp(kDacDataPort, 17);
    OpenSvgaScreen(screenPort);
    EXPECT_EQ(VideoMode(), kSvgaMode);
    EXPECT_EQ(VideoLineLength(), 640);
    outp(kDacWriteIndexPort, 40);
    outp(kDacDataPort, 63);
    CloseSvgaScreen();
    EXPECT_EQ(VideoMode(), kTextMode);
    EXPECT_EQ(DacColourTable()[40 * 3], 17);
    // Every real-mode buffer was given back.
    uint16_t selector;
    EXPECT_NE(DosAlloc(500 * 1024, selector), 0u);

    // Without the state functions nothing is saved, yet the BIOS mode returns.
    ResetConventionalMemory();
    ResetVideoCard({.stateFunctions = false});
    OpenSvgaScreen(screenPort);
    EXPECT_EQ(VideoMode(), kSvgaMode);
    CloseSvgaScreen();
    EXPECT_EQ(VideoMode(), kTextMode);
    ResetConventionalMemory();
}

void logModeSets(RealModeCall& call) {
    if ((call.eax & 0xFFFF) == 0x4F02)
        std::fprintf(stderr, "mode set\n");
    VideoBiosInterrupt(call);
}

// A BIOS that answers the information call but signs its block otherwise.
void missignInformation(RealModeCall& call) {
    const bool information = (call.eax & 0xFFFF) == 0x4F00;
    logModeSets(call);
    if (information)
        std::memcpy(ConventionalMemory(uint32_t(call.es) * 16 + (call.edi & 0xFFFF), 4), "VESa", 4);
}

// The failures end the program with their text on the console.
void openWith(const VideoCardConfig& card, RealModeHandler bios = logModeSets) {
    dup2(STDERR_FILENO, STDOUT_FILENO);
    ResetConventionalMemory();
    ResetVideoCard(card);
    registerRealModeInterrupt(0x10, bios);
    OpenSvgaScreen(screenPort);
}

TEST(VesaDisplayDeathTest, WithoutTheVesaBiosNoModeIsSet) {
    using ::testing::HasSubstr;
    using ::testing::Not;
    EXPECT_EXIT(openWith({.vesaBios = false}), ::testing::ExitedWithCode(255),
                ::testing::AllOf(HasSubstr("Error: Attempt to access VESA driver failed.\n"),
                                 Not(HasSubstr("mode set"))));
    // So does an information block that does not start with "VESA".
    EXPECT_EXIT(openWith({}, missignInformation), ::testing::ExitedWithCode(255),
                ::testing::AllOf(HasSubstr("Error: Attempt to access VESA driver failed.\n"),
                                 Not(HasSubstr("mode set"))));
    // A card without the mode's information gives up before setting it too.
    EXPECT_EXIT(openWith({.memoryKB = 64}), ::testing::ExitedWithCode(255),
                ::testing::AllOf(HasSubstr("Attempt to set SVGA mode 0x101 failed\n"),
                                 Not(HasSubstr("mode set"))));
}

TEST(VesaPaletteTest, ColoursAreWrittenInOneBurstAtTheNextRetrace) {
    ResetVideoCard();
    FakeHost host;
    host.passStep = kVideoFrameMicros / 2 + 1;
    // A pass has looked at the picture in this frame time.
    endHostPass(false);
    std::vector<uint8_t> colours(256 * 3);
    for (size_t i = 0; i < colours.size(); ++i)
        colours[i] = uint8_t(i % 64);
    WriteDacColors(colours.data(), 0, 256);
    EXPECT_EQ(std::vector<uint8_t>(DacColourTable().begin(), DacColourTable().end()), colours);
    // The wait took the host to its next frame time; the next one shows the
    // colours.
    EXPECT_EQ(host.endPassCount, 2);
    host.micros += kVideoFrameMicros;
    endHostPass(false);
    EXPECT_EQ(host.lastPalette[1].b, (5 << 2) | (5 >> 4));

    WriteDacColors(colours.data() + 3, 10, 1);
    EXPECT_EQ(DacColourTable()[30], 3);
    EXPECT_EQ(DacColourTable()[33], 33);
}

}  // namespace
