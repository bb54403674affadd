#include "core/platform/videocard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "core/platform/dpmi.h"
#include "core/platform/machine.h"
#include "core/platform/vgaports.h"
#include "core/platform/videobios.h"
#include "tests/support/screen/fake_host.h"

namespace {

struct Answer {
    uint16_t ax, bx, cx, dx;
};

// One call of interrupt 10h as the game makes it, through DPMI 0300h.
Answer int10(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0, uint16_t es = 0,
             uint16_t di = 0) {
    RealModeRegisters regs = {ax, bx, cx, dx, 0, di, false};
    RealModeInterrupt(0x10, regs, regs, SegmentRegisters{es, 0, 0, 0, 0, 0});
    return {uint16_t(regs.eax), uint16_t(regs.ebx), uint16_t(regs.ecx), uint16_t(regs.edx)};
}

uint16_t word(const uint8_t* at) {
    return uint16_t(at[0] | at[1] << 8);
}

class VideoCardTest : public ::testing::Test {
protected:
    VideoCardTest() {
        ResetConventionalMemory();
        ResetVideoCard();
    }
    ~VideoCardTest() override { ResetConventionalMemory(); }

    // A real-mode buffer: its segment and its bytes.
    uint8_t* dosBuffer(uint32_t size, uint16_t& segment) {
        uint16_t selector;
        const uint32_t linear = DosAlloc(size, selector);
        segment = uint16_t(linear >> 4);
        return ConventionalMemory(linear, size);
    }
};

TEST_F(VideoCardTest, VesaInformationNamesTheModeAndItsWindows) {
    uint16_t segment;
    uint8_t* info = dosBuffer(kVbeInfoSize, segment);
    ASSERT_EQ(int10(0x4F00, 0, 0, 0, segment).ax, 0x004F);
    EXPECT_EQ(std::memcmp(info, "VESA", 4), 0);
    EXPECT_EQ(word(info + 0x12), 8);  // 512 KB in 64 KB blocks
    // The mode list, through its far pointer.
    const uint8_t* modes =
        ConventionalMemory(uint32_t(word(info + 0x10)) * 16 + word(info + 0x0E), 4);
    ASSERT_NE(modes, nullptr);
    EXPECT_EQ(word(modes), kSvgaMode);
    EXPECT_EQ(word(modes + 2), 0xFFFF);

    uint8_t* mode = dosBuffer(kVbeModeInfoSize, segment);
    ASSERT_EQ(int10(0x4F01, 0, kSvgaMode, 0, segment).ax, 0x004F);
    EXPECT_EQ(mode[2], 0x07);  // window A present, readable, writable
    EXPECT_EQ(mode[3], 0x00);
    EXPECT_EQ(word(mode + 4), 64);
    EXPECT_EQ(word(mode + 8), 0xA000);
    EXPECT_EQ(word(mode + 18), 640);
    EXPECT_EQ(word(mode + 20), 480);
    EXPECT_EQ(mode[29], 0);  // one image page in 512 KB

    EXPECT_EQ(int10(0x4F01, 0, 0x103, 0, segment).ax, 0x014F);
    EXPECT_EQ(int10(0x4F00, 0, 0, 0, 0x0010).ax, 0x014F);  // no memory there
}

TEST_F(VideoCardTest, ModesAreSetAndReported) {
    EXPECT_EQ(int10(0x0F00).ax & 0xFF, kTextMode);
    EXPECT_EQ(int10(0x4F03).bx, kTextMode);
    EXPECT_EQ(int10(0x4F02, 0x4101).ax, 0x014F);  // no linear frame buffer
    ASSERT_EQ(int10(0x4F02, kSvgaMode).ax, 0x004F);
    EXPECT_EQ(int10(0x4F03).bx, kSvgaMode);
    EXPECT_EQ(int10(0x4F06, 0, 640).ax, 0x004F);
    EXPECT_EQ(int10(0x4F06, 0, 4000).ax, 0x014F);  // more than the memory holds
    EXPECT_EQ(int10(0x4F07, 0, 0, 0).ax, 0x004F);
    // 512 KB in lines of 640: the display may start on the memory's last
    // byte, line 819 pixel 127, and not one past it.
    EXPECT_EQ(int10(0x4F07, 0, 127, 819).ax, 0x004F);
    EXPECT_EQ(int10(0x4F07, 0, 128, 819).ax, 0x014F);
    EXPECT_EQ(VideoDisplayStartX(), 127);
    int10(0x0003);
    EXPECT_EQ(VideoMode(), kTextMode);

    // Without the VESA BIOS, its functions leave AX as it was.
    ResetVideoCard({.vesaBios = false});
    EXPECT_EQ(int10(0x4F03).ax, 0x4F03);
}

TEST_F(VideoCardTest, WindowsShowTheMemoryAtTheirPosition) {
    ResetVideoCard({.granularityKB = 4,
                    .windowAAttributes = kWindowPresent | kWindowReadable,
                    .windowBAttributes = kWindowPresent | kWindowWritable,
                    .windowBSegment = 0xA000});
    // Window B at 64 KB (16 units of 4 KB) writes the second bank.
    ASSERT_EQ(int10(0x4F05, 0x0001, 0, 16).ax, 0x004F);
    uint8_t* write = VideoWindowForWrite(0xA0000);
    write[5] = 0x42;
    write[kWindowSize - 1] = 0x43;
    EXPECT_EQ(VideoMemory()[0x10005], 0x42);
    EXPECT_EQ(VideoMemory()[0x1FFFF], 0x43);
    EXPECT_EQ(int10(0x4F05, 0x0101).dx, 16);
    // Window A reads it once it is moved there too.
    EXPECT_EQ(VideoWindowForRead(0xA0000)[5], 0);
    ASSERT_EQ(int10(0x4F05, 0x0000, 0, 16).ax, 0x004F);
    EXPECT_EQ(VideoWindowForRead(0xA0000)[5], 0x42);

    // Positions past the memory, and windows that are not there, fail.
    EXPECT_EQ(int10(0x4F05, 0x0000, 0, 128).ax, 0x014F);
    EXPECT_EQ(int10(0x4F05, 0x0002, 0, 0).ax, 0x014F);
    ResetVideoCard();
    EXPECT_EQ(int10(0x4F05, 0x0001, 0, 0).ax, 0x014F);
    EXPECT_EQ(int10(0x4F05, 0x0101).ax, 0x014F);
    // Where no window is, writes are lost and reads give 0.
    VideoWindowForWrite(0xB0000)[0] = 9;
    EXPECT_EQ(VideoWindowForRead(0xB0000)[0], 0);
}

TEST_F(VideoCardTest, AnAccessPastAWindowsEndFaults) {
    uint8_t* volatile window = VideoWindowForWrite(0xA0000);
    window[kWindowSize - 1] = 1;
    EXPECT_DEATH(window[kWindowSize] = 1, "");
    EXPECT_DEATH(window[-1] = 1, "");
}

TEST_F(VideoCardTest, DacTakesSixBitComponentsThroughItsPorts) {
    outp(kDacWriteIndexPort, 250);
    for (uint8_t value : {1, 2, 3, 0xFF, 0x40, 0x3F})
        outp(kDacDataPort, value);
    EXPECT_EQ(inp(kDacWriteIndexPort), 252);
    outp(kDacReadIndexPort, 250);
    uint8_t back[6];
    for (uint8_t& value : back)
        value = inp(kDacDataPort);
    EXPECT_EQ(std::vector<uint8_t>(back, back + 6), (std::vector<uint8_t>{1, 2, 3, 63, 0, 63}));
}

TEST_F(VideoCardTest, StateFunctionsSaveAndRestoreTheDac) {
    const Answer size = int10(0x4F04, 0, kStateDac | kStateHardware, 0x0000);
    ASSERT_EQ(size.ax, 0x004F);
    uint16_t segment;
    dosBuffer(uint32_t(size.bx) * 64, segment);
    outp(kDacWriteIndexPort, 7);
    outp(kDacDataPort, 33);
    ASSERT_EQ(int10(0x4F04, 0, kStateDac | kStateHardware, 0x0001, segment).ax, 0x004F);
    outp(kDacWriteIndexPort, 7);
    outp(kDacDataPort, 1);
    ASSERT_EQ(int10(0x4F04, 0, kStateDac | kStateHardware, 0x0002, segment).ax, 0x004F);
    EXPECT_EQ(DacColourTable()[21], 33);

    // A buffer too small for the states asked for fails.
    EXPECT_EQ(int10(0x4F04, 0, 0x000F, 0x0001, segment).ax, 0x014F);
    ResetVideoCard({.stateFunctions = false});
    EXPECT_EQ(int10(0x4F04, 0, kStateDac, 0x0000).ax, 0x014F);
}

TEST_F(VideoCardTest, TheHostIsShownTheScreenThroughTheDac) {
    FakeHost host;
    int10(0x4F02, kSvgaMode);
    uint8_t* window = VideoWindowForWrite(0xA0000);
    window[0] = 15;
    window[641] = 1;
    outp(kDacWriteIndexPort, 1);
    for (uint8_t value : {0x2A, 0x3F, 0x01})
        outp(kDacDataPort, value);
    endHostPass(false);
    ASSERT_EQ(host.presentCount, 1);
    EXPECT_EQ(host.lastFrame[0], 15);
    EXPECT_EQ(host.lastFrame[641], 1);
    EXPECT_EQ(host.lastPalette[1].r, 0xAA);
    EXPECT_EQ(host.lastPalette[1].g, 0xFF);
    EXPECT_EQ(host.lastPalette[1].b, 0x04);
    EXPECT_EQ(host.lastPalette[15].r, 0xFF);

    // Nothing changed: nothing is presented.
    host.micros += kVideoFrameMicros;
    endHostPass(false);
    EXPECT_EQ(host.presentCount, 1);
    // The picture is looked at once in each frame time: a change made after
    // the look shows at the first look of the next frame time, not sooner.
    window[2] = 3;
    endHostPass(false);
    EXPECT_EQ(host.presentCount, 1);
    host.micros = 2 * kVideoFrameMicros - 1;
    endHostPass(false);
    EXPECT_EQ(host.presentCount, 1);
    host.micros += 1;
    endHostPass(false);
    EXPECT_EQ(host.presentCount, 2);
    EXPECT_EQ(host.lastFrame[2], 3);
    // A frame time that nobody looked in is skipped, not caught up.
    window[3] = 3;
    host.micros = 10 * kVideoFrameMicros + 5;
    endHostPass(false);
    window[4] = 3;
    host.micros = 11 * kVideoFrameMicros - 1;
    endHostPass(false);
    EXPECT_EQ(host.presentCount, 3);
    EXPECT_EQ(host.lastFrame[4], 0);

    // The display start moves the picture; the text mode shows black.
    int10(0x4F07, 0, 1, 1);
    host.micros += kVideoFrameMicros;
    endHostPass(false);
    EXPECT_EQ(host.lastFrame[0], 1);  // memory offset 641
    int10(0x0003);
    host.micros += kVideoFrameMicros;
    endHostPass(false);
    EXPECT_EQ(host.presentCount, 5);
    EXPECT_EQ(std::count(host.lastFrame.begin(), host.lastFrame.end(), 0), 640 * 480);
}

TEST_F(VideoCardTest, WaitingForTheRetraceEndsAFrame) {
    FakeHost host;
    host.passStep = kVideoFrameMicros / 2 + 1;
    int10(0x4F02, kSvgaMode);
    // A pass ended in the first frame time and looked at the picture.
    endHostPass(false);
    ASSERT_EQ(host.presentCount, 1);
    VideoWindowForWrite(0xA0000)[0] = 9;
    // Wait while a retrace is on, then until the next one starts.
    int reads = 0;
    while (inp(kInputStatusPort) & kVerticalRetrace)
        ++reads;
    while (!(inp(kInputStatusPort) & kVerticalRetrace))
        ++reads;
    EXPECT_LE(reads, 525);
    // Reaching it took the host's time to the next frame time and showed it.
    EXPECT_EQ(host.micros, 2 * host.passStep);
    EXPECT_EQ(host.endPassCount, 2);
    EXPECT_EQ(host.presentCount, 2);
    EXPECT_EQ(host.lastFrame[0], 9);

    // A clock that stands still does not hold the wait.
    host.passStep = 0;
    for (int i = 0; i < 2 * 525; ++i)
        inp(kInputStatusPort);
    EXPECT_EQ(host.endPassCount, 4);
}

}  // namespace
