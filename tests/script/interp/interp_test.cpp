// What the opcode table does not show: fatal and aborting faults, and the
// random branches. Programs are written in assembly (docs/scripts.md).
#include <gtest/gtest.h>

#include <string>

#include "core/errors/errors.h"
#include "core/random.h"
#include "script/builtins.h"
#include "tests/script/scriptfixture.h"

namespace {

class InterpTest : public ScriptTest {
public:
    // Loads a function at offset 6 of segment 2 with this body and starts it.
    void startBody(const std::string& body) {
        // The enter instruction takes three bytes, so the body begins at offset 9. The two data
        // words make four bytes of globals, a size that the global end case below counts on.
        loadAsm("data\n word 0, 0\ncode main\n enter 0\n" + body + "\n");
        start(2, 6);
    }
};

TEST_F(InterpTest, BuiltinNumbersOutsideTheirTablesAreFatal) {
    // Valid numbers run from 0 to numEntries - 1, so this is the first one past the table.
    startBody("ccall 0, " + std::to_string(globalCFuncs.numEntries) + "\n retval");
    EXPECT_THROW(run(), EngineError);
    EXPECT_NE(engineMessage().find("Invalid function number"), std::string::npos);
}

// Both groups stop the thread without an exception. Their texts differ, and each must stand at the
// very start of the status, which is why find has to answer 0.
TEST_F(InterpTest, UndefinedAndReservedOpcodesAbortTheThread) {
    const int undefined[] = {0,  1,  7,  9,  10, 11, 12, 16, 17, 21, 22,  23,
                             27, 28, 44, 58, 59, 66, 71, 80, 91, 98, 200, 255};
    for (int code : undefined) {
        startBody("byte " + std::to_string(code));
        EXPECT_FALSE(run());
        EXPECT_NE(thread.flags & kThreadAborted, 0) << code;
        EXPECT_EQ(std::string(status->text()).find("fatal error: undefined opcode"), 0u) << code;
        unload();
    }
    for (int code = 92; code <= 96; ++code) {
        startBody("byte " + std::to_string(code));
        EXPECT_FALSE(run());
        EXPECT_EQ(std::string(status->text()).find("Feature not implemented.\n"), 0u) << code;
        unload();
    }
}

// Each case sets one of status and fatal and leaves the other null; the loop picks its checks by
// fatal.
struct Broken {
    const char* name;
    const char* body;
    const char* status;  // the thread aborts with this text
    const char* fatal;   // or the game ends with this one
};

TEST_F(InterpTest, BadProgramsAbortOrFailWithoutTouchingOtherMemory) {
    // Some cases hang on a number. The walk case has one pair of weight 0, which cannot cover a
    // roll of 0 to 9, so the walk runs out of pairs. The global end case reads a word at byte 3 of
    // four bytes of globals, so its second byte lies outside.
    const Broken cases[] = {
        {"overflow", "again: pushone\n jmp again", "Script stack overflow", nullptr},
        {"underflow", "again: drop\n jmp again", "Script stack underflow", nullptr},
        {"division", "pushone\n pushzero\n div", "Script division by zero", nullptr},
        {"code end", "byte 6, 1", "Script code ran past its segment",
         nullptr},  // pushconst cut short
        {"frame", "pushword frame[0x1000]", "Script stack address out of bounds", nullptr},
        {"walk", "rndbranch 10, 0=out\n out:", "Script branch walked past its last pair", nullptr},
        {"byte mode", "byte 15, 8", nullptr, "byteAddress: Invalid addressing mode: 8.\n"},
        {"bit mode 6", "byte 13, 6", nullptr, "bitAddress: Invalid addressing mode: 6.\n"},
        {"bit mode 7", "byte 13, 7", nullptr,
         "Addressing relative to 'this' not supported just yet.\n"},
        {"object mode", "byte 33, 0, 0, 2", nullptr,
         "objectAddress: Invalid addressing mode: 2.\n"},
        {"global end", "pushword data[3]", nullptr, "Script reference out of bounds\n"},
        {"segment", "pushword ref[9, 0]", nullptr, "Invalid script segment number: 9\n"},
        {"builtin segment", "pushword ref[-5, 0]", nullptr,
         "Invalid builtin object segment number: -5\n"},
    };
    for (const Broken& c : cases) {
        startBody(c.body);
        if (c.fatal != nullptr) {
            EXPECT_THROW(run(), EngineError) << c.name;
            // A fatal text may stand anywhere in the engine's message, while an abort text must
            // begin the status.
            EXPECT_NE(engineMessage().find(c.fatal), std::string::npos) << c.name;
        } else {
            EXPECT_FALSE(run()) << c.name;
            EXPECT_NE(thread.flags & kThreadAborted, 0) << c.name;
            EXPECT_EQ(std::string(status->text()).find(c.status), 0u) << c.name;
        }
        unload();
    }
}

// A weighted branch over two halves of 50: answers 1 or 2 for the half taken.
constexpr const char* kHalves =
    " 50=first, 50=second\n"
    " first: pushone\n retval\n"
    " second: pushconst 2\n retval";

TEST_F(InterpTest, RandomBranchesWalkTheWeights) {
    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
        // The generator is seeded twice with the same value: the first draw gives the expected
        // half, and the second seeding lets the script draw that same number.
        qzv2::srand(seed);
        const int expected = qzv2::rand() % 100 < 50 ? 1 : 2;
        qzv2::srand(seed);
        startBody(std::string("rndbranch 100,") + kHalves);
        ASSERT_TRUE(run()) << status->text();
        EXPECT_EQ(thread.returnValue, expected) << seed;
        unload();
    }
    // A seeded branch of modulus 1 depends on the seed alone.
    for (int16_t v : {0, 3, 1234}) {
        // The shift leaves v * 31415821 modulo 65536. For v = 3 that is 6695, whose remainder by
        // 100 is 95, so the second half is taken and the answer is 2.
        const uint32_t y = ((static_cast<uint32_t>(v) << 16) * 31415821u + 1u) >> 16;
        const int expected = y % 100 < 50 ? 1 : 2;
        // Two generator seeds must give one answer, which shows that the branch takes nothing from
        // the generator's state.
        for (uint32_t seed : {5u, 6u}) {
            qzv2::srand(seed);
            startBody("pushconst " + std::to_string(v) + "\n seedbranch 1, 100," + kHalves);
            ASSERT_TRUE(run()) << status->text();
            EXPECT_EQ(thread.returnValue, expected) << v;
            unload();
        }
    }
}

}  // namespace
