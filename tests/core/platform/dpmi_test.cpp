/*
 * Exercises the DPMI layer: conventional memory blocks, simulated real-mode interrupts, and memory
 * locks and figures. Blocks are known by a selector for resizing and freeing, and by a linear
 * address for reaching their bytes. Blocks and interrupt handlers are state shared by the whole
 * process, so the tests reset or unregister what they use.
 */
#include "core/platform/dpmi.h"

#include <gtest/gtest.h>

namespace {

class DosMemoryTest : public ::testing::Test {
protected:
    DosMemoryTest() { ResetConventionalMemory(); }
    ~DosMemoryTest() override { ResetConventionalMemory(); }
};

TEST_F(DosMemoryTest, BlocksAreSeparateZeroedAndReachable) {
    uint16_t first = 0, second = 0;
    uint32_t a = DosAlloc(256, first);
    uint32_t b = DosAlloc(100, second);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_NE(first, second);
    // A real-mode segment is the linear address divided by 16, so a block must start on a multiple
    // of 16.
    EXPECT_EQ(a % 16, 0u);
    EXPECT_GE(b, a + 256);

    uint8_t* bytes = ConventionalMemory(a, 256);
    ASSERT_NE(bytes, nullptr);
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(bytes[i], 0);
    }
    bytes[255] = 0xAB;
    // A range may start inside a block but must also end in it: 255 + 1 = 256 just fits, 200 + 100
    // = 300 does not.
    EXPECT_EQ(ConventionalMemory(a + 255, 1), bytes + 255);
    EXPECT_EQ(ConventionalMemory(a + 200, 100), nullptr);  // runs past the block
    EXPECT_EQ(ConventionalMemory(16, 1), nullptr);

    // Growing into the next block fails; once it is freed the block grows in
    // place and keeps its contents.
    EXPECT_FALSE(DosResize(4096, first));
    DosFree(second);
    EXPECT_EQ(ConventionalMemory(b, 1), nullptr);
    ASSERT_TRUE(DosResize(4096, first));
    EXPECT_EQ(ConventionalMemory(a, 4096), bytes);
    EXPECT_EQ(bytes[255], 0xAB);
    // The part gained by growing reads as zero, like a new block.
    EXPECT_EQ(bytes[4095], 0);
    EXPECT_TRUE(DosResize(16, first));
    EXPECT_FALSE(DosResize(16, 0x1234));
}

TEST_F(DosMemoryTest, RequestsThatCannotBeMetFail) {
    // A marker value: a failed DosAlloc must leave the selector untouched.
    uint16_t selector = 0x5555;
    EXPECT_EQ(DosAlloc(0, selector), 0u);
    EXPECT_EQ(DosAlloc(1024 * 1024, selector), 0u);
    // Rounding this size up to 16 bytes in 32 bits would wrap to a tiny one, which must not be
    // granted.
    EXPECT_EQ(DosAlloc(0xFFFFFFFF, selector), 0u);
    EXPECT_EQ(selector, 0x5555);

    // Freed room is found again.
    uint16_t big;
    uint32_t whole = DosAlloc(500 * 1024, big);
    ASSERT_NE(whole, 0u);
    // 500 KB and 200 KB do not fit together, so this succeeds only after the first block is freed,
    // and then at the same address.
    EXPECT_EQ(DosAlloc(200 * 1024, selector), 0u);
    DosFree(big);
    EXPECT_EQ(DosAlloc(200 * 1024, selector), whole);
}

void answerCall(RealModeCall& call) {
    // Reports what it saw, sets a few registers and carry.
    call.ecx = call.ebx;
    // Packs both segments into one register, so that the caller can check them: 0x1000 and 0x2000
    // give 0x10002000.
    call.edx = uint32_t(call.es) << 16 | call.ds;
    call.eax = 0x004F;
    call.edi = 0xDEADBEEF;
    call.flags |= kCarryFlag;
}

TEST(RealModeInterruptTest, PassesLowWordsAndCopiesAnswersBack) {
    registerRealModeInterrupt(0x10, answerCall);
    // The high halves are there to be dropped on the way in: ebx 0xAAAA5555 reaches the handler as
    // 0x5555. Answers come back in full, as edi shows. One structure serves as input and output.
    RealModeRegisters regs = {0x12344F00, 0xAAAA5555, 7, 8, 0x11112222, 0x33334444, false};
    SegmentRegisters segments = {0x1000, 0, 0, 0x2000, 0, 0};
    EXPECT_EQ(RealModeInterrupt(0x10, regs, regs, segments), 0x004Fu);
    EXPECT_EQ(regs.eax, 0x004Fu);
    EXPECT_EQ(regs.ebx, 0x5555u);
    EXPECT_EQ(regs.ecx, 0x5555u);
    EXPECT_EQ(regs.edx, 0x10002000u);
    EXPECT_EQ(regs.esi, 0x2222u);
    EXPECT_EQ(regs.edi, 0xDEADBEEFu);
    EXPECT_TRUE(regs.carry);
    registerRealModeInterrupt(0x10, nullptr);
}

TEST(RealModeInterruptTest, UnhandledInterruptSetsCarryAndKeepsEax) {
    registerRealModeInterrupt(0x10, nullptr);  // the video card's BIOS may have it
    RealModeRegisters in = {0x4F00, 1, 2, 3, 4, 5, false};
    // Starts zeroed, so 0x4F00 in out.eax can only have been copied from the input.
    RealModeRegisters out = {};
    EXPECT_EQ(RealModeInterrupt(0x10, in, out, SegmentRegisters{}), 0x4F00u);
    EXPECT_EQ(out.eax, 0x4F00u);
    EXPECT_TRUE(out.carry);
}

TEST(DpmiTest, LocksSucceedAndMemoryFiguresAgree) {
    int value = 0;
    EXPECT_TRUE(LockRegion(&value, sizeof value));
    EXPECT_TRUE(UnlockRegion(&value, sizeof value));

    // Only relations between the figures are checked, not their values.
    EXPECT_GT(TotalPhysicalMemory(), 0u);
    EXPECT_LE(FreePhysicalMemory(), TotalPhysicalMemory());
    EXPECT_LE(FreeLinearSpace(), LinearAddressSpace());
    EXPECT_GE(LinearAddressSpace(), TotalPhysicalMemory());
    EXPECT_LE(FreeLinearPercent(), 100u);
    EXPECT_LE(FreePhysicalPercent(), 100u);
}

}  // namespace
