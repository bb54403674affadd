/*
 * Checks the path of a key from the host's event queue through the BIOS key buffer to ReadKey,
 * which gives a translated key and the qualifiers held with it. TranslateBiosKey is tested alone,
 * as it needs no host. The other tests queue events on the fake host and let ReadKey fetch them.
 */
#include "core/platform/keyboard.h"

#include <gtest/gtest.h>

#include "core/platform/machine.h"
#include "tests/support/screen/fake_host.h"

namespace {

class KeyboardTest : public ::testing::Test {
protected:
    KeyboardTest() { initMachine(); }
    FakeHost host;
};

TEST(KeyTranslationTest, CharactersScanLettersAndScanCodes) {
    struct Case {
        uint16_t word;
        int16_t key;
    };
    // The low byte is the character and wins if it is not 0. Otherwise the scan code in the high
    // byte decides: digit-row and letter keys give their character, other codes below 0x34 give 0,
    // and from 0x34 on the whole word is returned. 0x8500 therefore comes out negative as int16_t.
    const Case cases[] = {
        {0x1E61, 'a'},  // a
        {0x1C0D, 13},   // Enter
        {0x1000, 'Q'},  // Alt+Q
        {0x0200, '1'},
        {0x0B00, '0'},
        {0x0C00, '-'},
        {0x0D00, '='},
        {0x1900, 'P'},
        {0x1E00, 'A'},
        {0x2600, 'L'},
        {0x2C00, 'Z'},
        {0x3200, 'M'},
        {0x0E00, 0},  // Alt+Backspace
        {0x0100, 0},
        {0x1A00, 0},
        {0x3300, 0},
        {0x3400, 0x3400},
        {0x3B00, 0x3B00},           // F1
        {0x4800, 0x4800},           // cursor up
        {0x8500, int16_t(0x8500)},  // F11
        {0x0000, 0},                // Ctrl-Break
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TranslateBiosKey(c.word), c.key) << std::hex << c.word;
    }
}

TEST_F(KeyboardTest, ReadKeyGivesKeyAndQualifiers) {
    struct Case {
        uint16_t word;
        uint8_t flags;
        int16_t key, qualifiers;
    };
    // Qualifiers are a sum of 1 for either Shift, 2 for Ctrl and 4 for Alt, so Ctrl with Shift
    // gives 3. A key of 0 still counts as read.
    const Case cases[] = {
        {0x1000, host::kAlt, 'Q', 4},
        {0x3B00, 0, 0x3B00, 0},
        {0x0E00, host::kAlt, 0, 4},
        {0x1E41, host::kLeftShift, 'A', 1},
        {0x1E41, host::kRightShift, 'A', 1},
        {0x1E01, host::kCtrl | host::kLeftShift, 1, 3},
        {0x1E61, 0x10 | 0x20 | 0x40 | 0x80, 'a', 0},  // lock states are no qualifiers
    };
    for (const Case& c : cases) {
        host.pushKey(c.word, c.flags);
        int16_t key = -1, qualifiers = -1;
        ASSERT_TRUE(ReadKey(key, qualifiers));
        EXPECT_EQ(key, c.key) << std::hex << c.word;
        EXPECT_EQ(qualifiers, c.qualifiers) << std::hex << c.word;
        host.pushShift(0);
    }
}

TEST_F(KeyboardTest, NoKeyLeavesTheOutputsAlone) {
    int16_t key = 77, qualifiers = 88;
    EXPECT_FALSE(ReadKey(key, qualifiers));
    EXPECT_EQ(key, 77);
    EXPECT_EQ(qualifiers, 88);
}

TEST_F(KeyboardTest, KeysKeepTheQualifiersTheyWereTypedWith) {
    // Alt+Q typed and released before the game looks.
    host.pushShift(host::kAlt);
    host.pushKey(0x1000, host::kAlt);
    // Alt is already up again when ReadKey runs, so the qualifier must come from the key's own
    // record, not from the present shift state.
    host.pushShift(0);
    host.pushMouseMove(5, 5);
    int16_t key = 0, qualifiers = 0;
    ASSERT_TRUE(ReadKey(key, qualifiers));
    EXPECT_EQ(key, 'Q');
    EXPECT_EQ(qualifiers, qualifierAlt);
    EXPECT_FALSE(ReadKey(key, qualifiers));
    EXPECT_EQ(ReadShiftState(), 0);
    // Reading keys drains the entire host queue, the mouse movement included.
    EXPECT_TRUE(host.events.empty());
}

TEST_F(KeyboardTest, FullBufferDropsFurtherKeys) {
    // All keys are queued before the first read, three more than the buffer holds. The oldest are
    // kept and the last three are lost.
    for (int i = 0; i < kBiosKeyBufferKeys + 3; ++i) {
        host.pushKey(uint16_t(0x1E00 + 'a' + i));
    }
    int16_t key, qualifiers;
    for (int i = 0; i < kBiosKeyBufferKeys; ++i) {
        ASSERT_TRUE(ReadKey(key, qualifiers));
        EXPECT_EQ(key, 'a' + i);
    }
    EXPECT_FALSE(ReadKey(key, qualifiers));
}

}  // namespace
