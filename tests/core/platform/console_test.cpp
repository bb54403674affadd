#include "core/platform/console.h"

#include <gtest/gtest.h>

#include "core/platform/keyboard.h"
#include "core/platform/machine.h"
#include "tests/support/screen/fake_host.h"

namespace {

class ConsoleTest : public ::testing::Test {
protected:
    ConsoleTest() { initMachine(); }
    FakeHost host;
};

// Nothing can answer once the input has closed, when it is a script, or when
// the run is to stop.
TEST_F(ConsoleTest, ClosedOrScriptedInputOrAStopGivesMinusOneAtOnce) {
    const struct {
        bool closed, scripted, stop;
    } cases[] = {{true, false, false}, {false, true, false}, {false, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.closed << c.scripted << c.stop);
        host.closed = c.closed;
        host.scripted = c.scripted;
        host.stop = c.stop;
        host.endPassCount = 0;
        host.onEndPass = [this] { host.closed = true; };  // so that a fault cannot hang
        EXPECT_EQ(console().readKey(), -1);
        EXPECT_EQ(host.endPassCount, 0);
    }
}

TEST_F(ConsoleTest, WaitingKeyComesBeforeTheEndOfInput) {
    host.pushKey(0x1C0D);
    host.closed = true;
    EXPECT_EQ(console().readKey(), 13);
    EXPECT_EQ(console().readKey(), -1);
}

// A script's keys are the game's: none is taken as the answer to a question
// the script cannot see.
TEST_F(ConsoleTest, AScriptsKeysAreLeftForTheGame) {
    host.scripted = true;
    host.pushKey(0x1372);                             // r, Retry's key
    host.onEndPass = [this] { host.closed = true; };  // so that a fault cannot hang
    EXPECT_EQ(console().readKey(), -1);
    EXPECT_EQ(host.endPassCount, 0);
    uint16_t word = 0;
    ASSERT_TRUE(BiosKeyWaiting());
    ASSERT_TRUE(BiosTakeKey(word));
    EXPECT_EQ(word, 0x1372);
}

TEST_F(ConsoleTest, WaitsPassByPassForAKey) {
    host.onEndPass = [this] {
        if (host.endPassCount == 3) {
            host.pushKey(0x3B00);  // F1: no character
        } else if (host.endPassCount == 5) {
            host.pushKey(0x2D78);
        }
    };
    EXPECT_EQ(console().readKey(), 0);
    EXPECT_EQ(host.endPassCount, 3);
    EXPECT_EQ(console().readKey(), 'x');
    EXPECT_EQ(host.endPassCount, 5);
    EXPECT_EQ(host.busyPassCount, 0);
}

class RecordingConsole : public Console {
public:
    void write(std::string_view text) override { written += text; }
    int readKey() override { return 'k'; }
    std::string written;
};

TEST(ConsoleReplacementTest, ReplacementTakesOverUntilRemoved) {
    RecordingConsole recording;
    setConsole(&recording);
    console().write("hello");
    EXPECT_EQ(console().readKey(), 'k');
    setConsole(nullptr);
    EXPECT_EQ(recording.written, "hello");
    EXPECT_NE(&console(), &recording);
}

}  // namespace
