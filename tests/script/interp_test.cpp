/*
 * Runs small script programs, assembled byte by byte, through the interpreter and checks the
 * returned word, the globals, the stack pointer or the error text. Simple bodies go through
 * runBody; programs that need their own data, exports or several segments are passed to load, then
 * start sets the entry point and run executes them. Code goes into segment 2 from offset 6, and
 * further segments follow from 3. Forward jumps are written as holes and patched once the target's
 * offset is known. Tests that load several programs in a loop by hand unload each before the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/errors.h"
#include "core/random.h"
#include "script/builtins.h"
#include "tests/script/scriptfixture.h"

namespace {

// Adds nothing to the fixture; it gives these tests their suite name.
class InterpTest : public ScriptTest {};

// The unary test shares this struct, leaves b at 0 and does not push it.
struct Arith {
    uint8_t opcode;
    int16_t a, b, expected;
};

TEST_F(InterpTest, ArithmeticAndComparisonsOnSignedWords) {
    // Results are cut to 16 signed bits: 300 * 300 is 90000, less 65536 gives 24464, and -32768 /
    // -1 wraps back to -32768. Division truncates toward zero, so -7 / 2 is -3 with remainder -1.
    // A shift by 16 pushes the bit out, but a shift by 33 acts as a shift by 1 and gives 2.
    const Arith cases[] = {
        {op::ADD, 32767, 1, -32768}, {op::SUB, 3, 5, -2},
        {op::MUL, 300, 300, 24464},  {op::DIV, -32768, -1, -32768},
        {op::DIV, -7, 2, -3},        {op::MOD, -7, 2, -1},
        {op::SHR, -2, 1, -1},        {op::SHL, 1, 16, 0},
        {op::SHL, 1, 33, 2},         {op::AND, 6, 3, 2},
        {op::OR, 6, 3, 7},           {op::XOR, 6, 3, 5},
        {op::EQ, -1, -1, 1},         {op::NE, -1, -1, 0},
        {op::GT, -1, 0, 0},          {op::LT, -1, 0, 1},
        {op::GE, 2, 2, 1},           {op::LE, 3, 2, 0},
        {op::LAND, 2, 0, 0},         {op::LOR, 0, -3, 1},
        {op::LXOR, 4, 5, 0},         {op::LXOR, 0, 5, 1},
    };
    for (const Arith& c : cases) {
        Vasm body = ScriptTest::fn();
        // The left operand is pushed first and the right one ends on top, so SUB with 3 and 5
        // gives -2.
        body.push(c.a).push(c.b).b(c.opcode).b(op::RETVAL);
        // The cast prints the opcode as a number; a uint8_t would be streamed as a character.
        EXPECT_EQ(runBody(body), c.expected) << int(c.opcode) << ": " << c.a << ", " << c.b;
    }
}

TEST_F(InterpTest, UnaryOperators) {
    // Negating -32768 gives 32768, which does not fit and wraps to itself. NOT is logical and
    // answers 0 or 1, while COMPL flips the bits, turning 0 into -1.
    const Arith cases[] = {{op::NEG, -32768, 0, -32768},
                           {op::NEG, 5, 0, -5},
                           {op::NOT, 0, 0, 1},
                           {op::NOT, 9, 0, 0},
                           {op::COMPL, 0, 0, -1}};
    for (const Arith& c : cases) {
        Vasm body = ScriptTest::fn();
        body.push(c.a).b(c.opcode).b(op::RETVAL);
        EXPECT_EQ(runBody(body), c.expected) << int(c.opcode);
    }
}

// SWITCH over n cases of (value, target), then the default.
int16_t switchOn(InterpTest& test, int16_t value, std::initializer_list<uint16_t> caseValues) {
    // The operand is a count, then that many pairs of value and target, then the default target.
    // The targets are not known yet, so each is left as a hole.
    Vasm body = ScriptTest::fn();
    body.push(value).b(op::SWITCH).w(static_cast<uint16_t>(caseValues.size()));
    std::vector<size_t> holes;
    for (uint16_t v : caseValues) {
        body.w(v);
        holes.push_back(body.hole());
    }
    size_t fallback = body.hole();
    // Case i returns i + 1 and the default returns 99, so the answer tells which target was taken.
    for (size_t i = 0; i < holes.size(); ++i) {
        body.patch(holes[i], body.here());
        body.push(static_cast<int16_t>(i + 1)).b(op::RETVAL);
    }
    body.patch(fallback, body.here());
    body.push(99).b(op::RETVAL);
    return test.runBody(body);
}

// An empty list goes straight to the default. The value -1 matches 0xFFFF, as the same 16 bits,
// and the duplicate after it is not reached: the answer is 2, not 3.
TEST_F(InterpTest, SwitchTakesTheFirstMatchingCaseElseTheDefault) {
    EXPECT_EQ(switchOn(*this, 5, {}), 99);
    EXPECT_EQ(switchOn(*this, -1, {3, 0xFFFF, 0xFFFF}), 2);
    EXPECT_EQ(switchOn(*this, 4, {3, 0xFFFF}), 99);
}

TEST_F(InterpTest, KeepJumpsLeaveTheTestedWord) {
    for (uint8_t jump : {op::JZKEEP, op::JNZKEEP}) {
        for (int16_t value : {0, 7}) {
            Vasm body = ScriptTest::fn();
            // The jump and the fall through each end in a RETVAL of their own, so on both paths
            // the tested word must still be on the stack to be returned.
            body.push(value).b(jump);
            size_t target = body.hole();
            body.b(op::RETVAL);
            body.patch(target, body.here());
            body.b(op::RETVAL);
            EXPECT_EQ(runBody(body), value);
        }
    }
}

TEST_F(InterpTest, CallsPassArgumentsAndReturnValuesAcrossSegments) {
    // Segment 2: main calls near f(5, 7) and far g(f's result) in segment 3.
    Vasm main;
    // Arguments are pushed last to first: 5 goes on top and becomes the first one. The byte after
    // CALL is the number of arguments.
    main.b(op::ENTER).w(0).push(7).push(5).b(op::CALL).b(2);
    size_t f = main.hole();
    // The result of f is still on the stack and serves as the one argument of g, at offset 6 of
    // segment 3. With f(5, 7) = -2, g answers -20.
    main.b(op::CALLFAR).b(1).w(3).w(6).b(op::RETVAL);
    main.patch(f, main.here());
    // f: arg0 - arg1 with a local in between.
    main.b(op::ENTER).w(2).b(op::PUSHWORD).b(1).w(8).b(op::PUSHWORD).b(1).w(10);
    // In the frame the first argument lies at 8, the second at 10 and the local word at -2. The
    // difference passes through the local to show that it does not overlap the arguments.
    main.b(op::SUB).b(op::POPWORD).b(1).w(static_cast<uint16_t>(-2));
    main.b(op::PUSHWORD).b(1).w(static_cast<uint16_t>(-2)).b(op::RETVAL);
    Vasm g;
    g.b(op::ENTER).w(0).b(op::PUSHWORD).b(1).w(8).push(10).b(op::MUL).b(op::RETVAL);
    load(words({0, 0}), words({0}), {main.bytes, g.bytes});
    start(2, 6);
    ASSERT_TRUE(run()) << status->text();
    EXPECT_EQ(thread.returnValue, -20);
    // The method call test ends at the same 502, so the final stack pointer does not depend on
    // which calls were made.
    EXPECT_EQ(thread.sp, 502);
    EXPECT_NE(thread.flags & kThreadFinished, 0);
}

TEST_F(InterpTest, AddressModesReachGlobalsArraysAndExports) {
    // Segment 2 is an array of 4-byte elements; export 1 refers through
    // export 2 to byte 4 of the data segment.
    Vasm body = ScriptTest::fn();
    // The array is loaded after the code and so is segment 3. Its first word, 4, is the element
    // size; element 1 is the pair 30, 40, and byte 2 of it is the word 40.
    body.b(op::PUSHWORD).b(5).w(3).w(1).w(2);                     // element 1, field 2: 40
    body.b(op::PUSHWORD).b(4).w(static_cast<uint16_t>(-3)).w(1);  // globals + 4: 1000
    body.b(op::ADD).b(op::POPWORD).b(3).w(0);                     // globals + 0 = 1040
    body.b(op::INC).b(3).w(0).b(op::POSTDEC).b(3).w(0);           // pushes 1041, stores 1040
    body.b(op::SETBIT).b(3).w(10).b(op::DROP);                    // bit 10: byte 1, mask 4
    body.b(op::PUSHBYTE).b(3).w(1).b(op::RETVAL);  // 1040 >> 8 = 4, bit 2 set already
    std::vector<uint8_t> array = words({4, 10, 20, 30, 40});
    // After an unused first word, the exports are pairs of segment and offset. Export 1 is (-3,
    // 2), which leads on to export 2, and that is (0, 4), the word 1000 in the data segment.
    load(words({0, 0, 1000, 0}), words({0, -3, 2, 0, 4}), {body.bytes, array});
    start(2, 6);
    ASSERT_TRUE(run()) << status->text();
    EXPECT_EQ(thread.returnValue, 4 | 4);
    uint8_t* globals = dataSpan().data;
    // The word is put together low byte first. 1040 is 0x410, so bit 10 was set before SETBIT and
    // the value stays the same.
    EXPECT_EQ(globals[0] | globals[1] << 8, 1040 | 0x400);
}

// Depends on threadVars[0] holding the receiver's index during the call; args[0] is the argument
// pushed last.
int16_t testBuiltin(int16_t* args) {
    return static_cast<int16_t>(currentThread->threadVars[0] * 100 + args[0] - args[1]);
}
const ScriptBuiltin kBuiltins[] = {testBuiltin};

TEST_F(InterpTest, MethodCallsFindScriptMethodsBuiltinsAndMissingMethods) {
    // A script object at globals + 8 of class 1; the method table is
    // segment 3: method 0 missing, 1 a script method, 2 built-in 0.
    Vasm code;
    // The three pushed results are 0, 12 and 848, and the two ADDs fold them into 860. An argument
    // left behind by the missing MCALLV would get into the sum: a stray 3 would make it 863.
    code.b(op::ENTER).w(0);
    code.push(3).b(op::MCALL).b(1).b(0).b(3).w(8);           // missing: pushes 0
    code.push(3).b(op::MCALLV).b(1).b(0).b(3).w(8);          // missing: nothing
    code.push(4).b(op::MCALL).b(1).b(1).b(3).w(8);           // this.index + arg = 12
    code.push(2).push(50).b(op::MCALL).b(2).b(2).b(3).w(8);  // 8*100 + 50 - 2
    code.b(op::ADD).b(op::ADD).b(op::RETVAL);
    uint16_t method = code.here();
    // A method's frame has the receiver's segment at 8 and its index at 10, so the first argument
    // moves up to 12.
    code.b(op::ENTER).w(0).b(op::PUSHWORD).b(1).w(10).b(op::PUSHWORD).b(1).w(12);
    code.b(op::ADD).b(op::RETVAL);
    std::vector<uint8_t> data(16);
    // The receiver is the reference (-3, 1), export 1, which points to the method table at the
    // start of segment 3.
    data[8] = 0xFD, data[9] = 0xFF, data[10] = 1;
    load(data, words({0, 3, 0}), {code.bytes, words({-1, 0xFFFF, 2, method, -1, 0})});
    ScriptBuiltinTable saved = globalCFuncs;
    globalCFuncs = {kBuiltins, 1};
    start(2, 6);
    // An arbitrary mark: the built-in call puts the receiver's index, 8, in this variable, and the
    // old value must be back afterwards.
    thread.threadVars[0] = 77;
    bool finished = run();
    // Put back before the assertion, since a failed ASSERT leaves the test at once and later tests
    // would find the one-entry table.
    globalCFuncs = saved;
    ASSERT_TRUE(finished) << status->text();
    EXPECT_EQ(thread.returnValue, 0 + 12 + 848);
    EXPECT_EQ(thread.threadVars[0], 77);
    EXPECT_EQ(thread.sp, 502);
}

TEST_F(InterpTest, BuiltinNumbersOutsideTheirTablesAreFatal) {
    Vasm call;
    call.b(op::ENTER).w(0).b(op::CCALL).b(0).w(globalCFuncs.numEntries).b(op::RETVAL);
    load(words({0}), words({0}), {call.bytes});
    start(2, 6);
    EXPECT_THROW(run(), EngineError);
    EXPECT_NE(engineMessage().find("Invalid function number"), std::string::npos);
}

TEST_F(InterpTest, UndefinedAndReservedOpcodesAbortTheThread) {
    const uint8_t undefined[] = {0,  1,  7,  9,  10, 11, 12, 16, 17, 21, 22,  23,
                                 27, 28, 44, 58, 59, 66, 71, 80, 91, 98, 200, 255};
    for (uint8_t code : undefined) {
        Vasm program;
        program.b(op::ENTER).w(0).b(code);
        load(words({0}), words({0}), {program.bytes});
        start(2, 6);
        EXPECT_FALSE(run());
        EXPECT_NE(thread.flags & kThreadAborted, 0) << int(code);
        EXPECT_EQ(std::string(status->text()).find("fatal error: undefined opcode"), 0u)
            << int(code);
        unload();
    }
    Vasm program;
    program.b(op::ENTER).w(0).b(92);
    load(words({0}), words({0}), {program.bytes});
    start(2, 6);
    EXPECT_FALSE(run());
    EXPECT_EQ(std::string(status->text()).find("Feature not implemented.\n"), 0u);
}

struct Broken {
    const char* name;
    std::vector<uint8_t> body;
    const char* status;  // the thread aborts with this text
    const char* fatal;   // or the game ends with this one
};

TEST_F(InterpTest, BadProgramsAbortOrFailWithoutTouchingOtherMemory) {
    // Operands are little-endian words: 9, 0 jumps to offset 9, the first byte after ENTER, and
    // 0xFB, 0xFF is segment -5. The walk case reads as one pair, modulus 10, weight 0 and target
    // 9.
    const Broken cases[] = {
        {"overflow", {op::PUSHONE, op::JMP, 9, 0}, "Script stack overflow", nullptr},
        {"underflow", {op::DROP, op::JMP, 9, 0}, "Script stack underflow", nullptr},
        {"division", {op::PUSHONE, op::PUSHZERO, op::DIV}, "Script division by zero", nullptr},
        {"code end", {op::PUSHCONST, 1}, "Script code ran past its segment", nullptr},
        {"frame", {op::PUSHWORD, 1, 0x00, 0x10}, "Script stack address out of bounds", nullptr},
        {"walk",
         {op::RNDBRANCH, 1, 0, 10, 0, 0, 0, 9, 0},
         "Script branch walked past its last pair",
         nullptr},
        {"byte mode", {op::PUSHWORD, 8}, nullptr, "byteAddress: Invalid addressing mode: 8.\n"},
        {"bit mode 6", {op::PUSHBIT, 6}, nullptr, "bitAddress: Invalid addressing mode: 6.\n"},
        {"bit mode 7",
         {op::PUSHBIT, 7},
         nullptr,
         "Addressing relative to 'this' not supported just yet.\n"},
        {"object mode",
         {op::MCALL, 0, 0, 2},
         nullptr,
         "objectAddress: Invalid addressing mode: 2.\n"},
        {"global end", {op::PUSHWORD, 3, 3, 0}, nullptr, "Script reference out of bounds\n"},
        {"segment", {op::PUSHWORD, 4, 9, 0, 0, 0}, nullptr, "Invalid script segment number: 9\n"},
        {"builtin segment",
         {op::PUSHWORD, 4, 0xFB, 0xFF, 0, 0},
         nullptr,
         "Invalid builtin object segment number: -5\n"},
    };
    for (const Broken& c : cases) {
        Vasm program;
        program.b(op::ENTER).w(0).append(c.body);
        load(words({0, 0}), words({0}), {program.bytes});
        start(2, 6);
        if (c.fatal != nullptr) {
            EXPECT_THROW(run(), EngineError) << c.name;
            EXPECT_NE(engineMessage().find(c.fatal), std::string::npos) << c.name;
        } else {
            EXPECT_FALSE(run()) << c.name;
            EXPECT_NE(thread.flags & kThreadAborted, 0) << c.name;
            EXPECT_EQ(std::string(status->text()).find(c.status), 0u) << c.name;
        }
        unload();
    }
}

// A weighted branch over two halves of 50: returns 1 or 2 for the half taken.
Vasm weighted(Vasm body) {
    // The caller has already written the opcode and the pair count of 2. This adds the modulus 100
    // and both pairs, then the two bodies their targets are patched to.
    size_t first = 0;
    body.w(100).w(50);
    first = body.hole();
    body.w(50);
    size_t second = body.hole();
    body.patch(first, body.here());
    body.push(1).b(op::RETVAL);
    body.patch(second, body.here());
    body.push(2).b(op::RETVAL);
    return body;
}

TEST_F(InterpTest, RandomBranchesWalkTheWeights) {
    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
        qzv2::srand(seed);
        int expected = qzv2::rand() % 100 < 50 ? 1 : 2;
        qzv2::srand(seed);
        Vasm body = ScriptTest::fn();
        body.b(op::RNDBRANCH).w(2);
        EXPECT_EQ(runBody(weighted(body)), expected) << seed;
    }
    // A seeded branch of modulus 1 depends on the seed alone.
    for (int16_t v : {0, 3, 1234}) {
        // For v = 1234 this is 23210, whose remainder by 100 is 10, so the first half is taken.
        uint32_t y = ((static_cast<uint32_t>(v) << 16) * 31415821u + 1u) >> 16;
        int expected = y % 100 < 50 ? 1 : 2;
        for (uint32_t seed : {5u, 6u}) {
            qzv2::srand(seed);
            Vasm body = ScriptTest::fn();
            body.push(v).b(op::SEEDBRANCH).w(1).w(2);
            EXPECT_EQ(runBody(weighted(body)), expected) << v;
        }
    }
}

}  // namespace
