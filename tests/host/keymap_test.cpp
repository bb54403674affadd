/*
 * Checks the path from a key to the event a program receives. findKey looks up a key by name or
 * scan code, biosKeyWord combines it with the flags into a 16-bit word, and keyStroke wraps that
 * word in an event, or gives none when there is nothing to deliver. parseKeyName and keyForChar
 * come in from the other side and turn text into a key plus flags. Keyboard adds state on top: it
 * remembers held modifiers and locks between calls, so the steps in its tests depend on their
 * order.
 */
#include "host/keymap.h"

#include <gtest/gtest.h>

#include "host/keyboard.h"

namespace host {
namespace {

constexpr uint8_t kShift = kLeftShift;

// The high byte is usually the scan code and the low byte the character: 0x1E61 is scan code 1E
// with 'a' (61). Under Alt the low byte is mostly 0, though Alt with space keeps 20. A word of 0
// means the key gives nothing under those flags. Shift undoes a lock: with Caps Lock it gives a
// small 'a' again, and with Num Lock kp8 turns back into the arrow word 0x4800.
TEST(KeymapTest, BiosWordsOfKeysUnderFlags) {
    struct Case {
        const char* name;
        uint8_t flags;
        uint16_t word;
    } cases[] = {
        {"a", 0, 0x1E61},
        {"a", kShift, 0x1E41},
        {"a", kRightShift, 0x1E41},
        {"a", kCtrl, 0x1E01},
        {"a", kAlt, 0x1E00},
        {"a", kCapsLock, 0x1E41},
        {"a", kCapsLock | kShift, 0x1E61},
        {"q", kCtrl | kAlt | kShift, 0x1000},  // Alt wins
        {"z", kCtrl | kShift, 0x2C1A},         // Ctrl wins over Shift
        {"1", kShift, 0x0221},
        {"1", kCapsLock, 0x0231},  // Caps Lock leaves digits alone
        {"1", kAlt, 0x7800},
        {"0", kAlt, 0x8100},
        {"2", kCtrl, 0x0300},
        {"=", kShift, 0x0D2B},
        {"/", kShift, 0x353F},
        {"\\", 0, 0x2B5C},
        {"esc", 0, 0x011B},
        {"enter", 0, 0x1C0D},
        {"enter", kCtrl, 0x1C0A},
        {"backspace", 0, 0x0E08},
        {"backspace", kAlt, 0x0E00},
        {"tab", 0, 0x0F09},
        {"tab", kShift, 0x0F00},
        {"space", kAlt, 0x3920},
        {"f1", 0, 0x3B00},
        {"f1", kShift, 0x5400},
        {"f1", kCtrl, 0x5E00},
        {"f1", kAlt, 0x6800},
        {"f10", 0, 0x4400},
        {"f10", kShift, 0x5D00},
        {"f10", kCtrl, 0x6700},
        {"f10", kAlt, 0x7100},
        {"f11", 0, 0x8500},
        {"f12", kAlt, 0x8C00},
        {"up", 0, 0x4800},
        {"up", kShift, 0x4800},
        {"up", kNumLock, 0x4800},
        {"up", kAlt, 0x9800},
        {"left", kCtrl, 0x7300},
        {"pgdn", 0, 0x5100},
        {"del", kCtrl, 0x9300},
        {"kp8", 0, 0x4800},
        {"kp8", kNumLock, 0x4838},
        {"kp8", kNumLock | kShift, 0x4800},
        {"kp8", kAlt, 0},
        {"kp5", 0, 0},
        {"kp5", kShift, 0x4C35},
        {"kp.", kNumLock, 0x532E},
        {"kp/", 0, 0x352F},
        {"kpenter", 0, 0x1C0D},
        {"kp+", 0, 0x4E2B},
        {"shift", 0, 0},
    };
    for (const Case& c : cases) {
        const Key* key = findKey(c.name);
        ASSERT_NE(key, nullptr) << c.name;
        // The cast prints the flags as a number; a uint8_t would be streamed as a character.
        EXPECT_EQ(biosKeyWord(*key, c.flags), c.word) << c.name << " flags " << int(c.flags);
    }
}

// Every key is found again by its own scan code and by its own name, so no
// two keys share either.
TEST(KeymapTest, ScanCodesAndNamesAreUnique) {
    int keys = 0;
    // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would not end.
    for (int scan = 0; scan < 256; ++scan) {
        for (bool extended : {false, true}) {
            const Key* key = findKey(static_cast<uint8_t>(scan), extended);
            if (!key)
                continue;
            ++keys;
            EXPECT_EQ(key->scan, scan);
            EXPECT_EQ(key->extended, extended);
            // Pointers are compared, so the name has to lead back to this very entry; a second key
            // with the same name would fail here.
            EXPECT_EQ(findKey(key->name), key) << key->name;
        }
    }
    // Without a lower bound the test would also pass if findKey found no keys at all.
    EXPECT_GE(keys, 100);
    EXPECT_EQ(findKey(0x00, false), nullptr);
}

// Ctrl-C keeps its key word 2E03 in the break event, while Ctrl with Pause carries 0.
TEST(KeymapTest, BreakKeysAreNotBuffered) {
    const Key& c = *findKey("c");
    const Key& pause = *findKey("pause");
    std::optional<Event> event = keyStroke(c, kCtrl);
    ASSERT_TRUE(event);
    EXPECT_EQ(event->type, Event::Type::BreakKey);
    EXPECT_EQ(event->key, 0x2E03);

    event = keyStroke(pause, kCtrl | kShift);
    ASSERT_TRUE(event);
    EXPECT_EQ(event->type, Event::Type::BreakKey);
    EXPECT_EQ(event->key, 0);

    // Pause without Ctrl has no event at all, so the optional is empty.
    EXPECT_FALSE(keyStroke(pause, 0));
    event = keyStroke(c, kCtrl | kAlt);  // Alt-C is a plain key
    ASSERT_TRUE(event);
    EXPECT_EQ(event->type, Event::Type::KeyDown);
    EXPECT_EQ(event->key, 0x2E00);
}

// The locks go into the key word but not into the event's flags. Caps Lock and Shift cancel out
// here, giving 0x1E61 for 'a', and of the three flags passed in the event reports Shift alone.
TEST(KeymapTest, StrokesCarryOnlyTheShiftBits) {
    std::optional<Event> event = keyStroke(*findKey("a"), kCapsLock | kNumLock | kShift);
    ASSERT_TRUE(event);
    EXPECT_EQ(event->type, Event::Type::KeyDown);
    EXPECT_EQ(event->key, 0x1E61);
    EXPECT_EQ(event->shiftFlags, kShift);
    // The word of kp5 without Num Lock is 0, and a key without a word gives no stroke.
    EXPECT_FALSE(keyStroke(*findKey("kp5"), 0));
}

// The plus sign both separates modifiers and ends the key name "kp+", so "ctrl+kp+" must split at
// its first plus and "kp+" not at all. What follows the modifiers has to be a key name in its
// exact case: "ctrl+" and "F1" both fail, while in "shift+shift" the last part is the key.
TEST(KeymapTest, KeyNamesWithModifiers) {
    struct Case {
        const char* text;
        const char* key;  // null: not a key name
        uint8_t flags;
    } cases[] = {
        {"y", "y", 0},
        {"ctrl+c", "c", kCtrl},
        {"alt+q", "q", kAlt},
        {"shift+a", "a", kShift},
        {"ctrl+alt+del", "del", kCtrl | kAlt},
        {"kp+", "kp+", 0},
        {"ctrl+kp+", "kp+", kCtrl},
        {"shift+shift", "shift", kShift},
        {"ctrl+", nullptr, 0},
        {"F1", nullptr, 0},
        {"ctrl+nothing", nullptr, 0},
        {"", nullptr, 0},
    };
    for (const Case& c : cases) {
        std::optional<KeyName> parsed = parseKeyName(c.text);
        if (!c.key) {
            EXPECT_FALSE(parsed) << c.text;
            continue;
        }
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_STREQ(parsed->key->name, c.key) << c.text;
        EXPECT_EQ(parsed->shiftFlags, c.flags) << c.text;
    }
}

TEST(KeymapTest, CharactersAreTypedOnTheMainKeys) {
    struct Case {
        char c;
        const char* key;  // null: no key types it
        uint8_t flags;
    } cases[] = {
        {'a', "a", 0},      {'A', "a", kShift}, {'!', "1", kShift},   {'*', "8", kShift},
        {'-', "-", 0},      {'+', "=", kShift}, {' ', "space", 0},    {'"', "'", kShift},
        {'\n', nullptr, 0}, {'\0', nullptr, 0}, {'\xE9', nullptr, 0},
    };
    for (const Case& c : cases) {
        std::optional<KeyName> key = keyForChar(c.c);
        if (!c.key) {
            // Printed as a number because '\0' and '\xE9' would not be readable in the message.
            EXPECT_FALSE(key) << int(c.c);
            continue;
        }
        ASSERT_TRUE(key) << c.c;
        EXPECT_STREQ(key->key->name, c.key);
        EXPECT_EQ(key->shiftFlags, c.flags) << c.c;
        // Closes the circle: the key and flags found for a character must produce that character
        // in the low byte. 'A' gives a with Shift, whose word 0x1E41 ends in 41. The cast keeps a
        // signed char from comparing as negative.
        EXPECT_EQ(biosKeyWord(*key->key, key->shiftFlags) & 0xFF, uint8_t(c.c));
    }
}

TEST(KeyboardTest, ModifiersAndLocksShapeTheKeys) {
    Keyboard keyboard;
    std::optional<Event> event = keyboard.keyDown(*findKey("shift"));
    ASSERT_TRUE(event);
    EXPECT_EQ(event->type, Event::Type::KeyUp);  // only the flags changed
    EXPECT_EQ(event->shiftFlags, kShift);

    event = keyboard.keyDown(*findKey("a"));
    ASSERT_TRUE(event);
    EXPECT_EQ(event->key, 0x1E41);
    EXPECT_EQ(event->shiftFlags, kShift);
    // Releasing a letter leaves the held modifier alone; the flags drop to 0 with the release of
    // Shift itself.
    EXPECT_EQ(keyboard.keyUp(*findKey("a")).shiftFlags, kShift);
    EXPECT_EQ(keyboard.keyUp(*findKey("shift")).shiftFlags, 0);

    // Caps Lock switches on with the press and stays on without being held; there is no event to
    // pass on.
    EXPECT_FALSE(keyboard.keyDown(*findKey("capslock")));
    EXPECT_EQ(keyboard.locks(), kCapsLock);
    EXPECT_EQ(keyboard.keyDown(*findKey("a"))->key, 0x1E41);
    // The second argument adds flags for this one press, and Shift against the Caps Lock set above
    // gives the small letter.
    EXPECT_EQ(keyboard.keyDown(*findKey("a"), kShift)->key, 0x1E61);
}

TEST(KeyboardTest, EachCtrlKeyHoldsTheFlagOnItsOwn) {
    Keyboard keyboard;
    keyboard.keyDown(*findKey("ctrl"));
    keyboard.keyDown(*findKey("rctrl"));
    // The right Ctrl is still down, so the flag has to outlast the left one; the C pressed next
    // proves it by turning into a break.
    EXPECT_EQ(keyboard.keyUp(*findKey("ctrl")).shiftFlags, kCtrl);
    EXPECT_EQ(keyboard.keyDown(*findKey("c"))->type, Event::Type::BreakKey);
    EXPECT_EQ(keyboard.keyUp(*findKey("rctrl")).shiftFlags, 0);

    keyboard.keyDown(*findKey("alt"));
    keyboard.keyDown(*findKey("rshift"));
    // Alt and the right Shift are both held, and one event with no flags releases them together. A
    // second call finds nothing held and gives no event.
    std::optional<Event> released = keyboard.releaseAll();
    ASSERT_TRUE(released);
    EXPECT_EQ(released->shiftFlags, 0);
    EXPECT_EQ(keyboard.shiftFlags(), 0);
    EXPECT_FALSE(keyboard.releaseAll());
}

}  // namespace
}  // namespace host
