// The decoded form of code runs as the bytes do: faults inside fused runs,
// jumps into their middle, slices that end inside them, code that a program
// rewrites.
#include <gtest/gtest.h>

#include <string>

#include "core/errors/errors.h"
#include "script/interp/opcodes.h"
#include "tests/script/scriptfixture.h"

namespace {

class DecodedTest : public ScriptTest {
public:
    // A function at offset 6 of segment 2 with two words of locals: its body
    // starts at offset 9, with the stack pointer at 498.
    void startBody(const std::string& body) {
        loadAsm("data\n word 0\ncode main\n enter 4\n" + body + "\n");
        start(2, 6);
    }
};

struct Fault {
    const char* name;
    const char* body;
    const char* text;
    uint16_t offset;  // of the instruction that faults
    uint8_t opcode;
    uint16_t pc;  // where the bytes path left the counter
    uint16_t sp;  // and the stack pointer
};

TEST_F(DecodedTest, AFaultInsideAFusedRunStopsOnItsOwnInstructionWithItsText) {
    const Fault cases[] = {
        // pushword local; pushconst; div; popword local: the division faults
        // after both words were pushed and popped again.
        {"local const store", "pushword frame[-2]\n pushconst 0\n div\n popword frame[-2]",
         "Script division by zero", 16, op::DIV, 17, 496},
        // pushconst; mod; popword local, after a word of its own.
        {"const store", "pushone\n pushconst 0\n mod\n popword frame[-2]",
         "Script division by zero", 13, op::MOD, 14, 496},
        // pushword local; div, with the divisor in the local.
        {"local", "pushone\n pushword frame[-2]\n div", "Script division by zero", 14, op::DIV, 15,
         496},
        // The first instruction of a run faults.
        {"local out of the stack", "pushword frame[0x1000]\n pushconst 1\n add",
         "Script stack address out of bounds", 9, op::PUSHWORD, 13, 496},
        {"step out of the stack", "dec frame[-0x1000]\n pushword frame[-0x1000]\n jnz 9",
         "Script stack address out of bounds", 9, op::DEC, 13, 496},
    };
    for (const Fault& c : cases) {
        startBody(c.body);
        EXPECT_FALSE(run()) << c.name;
        EXPECT_NE(thread.flags & kThreadAborted, 0) << c.name;
        EXPECT_STREQ(lastScriptStop.text, c.text) << c.name;
        EXPECT_EQ(std::string(status->text()).find(c.text), 0u) << c.name;
        EXPECT_EQ(lastScriptStop.offset, c.offset) << c.name;
        EXPECT_EQ(lastScriptStop.opcode, c.opcode) << c.name;
        EXPECT_EQ(thread.pc, c.pc) << c.name;
        EXPECT_EQ(thread.sp, c.sp) << c.name;
        unload();
    }
}

// The last slot of a slice holds the first of a run of three whose local is
// the word just past the stack, which is fatal. Run in a row with the next
// slice, the run starts that slice, fails its check and runs from the bytes:
// the thread must keep the state it had before the slice, as slice by slice.
TEST_F(DecodedTest, AFatalFirstInstructionOfARunCutByTheSliceEndKeepsTheStateBefore) {
    std::string body;
    for (int i = 0; i < kSliceLength - 2; ++i) {
        body += "pushzero\n";
    }
    startBody(body + "dec frame[12]\n pushword frame[12]\n jnz 9");
    const Thread before = thread;
    EXPECT_THROW(runSlices(thread, 2, 0), EngineError);
    EXPECT_EQ(thread.pc, before.pc);
    EXPECT_EQ(thread.sp, before.sp);
    EXPECT_EQ(lastScriptStop.offset, 9 + kSliceLength - 2);
}

TEST_F(DecodedTest, AJumpIntoTheMiddleOfAFusedRunRunsTheRestOfIt) {
    struct Case {
        const char* name;
        const char* body;
        int16_t answer;
    };
    const Case cases[] = {
        // Into pushword local; pushconst; mul; popword local, at pushconst.
        {"at the constant",
         "pushconst 5\n jmp middle\n pushword frame[-2]\n"
         "middle: pushconst 7\n mul\n popword frame[-2]\n pushword frame[-2]\n retval",
         35},
        // Into dec local; pushword local; jnz, at pushword: the local is not
        // decremented on the way in.
        {"at the test",
         "pushconst 3\n popword frame[-2]\n jmp test\n"
         "again: pushword frame[-4]\n pushconst 10\n add\n popword frame[-4]\n"
         " dec frame[-2]\n test: pushword frame[-2]\n jnz again\n pushword frame[-4]\n retval",
         30},
    };
    for (const Case& c : cases) {
        startBody(c.body);
        ASSERT_TRUE(run()) << c.name << ": " << status->text();
        EXPECT_EQ(thread.returnValue, c.answer) << c.name;
        unload();
    }
}

// sum = (sum * 13 + i) % 1000 for i from 5 down to 1, in runs that fuse.
constexpr const char* kLoop =
    "pushzero\n popword frame[-2]\n pushconst 5\n popword frame[-4]\n"
    "loop: pushword frame[-2]\n pushconst 13\n mul\n pushword frame[-4]\n add\n"
    " pushconst 1000\n mod\n popword frame[-2]\n dec frame[-4]\n pushword frame[-4]\n jnz loop\n"
    " pushword frame[-2]\n retval";
// 5, 69, 900, 702, 127.
constexpr int16_t kLoopAnswer = 127;

TEST_F(DecodedTest, ASliceEndsAfterSixteenInstructionsAndASavedThreadResumesThere) {
    // The prologue (enter and four instructions) and one turn of the loop
    // fill the first slice; the second ends after the fifth instruction of
    // the turn, inside the run pushconst 1000; mod; popword.
    startBody(kLoop);
    EXPECT_EQ(runSlice(thread), 0);
    EXPECT_EQ(thread.pc, 21);
    EXPECT_EQ(runSlice(thread), 0);
    EXPECT_EQ(thread.pc, 34);

    // The thread as a saved game keeps it, taken up by a program loaded
    // again: it goes on from that byte.
    const Thread saved = thread;
    const auto stackBytes = stack;
    unload();
    startBody(kLoop);
    stack = stackBytes;
    thread.sp = saved.sp;
    thread.frame = saved.frame;
    thread.pc = saved.pc;
    ASSERT_TRUE(run()) << status->text();
    EXPECT_EQ(thread.returnValue, kLoopAnswer);
    unload();

    startBody(kLoop);
    ASSERT_TRUE(run());
    EXPECT_EQ(thread.returnValue, kLoopAnswer);
}

TEST_F(DecodedTest, CodeThatAProgramRewritesRunsAsRewritten) {
    // The first turn stores 1, then makes the pushconst push 9.
    startBody(
        "pushconst 2\n popword frame[-2]\n"
        "again: pushconst 1\n popword frame[-4]\n pushconst 9\n popword code[again + 1]\n"
        " dec frame[-2]\n pushword frame[-2]\n jnz again\n pushword frame[-4]\n retval");
    ASSERT_TRUE(run()) << status->text();
    EXPECT_EQ(thread.returnValue, 9);
}

}  // namespace
