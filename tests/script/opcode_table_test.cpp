// Every opcode and addressing mode, written in assembly and run by the
// interpreter; every program also survives disassembly unchanged.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "script/builtins.h"
#include "tests/script/scriptfixture.h"
#include "tools/lib/scripts/scriptasm.h"
#include "tools/lib/scripts/scriptdis.h"

namespace {

// The frame around each case: its body runs in the function `main` (segment
// 2, offset 6) and leaves its answer on the stack.
constexpr std::string_view kProgram = R"(
export Thing            ; class 1
export gref             ; entry 2: a global

data
flags:  byte 5, 0       ; bits 0 and 2
g0:     word 1000
g1:     word -1
idx:    word 2
one:    word 1
gref:   word 1, 77
obj:    ref -3, @Thing  ; a script object of class Thing
        word 40         ; its field at 4

code main
    string hello "hello, world"
    enter 4
BODY
    retval

code far
Times10:
    enter 0
    pushword frame[8]
    pushconst 10
    mul
    retval

array items 4
    word 10, 20
    word 30, 40

segment plain
    word 7, 4, 9, 11

array things 8
    ref -3, @Thing
    word 0, 0
    ref -3, @Thing
    word 50, 0

class Thing
    method 1 Get
    method 2 builtin 0
    method 3 Self
    method 4 ThisSegment

code methods
Get:            ; field 4 of this plus the argument
    enter 0
    pushword this[4]
    pushword frame[12]
    add
    retval
Self:           ; Get(100) on this
    enter 0
    pushconst 100
    mcall 1, 1, this[0]
    retval
ThisSegment:
    enter 0
    pushword frame[8]
    retval
)";

// Built-in 0: thread variable 0 × 100 + first argument − second.
int16_t mix(int16_t* args) {
    // The last value pushed is args[0], so after 2, 50 and `ccall 2, 0` the answer is 0 * 100 + 50
    // - 2 = 48, and swapped arguments would show. The factor of 100 shows which thread variables
    // the call ran with: the same arguments through `mcall 2, 2` answer 1448, because variable 0
    // reads 14 there.
    return static_cast<int16_t>(currentThread->threadVars[0] * 100 + args[0] - args[1]);
}
// Built-in 1: the length of the string whose number is the argument.
int16_t stringLength(int16_t* args) {
    // The number is looked up through the running thread, because the string table belongs to its
    // code segment. The name `hello` in the program stands for such a number, and its text gives
    // 12.
    return static_cast<int16_t>(std::strlen(getScriptString(*currentThread, args[0])));
}
// The position is the number that scripts use: `ccall 2, 0` and `method 2 builtin 0` reach mix,
// `ccall 1, 1` reaches stringLength. A new entry goes at the end, and the count given to
// globalCFuncs in the test has to grow with it.
const ScriptBuiltin kBuiltins[] = {mix, stringLength};

// A body either leaves its answer for the frame's closing retval or returns by itself. A label at
// the very end of a body, such as `out:`, lands on that closing retval.
struct Case {
    const char* body;
    // Signed, so a pushed 65535 is expected as -1. It is not looked at when `aborts` is set.
    int16_t answer;
    // Only the start of the status text has to match. Null means that the thread must finish, and
    // that the round trip below expects no `byte` line.
    const char* aborts = nullptr;  // or the thread aborts with this status text
};

// Operands are pushed left to right: 5, 7, sub gives 5 - 7 = -2. Arguments run the other way:
// after 7, 5 and `call 2, f`, frame[8] holds 5 and frame[10] holds 7. Results are cut to 16 bits:
// 300 * 300 = 90000 becomes 90000 - 65536 = 24464. Words are little-endian, so setting the byte at
// g0 to 0x34 turns 1000 = 0x03E8 into 0x0334. Bits count up from the lowest bit of byte 0: bit 9
// is bit 1 of byte 1, so setting it in an empty byte gives 2.
const Case kCases[] = {
    // The stack and constants.
    {"pushconst 5\n pushconst2 7\n sub", -2},
    {"pushzero\n pushone\n add", 1},
    {"pushconst 9\n pushconst 1\n drop", 9},
    {"pushconst 3\n reserve\n drop", 3},
    {"pushconst 65535", -1},
    // Arithmetic and comparisons wrap at 16 bits, signed.
    {"pushconst 32767\n pushone\n add", -32768},
    {"pushconst -32768\n pushone\n sub", 32767},
    {"pushconst 300\n pushconst 300\n mul", 24464},
    {"pushconst -32768\n pushconst -1\n div", -32768},
    {"pushconst -7\n pushconst 2\n div", -3},
    {"pushconst -7\n pushconst 2\n mod", -1},
    {"pushconst -2\n pushone\n shr", -1},
    {"pushone\n pushconst 16\n shl", 0},
    {"pushone\n pushconst 33\n shl", 2},
    {"pushconst 6\n pushconst 3\n and", 2},
    {"pushconst 6\n pushconst 3\n or", 7},
    {"pushconst 6\n pushconst 3\n xor", 5},
    {"pushconst -1\n pushconst 65535\n eq", 1},
    {"pushconst -1\n pushconst -1\n ne", 0},
    {"pushconst -1\n pushzero\n gt", 0},
    {"pushconst -1\n pushzero\n lt", 1},
    {"pushconst 2\n pushconst 2\n ge", 1},
    {"pushconst 3\n pushconst 2\n le", 0},
    {"pushconst 2\n pushzero\n land", 0},
    {"pushzero\n pushconst -3\n lor", 1},
    {"pushconst 4\n pushconst 5\n lxor", 0},
    {"pushzero\n pushconst 5\n lxor", 1},
    {"pushconst -32768\n neg", -32768},
    {"pushconst 5\n neg", -5},
    {"pushzero\n not", 1},
    {"pushconst 9\n not", 0},
    {"pushzero\n compl", -1},
    // The address modes 0 to 7 (7 in the methods of Thing, below).
    {"pushword var[4]", 22},
    {"pushconst 7\n popword frame[-2]\n pushword frame[-2]", 7},
    {"pushword code[2]", 2},
    {"pushword data[g0]", 1000},
    {"pushbyte data[g1]", 255},
    {"pushword ref[items, 2]", 10},
    {"pushword ref[-3, @gref]", 1},
    {"pushword elem[items, 1, 2]", 40},
    {"pushword elem[-3, @gref, 2]", 77},
    {"pushword ind[data[idx], plain, 0]", 4},
    {"pushword ind[ind[data[idx], plain, 0], plain, 0]", 9},
    {"pushword ind[data[idx], -3, 2]", 77},
    // Stores keep or pop the top; increments wrap.
    {"pushconst 0x1234\n setbyte data[g0]\n drop\n pushword data[g0]", 0x0334},
    {"pushconst 0x1234\n setbyte data[g0]", 0x1234},
    {"pushconst 0x5678\n popbyte data[g0]\n pushword data[g0]", 0x0378},
    {"pushconst -5\n setword data[g0]\n drop\n pushword data[g0]", -5},
    {"pushconst 32767\n popword data[g0]\n inc data[g0]\n pushword data[g0]", -32768},
    {"dec data[g0]\n pushword data[g0]", 999},
    {"pushconst 32767\n popword data[g0]\n postinc data[g0]\n pushword data[g0]\n sub", -1},
    {"postdec data[g0]\n pushword data[g0]\n sub", 1},
    // Bit operands: modes 0 to 5.
    {"pushbit data[2]", 1},
    {"pushbit data[1]", 0},
    {"pushconst 2\n popword var[0]\n pushbit var[1]", 1},
    {"pushbit frame[9]", 1},  // the saved frame offset 512
    {"pushbit code[17]", 1},  // the segment number 2 in the header
    {"pushbit ref[items, 17]", 1},
    {"pushbit ref[-3, 16]", 1},  // the first byte of export 2's global
    {"pushbit elem[items, 1, 3]", 1},
    {"pushconst 5\n setbit data[9]\n drop\n pushbyte data[1]", 2},
    {"pushconst 5\n setbit data[9]", 5},
    {"pushzero\n popbit data[0]\n pushbyte data[0]", 4},
    // Jumps.
    {"jmp over\n pushone\n retval\n over: pushconst 3", 3},
    {"pushzero\n jz yes\n pushone\n retval\n yes: pushconst 2", 2},
    {"pushone\n jz yes\n pushone\n retval\n yes: pushconst 2", 1},
    {"pushone\n jnz yes\n pushone\n retval\n yes: pushconst 2", 2},
    {"pushconst 7\n jzkeep out\n pushone\n add\n out:", 8},
    {"pushzero\n jzkeep out\n pushone\n add\n out:", 0},
    {"pushconst 7\n jnzkeep out\n pushone\n add\n out:", 7},
    {"pushzero\n jnzkeep out\n pushone\n add\n out:", 1},
    {"pushconst -1\n switch 3=a, 0xFFFF=b, 0xFFFF=c, other\n a: pushconst 1\n retval\n"
     " b: pushconst 2\n retval\n c: pushconst 3\n retval\n other: pushconst 99",
     2},
    {"pushconst 4\n switch 3=a, other\n a: pushone\n retval\n other: pushconst 99", 99},
    {"pushconst 5\n switch other\n other: pushconst 99", 99},
    {"rndbranch 10, 0=a, 10=b\n a: pushone\n retval\n b: pushconst 2", 2},
    {"rndbranch 1, 1=a, 1=b\n a: pushone\n retval\n b: pushconst 2", 1},
    {"pushzero\n seedbranch 1, 100, 50=a, 50=b\n a: pushone\n retval\n b: pushconst 2", 1},
    // A seed of 1 gives (65536 × 31415821 + 1) >> 16 mod 2^16 = 24077: 77 of 100.
    {"pushone\n seedbranch 1, 100, 50=a, 50=b\n a: pushone\n retval\n b: pushconst 2", 2},
    // Calls and returns.
    {"pushconst 7\n pushconst 5\n call 2, f\n retval\n"
     " f: enter 2\n pushword frame[8]\n pushword frame[10]\n sub\n retval",
     -2},
    {"call 0, g\n pushconst 4\n retval\n g: enter 0\n ret", 4},
    {"pushconst 6\n callfar 1, Times10", 60},
    {"pushconst 2\n pushconst 50\n ccall 2, 0", 48},
    {"pushconst 9\n pushconst 2\n pushconst 50\n ccallv 2, 0", 9},
    {"pushconst hello\n ccall 1, 1", 12},
    // Method calls: object modes 3 to 7, missing methods, built-in methods.
    {"pushconst 5\n mcall 1, 1, data[obj]", 45},
    {"pushconst 5\n mcall 1, 1, ref[0, obj]", 45},
    {"pushconst 5\n mcall 1, 1, elem[things, 1, 0]", 55},
    {"pushconst 5\n mcall 1, 1, ind[data[one], things, 1]", 55},
    {"mcall 0, 3, data[obj]", 140},
    {"mcall 0, 4, ref[-3, @Thing]", -3},
    {"mcall 0, 4, elem[things, 1, 0]", 6},
    // A script method's retval pushes its value even after mcallv.
    {"pushconst 9\n pushconst 5\n mcallv 1, 1, data[obj]\n add", 54},
    {"pushconst 5\n mcall 1, 0, data[obj]", 0},
    {"pushconst 9\n pushconst 5\n mcallv 1, 0, data[obj]", 9},
    {"pushconst 2\n pushconst 50\n mcall 2, 2, data[obj]", 14 * 100 + 48},
    {"pushconst 2\n pushconst 50\n mcallv 2, 2, data[obj]\n pushword var[0]", 0},
    // Undefined and reserved opcodes.
    {"byte 0", 0, "fatal error: undefined opcode"},
    {"byte 255", 0, "fatal error: undefined opcode"},
    {"byte 92", 0, "Feature not implemented.\n"},
    {"byte 96", 0, "Feature not implemented.\n"},
};

class OpcodeTableTest : public ScriptTest {};

std::string programOf(const Case& c) {
    std::string text(kProgram);
    // Four is the length of the marker. It may stand only once in the frame, since a second one
    // would stay in the text.
    return text.replace(text.find("BODY"), 4, c.body);
}

// Each case is assembled, loaded, run and unloaded on its own, so a store to the data segment
// can't reach the next one: `dec data[g0]` answers 999 only if g0 is 1000 again.
TEST_F(OpcodeTableTest, EveryOpcodeAndModeRunsAsItsTableSays) {
    // The table is global, so the old one is kept and put back after the loop. The EXPECT checks
    // don't leave the function, so a wrong answer doesn't skip that step.
    const ScriptBuiltinTable saved = globalCFuncs;
    globalCFuncs = {kBuiltins, 2};
    for (const Case& c : kCases) {
        loadAsm(programOf(c));
        // Comes after loading, because it locks the code segment, and before the variables are
        // filled, because it resets the whole Thread.
        start(2, 6);
        // Variable k holds 11 * k. `pushword var[4]` takes a byte offset, so it reads variable 2
        // and answers 22. Variable 0 starts as 0, which removes the first term of mix in a plain
        // ccall.
        for (int k = 0; k < kThreadVarCount; ++k)
            thread.threadVars[k] = static_cast<int16_t>(11 * k);
        const bool finished = run();
        if (c.aborts != nullptr) {
            EXPECT_NE(thread.flags & kThreadAborted, 0) << c.body;
            // The flag alone would not tell an undefined opcode from a reserved one, so the text
            // is compared too.
            EXPECT_EQ(std::string(status->text()).find(c.aborts), 0u) << c.body;
        } else {
            // run() also returns false when the thread waits or is not done after 50 slices. The
            // status text is printed to help tell these from an abort.
            EXPECT_TRUE(finished) << c.body << "\n" << status->text();
            EXPECT_EQ(thread.returnValue, c.answer) << c.body;
            // start() set the stack pointer to 502, so the final retval has to take off whatever
            // the body and its frame pushed.
            EXPECT_EQ(thread.sp, 502) << c.body;
        }
        unload();
    }
    globalCFuncs = saved;
}

// Compares assembled bytes and not source text, so the disassembly may be worded differently from
// the program it came from. Nothing is run, so the fixture isn't needed.
TEST(OpcodeTableRoundTrip, DisassemblyAssemblesToTheSameBytes) {
    for (const Case& c : kCases) {
        const ScriptProgram program = assembleScript(programOf(c));
        const std::string text = disassembleScript(program);
        const ScriptProgram again = assembleScript(text, "disassembly");
        // ASSERT, because the loop below indexes `again` by the size of `program`.
        ASSERT_EQ(again.size(), program.size()) << c.body;
        for (size_t s = 0; s < program.size(); ++s) {
            EXPECT_EQ(again[s].id, program[s].id) << c.body;
            EXPECT_EQ(again[s].bytes, program[s].bytes) << c.body << "\n" << text;
        }
        // Segments read as code, classes or words; bytes only where opcodes are undefined.
        EXPECT_EQ(text.find("    byte ") == std::string::npos, c.aborts == nullptr) << text;
    }
}

}  // namespace
