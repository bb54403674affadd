// Ctrl-C, Ctrl-Break and closing the window, from the host and from the
// terminal, and the DOS state around them.
#include <gtest/gtest.h>

#include <atomic>
#include <csignal>

#include "core/platform/dos.h"
#include "core/platform/keyboard.h"
#include "core/platform/machine.h"
#include "tests/support/screen/fake_host.h"

namespace {

// Atomic because onCtrlC and onCtrlBreak also run as a result of SIGINT, where a plain int would
// not be sound.
std::atomic<int> ctrlCCalls;
std::atomic<int> ctrlBreakCalls;
void onCtrlC() {
    ++ctrlCCalls;
}
void onCtrlBreak() {
    ++ctrlBreakCalls;
}

class BreakTest : public ::testing::Test {
protected:
    // The host member is constructed before this body, so initMachine already runs with the fake
    // host in place.
    BreakTest() {
        initMachine();
        ctrlCCalls = ctrlBreakCalls = 0;
    }
    // Vectors outlive a test, so both are cleared here; a handler left behind would take the next
    // test's break keys.
    ~BreakTest() override {
        setInterruptVector(kCtrlCInterrupt, nullptr);
        setInterruptVector(kCtrlBreakInterrupt, nullptr);
    }
    FakeHost host;
};

TEST_F(BreakTest, HostBreakKeysReachTheInstalledVectors) {
    setInterruptVector(kCtrlCInterrupt, onCtrlC);
    setInterruptVector(kCtrlBreakInterrupt, onCtrlBreak);
    // Three events are queued: 0x2E03 goes to the Ctrl-C vector, while 0 and the window's closing
    // both go to Ctrl-Break, hence the counts 1 and 2. Nothing may remain as a key.
    host.pushBreak(0x2E03);
    host.pushBreak(0);
    host.push(host::Event{host::Event::Type::WindowClose});
    serviceHost();
    EXPECT_EQ(ctrlCCalls, 1);
    EXPECT_EQ(ctrlBreakCalls, 2);
    EXPECT_FALSE(BiosKeyWaiting());
}

TEST_F(BreakTest, WithoutVectorsBreakKeysAreBufferedAsTheBiosDoes) {
    host.pushBreak(0x2E03);
    host.pushBreak(0);
    host.push(host::Event{host::Event::Type::WindowClose});
    uint16_t word = 0xFFFF;
    // No serviceHost call is needed first: asking for a key fetches the queued host events.
    ASSERT_TRUE(BiosKeyWaiting());
    ASSERT_TRUE(BiosTakeKey(word));
    EXPECT_EQ(word, 0x2E03);
    ASSERT_TRUE(BiosTakeKey(word));
    EXPECT_EQ(word, 0x0000);
    ASSERT_TRUE(BiosTakeKey(word));
    EXPECT_EQ(word, 0x0000);
    EXPECT_FALSE(BiosTakeKey(word));
}

void (*currentSigintAction())(int) {
    // With a null new action, sigaction only reports the present one and changes nothing.
    struct sigaction action = {};
    sigaction(SIGINT, nullptr, &action);
    return action.sa_handler;
}

TEST_F(BreakTest, SigintCallsTheCtrlCVectorWhileOneIsInstalled) {
    void (*before)(int) = currentSigintAction();
    setInterruptVector(kCtrlCInterrupt, onCtrlC);
    EXPECT_EQ(getInterruptVector(kCtrlCInterrupt), onCtrlC);
    // raise returns after the handler has run, so the count can be checked at once. The second
    // raise shows that the handler stays installed after a delivery.
    std::raise(SIGINT);
    std::raise(SIGINT);
    EXPECT_EQ(ctrlCCalls, 2);

    // Another handler takes over without a second installation.
    setInterruptVector(kCtrlCInterrupt, onCtrlBreak);
    std::raise(SIGINT);
    EXPECT_EQ(ctrlBreakCalls, 1);

    setInterruptVector(kCtrlCInterrupt, nullptr);
    EXPECT_EQ(getInterruptVector(kCtrlCInterrupt), nullptr);
    // Clearing the vector must give SIGINT back the action it had before the first installation.
    EXPECT_EQ(currentSigintAction(), before);
}

TEST(DosTest, TheHostFileSystemIsDriveC) {
    struct Case {
        int drive, exists;
    };
    // Only the low five bits count: 35 & 31 and -29 & 31 are both 3, drive C, while 33 & 31 is 1.
    const Case cases[] = {{1, 0}, {2, 0}, {3, 1}, {4, 0}, {0, 0}, {35, 1}, {32 + 1, 0}, {-29, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(driveExists(c.drive), c.exists) << c.drive;
    }
    // Drive n is bit n - 1, so drive 3 alone gives 1 << 2 = 4.
    EXPECT_EQ(existingDrives(), 0x4u);
    EXPECT_EQ(currentDrive(), 3);
}

TEST(DosTest, BreakCheckingStateAndOtherVectorsAreKept) {
    uint8_t saved = getBreakCheck();
    setBreakCheck(1);
    EXPECT_EQ(getBreakCheck(), 1);
    setBreakCheck(saved);
    EXPECT_EQ(getBreakCheck(), saved);

    setInterruptVector(0x1C, onCtrlC);
    EXPECT_EQ(getInterruptVector(0x1C), onCtrlC);
    setInterruptVector(0x1C, nullptr);
    // Vector numbers run from 0 to 255; storing outside that range is ignored and reading there
    // gives null.
    setInterruptVector(256, onCtrlC);
    EXPECT_EQ(getInterruptVector(256), nullptr);
    EXPECT_EQ(getInterruptVector(-1), nullptr);
}

}  // namespace
