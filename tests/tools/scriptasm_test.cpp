// The script assembler and disassembler: the bytes a source gives, the
// errors it reports, and disassembly that assembles to the same bytes.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/demo/demo_world.h"
#include "tests/support/process/tempdir.h"
#include "tools/lib/scripts/scriptasm.h"
#include "tools/lib/scripts/scriptdis.h"
#include "tools/lib/toolheap.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The message of the error that stops the assembler, or an empty string when the source assembles;
// an exception of another type goes on to the test.
std::string asmError(const std::string& source) {
    try {
        assembleScript(source, "test");
    } catch (const ScriptToolError& error) {
        return error.what();
    }
    return "";
}

// Compares bytes, not text, since the disassembler may choose names of its own. The size is
// asserted first because the loop indexes both programs by the same number.
void expectRoundTrip(const ScriptProgram& program) {
    const std::string text = disassembleScript(program);
    const ScriptProgram again = assembleScript(text, "disassembly");
    ASSERT_EQ(again.size(), program.size()) << text;
    for (size_t s = 0; s < program.size(); ++s) {
        EXPECT_EQ(again[s].id, program[s].id) << s;
        EXPECT_EQ(again[s].bytes, program[s].bytes) << s << "\n" << text;
    }
}

}  // namespace

// A segment's number is its place in the program: data 0, exports 1, then MAIN, Door and things as
// 2, 3 and 4. The last two are given no identifier and get S003 and S004 from their numbers.
TEST(ScriptAsmTest, LaysOutSegmentsStringsExportsAndMethodTables) {
    const ScriptProgram program = assembleScript(R"(
export start             ; entry 1
export Door              ; entry 2
data
count:  word -2
        byte 7
code main "MAIN"
    string hi "hi"
    string empty ""
start:
    enter 0
    pushconst hi
    pushconst empty
    jmp start
class Door
    method 1 start
    method 3 builtin 7
array things 6
    ref -3, @Door
    word count
)");
    // Words are low byte first. Entry n of the export table is a segment and an offset at byte 4n
    // - 2: start is 2, 6 and Door 3, 0. In MAIN the code follows a 6-byte header, and its 12 bytes
    // end at 18, where the strings begin with a word for each, counted from there: 4 for "hi", 7
    // for the empty one. Door has 4 bytes for each method from 0 to 3, all 0xFF where none is
    // given; the builtin has 0xFFFF before its number. In things, @Door becomes its entry number,
    // 2, and count its offset in the data, 0.
    const ScriptProgram expected = {
        {kDataSegmentId, {0xFE, 0xFF, 7}},
        {kExportTableId, {0, 0, 2, 0, 6, 0, 3, 0, 0, 0}},
        {MAKE_ID('M', 'A', 'I', 'N'),
         {0,  0, 2, 0, 18,  0,                       // header: strings at 18 of segment 2
          35, 0, 0, 6, 0,   0,   6, 1, 0, 38, 6, 0,  // enter 0, pushconst 0 and 1, jmp 6
          4,  0, 7, 0, 'h', 'i', 0, 0}},
        {MAKE_ID('S', '0', '0', '3'),
         {0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 6, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 7, 0}},
        {MAKE_ID('S', '0', '0', '4'), {6, 0, 0xFD, 0xFF, 2, 0, 0, 0}},
    };
    ASSERT_EQ(program.size(), expected.size());
    for (size_t s = 0; s < program.size(); ++s) {
        EXPECT_EQ(program[s].id, expected[s].id) << s;
        EXPECT_EQ(program[s].bytes, expected[s].bytes) << s;
    }
    expectRoundTrip(program);
}

// Each source breaks one rule, and the message must begin with the text given. A constant or a
// space count can use only names defined above it, while a label may come later, as x does in the
// switch case.
TEST(ScriptAsmTest, ReportsWhatIsWrongAndWhere) {
    const struct {
        const char* source;
        const char* error;
    } cases[] = {
        {"bogus", "test:1: unknown statement \"bogus\""},
        {"word 1", "test:1: a data item needs a segment"},
        {"code c\n jmp nowhere", "test:2: unknown name \"nowhere\""},
        {"code a\nx: enter 0\ncode b\n jmp x", "test:4: x lies in another segment"},
        {"code c\n jmp 0x8000", "test:2: code offsets run from 0 to 32767"},
        {"code c\n pushconst 65536", "test:2: 65536 does not fit a word"},
        {"code c\n call 256, 0", "test:2: 256 does not fit a byte"},
        {"data\nx: word 0\nx: word 1", "test:3: x is defined twice"},
        {"data\n space n\nn: word 0", "test:2: unknown name \"n\""},
        {"const a = b\nconst b = 1", "test:1: unknown name \"b\""},
        {"data\ndata", "test:2: the data segment is started twice"},
        {"data\n enter 0", "test:2: an instruction belongs in a code segment"},
        {"data\n string s \"x\"", "test:2: a string belongs in a code segment"},
        {"code c\n pushbit this[0]", "test:2: this operand cannot take mode \"this\""},
        {"code c\n mcall 0, 0, var[0]", "test:2: this operand cannot take mode \"var\""},
        {"code c\n pushword mode[0]", "test:2: unknown addressing mode \"mode\""},
        {"code c\n pushword data[0", "test:2: expected \"]\""},
        {"class k\n method 1 none\n method 1 none", "test:3: method 1 is given twice"},
        {"class k\n word 0", "test:2: a class holds only methods"},
        {"data\n word @nothing", "test:2: nothing is not exported"},
        {"code c\n switch 1=x\nx:", "test:2: a switch ends with its default target"},
        {"data\n text \"open", "test:2: a quote is not closed"},
        {"data\n text \"\\q\"", "test:2: bad escape"},
        {"code c \"TOOLONG\"", "test:1: \"TOOLONG\" is not a four-character identifier"},
        {"data\n word - - - - - - - - - 1", "test:2: more than 8 signs before a value"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(asmError(c.source).find(c.error), 0u)
            << c.source << " gave " << asmError(c.source);
}

TEST(ScriptAsmTest, SumsAndSegmentsStopAtTheirLimitsOnTheLineThatPassesThem) {
    // Each constant doubles the one before, the second one turning its sign
    // each time: the 32nd doubling of about 2^32 passes 2^63.
    std::string doubling = "const c0 = 0xfffffff0\n";
    std::string turning = doubling;
    for (int i = 1; i <= 32; ++i) {
        const std::string before = "c" + std::to_string(i - 1);
        doubling += "const c" + std::to_string(i) + " = " + before + " + " + before + "\n";
        turning += "const c" + std::to_string(i) + " = 0 - " + before + " - " + before + "\n";
    }
    EXPECT_EQ(asmError(doubling), "test:33: the value passes 64 bits");
    EXPECT_EQ(asmError(turning), "test:33: the value passes 64 bits");
    // 256 runs of 65535 bytes fit a resource; the next one does not.
    std::string spaces = "data\n";
    for (int i = 0; i < 257; ++i)
        spaces += " space 65535\n";
    EXPECT_EQ(asmError(spaces), "test:258: the segment passes 16 MB");
    // A few signs are read as written.
    EXPECT_EQ(assembleScript("data\n word - - 5, - - - 5")[0].bytes, (Bytes{5, 0, 0xFB, 0xFF}));
}

// The folder must be told from a file, and the endless /dev/zero must be given up at the limit for
// the test to end.
TEST(ScriptAsmTest, ASourceThatIsNoTextFileIsReported) {
    for (const auto& [path, error] :
         {std::pair{".", ".: the script source is a folder"},
          std::pair{"/dev/zero", "/dev/zero: the script source is larger than 16777216 bytes"}}) {
        try {
            assembleScriptFile(path);
            ADD_FAILURE() << path;
        } catch (const ScriptToolError& e) {
            EXPECT_STREQ(e.what(), error);
        }
    }
}

// The program's segments carry no source names, so the disassembler makes them from numbers: seg2
// is segment 2, and L3_6 is offset 6 of segment 3, the first byte after the code header.
TEST(ScriptDisTest, TheDemoProgramReadsAsItsClassAndCode) {
    ScopedTempDir dir;
    copyDemoWorld(std::filesystem::current_path());
    ToolHeap heap{1u << 20};
    const ScriptProgram program = readScriptGroup("SCRIPTS.HRS");
    const std::string text = disassembleScript(program);
    EXPECT_NE(text.find("class seg2\n    method 21 L3_6\n"), std::string::npos) << text;
    EXPECT_NE(text.find("    method 238 builtin 94\n"), std::string::npos) << text;
    EXPECT_NE(text.find("    method 144 builtin 21\n"), std::string::npos) << text;
    EXPECT_NE(text.find("L3_6:\n    enter 0\n    inc data[0]\n"), std::string::npos) << text;
    expectRoundTrip(program);
}

// The export points at offset 7, inside the enter that starts at 6. The strings of C000 would
// begin at 12, its very end, and yet its pushconst asks for number 0x1234. The last identifier
// holds a quote and a byte 1, which its text form has to carry through.
TEST(ScriptDisTest, WhatTheAssemblerWouldNotWriteStillComesBackByteForByte) {
    const ScriptProgram program = {
        {kDataSegmentId, {1, 2, 3}},
        // An export into the middle of an instruction.
        {kExportTableId, {0, 0, 2, 0, 7, 0}},
        // Code under an identifier of its own, with no strings.
        {MAKE_ID('C', '0', '0', '0'), {0, 0, 2, 0, 12, 0, 35, 0, 0, 6, 0x34, 0x12}},
        // A header whose unread bytes are not 0: words.
        {defaultSegmentId(3), {1, 0, 3, 0, 6, 0}},
        // An operand the interpreter refuses: bytes.
        {defaultSegmentId(4), {0, 0, 4, 0, 8, 0, 13, 7}},
        {MAKE_ID('O', '"', 'D', '\x01'), {9}},
    };
    expectRoundTrip(program);
}

// The first group has its two segments in the wrong order; the second has an export table of 3
// bytes, which ends partway through entry 1.
TEST(ScriptDisTest, AGroupMustStartWithTheDataSegmentAndWholeExports) {
    const ScriptProgram cases[] = {
        {{kExportTableId, {0, 0}}, {kDataSegmentId, {}}},
        {{kDataSegmentId, {}}, {kExportTableId, {0, 0, 2}}},
    };
    for (const ScriptProgram& program : cases)
        EXPECT_THROW(disassembleScript(program), ScriptToolError);
}
