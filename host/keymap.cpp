/*
 * Holds one fixed table of keys, built by small constexpr helpers, and answers lookups by scanning
 * it from the top, so the first match wins and the order of entries matters. Names and characters
 * become a table entry plus shift flags, which is the pair keyStroke takes; it gets the word from
 * biosKeyWord and settles on a key event, a break event or nothing. Pointers handed out lead into
 * the table, so they stay valid for the whole run.
 */
#include "host/keymap.h"

namespace host {

namespace {

using Kind = Key::Kind;

constexpr uint16_t word(uint8_t scan, uint8_t character) {
    // The scan code is the high byte and the character the low byte: scan 0x1E with 'a' (0x61)
    // gives 0x1E61.
    return static_cast<uint16_t>(scan << 8 | character);
}
// A key without a character: the word is the scan code alone.
constexpr uint16_t code(uint8_t scan) {
    return word(scan, 0);
}

constexpr Key plain(const char* name, uint8_t scan, uint16_t p, uint16_t s, uint16_t c,
                    uint16_t a) {
    return {name, scan, false, Kind::Plain, 0, p, s, c, a};
}
constexpr Key letter(const char* name, uint8_t scan) {
    // The name must be one lower-case letter, since the other characters are offsets from it: 'a'
    // is 0x61, so Shift gives 0x41 and Ctrl gives 0x01.
    const auto ch = static_cast<uint8_t>(name[0]);
    return {name,
            scan,
            false,
            Kind::Letter,
            0,
            word(scan, ch),
            word(scan, ch - 0x20),
            word(scan, ch - 0x60),
            code(scan)};
}
// Ctrl comes as a whole word because only some digits have one, with 0 for the rest; Alt comes as
// a scan code of its own, so Alt-1 is 0x7800 and not 0x0200.
constexpr Key digit(const char* name, uint8_t scan, char shifted, uint16_t ctrl, uint8_t alt) {
    return plain(name, scan, word(scan, static_cast<uint8_t>(name[0])),
                 word(scan, static_cast<uint8_t>(shifted)), ctrl, code(alt));
}
// F1 to F10 run in four blocks of scan codes.
constexpr Key function(const char* name, uint8_t n) {
    // For n = 1 the words are 0x3B00, 0x5400, 0x5E00 and 0x6800. n must stay within 1 to 10: at 11
    // the shifted code would be 0x5E, which is already Ctrl-F1.
    return plain(name, static_cast<uint8_t>(0x3A + n), code(static_cast<uint8_t>(0x3A + n)),
                 code(static_cast<uint8_t>(0x53 + n)), code(static_cast<uint8_t>(0x5D + n)),
                 code(static_cast<uint8_t>(0x67 + n)));
}
// A keypad key: its cursor word, the character Num Lock gives, its Ctrl word.
constexpr Key keypad(const char* name, uint8_t scan, uint16_t cursor, char ch, uint16_t ctrl) {
    // The digit sits in the Shift slot, so Num Lock can work by swapping the two slots. The last 0
    // means Alt with a keypad key of this sort gives no word.
    return {name, scan, false, Kind::Keypad, 0, cursor, word(scan, static_cast<uint8_t>(ch)),
            ctrl, 0};
}
// A grey cursor key: the same word plain and with Shift, its own Ctrl and Alt words.
constexpr Key grey(const char* name, uint8_t scan, uint8_t ctrl, uint8_t alt) {
    // Marked extended, which is all that tells it from the keypad key with the same scan code.
    return {name, scan, true, Kind::Plain, 0, code(scan), code(scan), code(ctrl), code(alt)};
}
constexpr Key modifier(const char* name, uint8_t scan, bool extended, uint8_t flag) {
    return {name, scan, extended, Kind::Modifier, flag, 0, 0, 0, 0};
}
constexpr Key lock(const char* name, uint8_t scan, uint8_t flag) {
    // Scroll Lock passes a flag of 0, so toggling it changes no state.
    return {name, scan, false, Kind::Lock, flag, 0, 0, 0, 0};
}

// Main keys come before keypad keys, so that a character is typed on the
// main keyboard (keyForChar takes the first key that gives it).
constexpr Key kKeys[] = {
    plain("esc", 0x01, 0x011B, 0x011B, 0x011B, 0x0100),
    digit("1", 0x02, '!', 0, 0x78),
    digit("2", 0x03, '@', 0x0300, 0x79),
    digit("3", 0x04, '#', 0, 0x7A),
    digit("4", 0x05, '$', 0, 0x7B),
    digit("5", 0x06, '%', 0, 0x7C),
    digit("6", 0x07, '^', 0x071E, 0x7D),
    digit("7", 0x08, '&', 0, 0x7E),
    digit("8", 0x09, '*', 0, 0x7F),
    digit("9", 0x0A, '(', 0, 0x80),
    digit("0", 0x0B, ')', 0, 0x81),
    plain("-", 0x0C, 0x0C2D, 0x0C5F, 0x0C1F, 0x8200),
    plain("=", 0x0D, 0x0D3D, 0x0D2B, 0, 0x8300),
    plain("backspace", 0x0E, 0x0E08, 0x0E08, 0x0E7F, 0x0E00),
    plain("tab", 0x0F, 0x0F09, 0x0F00, 0x9400, 0xA500),
    letter("q", 0x10),
    letter("w", 0x11),
    letter("e", 0x12),
    letter("r", 0x13),
    letter("t", 0x14),
    letter("y", 0x15),
    letter("u", 0x16),
    letter("i", 0x17),
    letter("o", 0x18),
    letter("p", 0x19),
    plain("[", 0x1A, 0x1A5B, 0x1A7B, 0x1A1B, 0x1A00),
    plain("]", 0x1B, 0x1B5D, 0x1B7D, 0x1B1D, 0x1B00),
    plain("enter", 0x1C, 0x1C0D, 0x1C0D, 0x1C0A, 0x1C00),
    modifier("ctrl", 0x1D, false, kCtrl),
    letter("a", 0x1E),
    letter("s", 0x1F),
    letter("d", 0x20),
    letter("f", 0x21),
    letter("g", 0x22),
    letter("h", 0x23),
    letter("j", 0x24),
    letter("k", 0x25),
    letter("l", 0x26),
    plain(";", 0x27, 0x273B, 0x273A, 0, 0x2700),
    plain("'", 0x28, 0x2827, 0x2822, 0, 0x2800),
    plain("`", 0x29, 0x2960, 0x297E, 0, 0x2900),
    modifier("shift", 0x2A, false, kLeftShift),
    plain("\\", 0x2B, 0x2B5C, 0x2B7C, 0x2B1C, 0x2B00),
    letter("z", 0x2C),
    letter("x", 0x2D),
    letter("c", 0x2E),
    letter("v", 0x2F),
    letter("b", 0x30),
    letter("n", 0x31),
    letter("m", 0x32),
    plain(",", 0x33, 0x332C, 0x333C, 0, 0x3300),
    plain(".", 0x34, 0x342E, 0x343E, 0, 0x3400),
    plain("/", 0x35, 0x352F, 0x353F, 0, 0x3500),
    modifier("rshift", 0x36, false, kRightShift),
    modifier("alt", 0x38, false, kAlt),
    plain("space", 0x39, 0x3920, 0x3920, 0x3920, 0x3920),
    lock("capslock", 0x3A, kCapsLock),
    function("f1", 1),
    function("f2", 2),
    function("f3", 3),
    function("f4", 4),
    function("f5", 5),
    function("f6", 6),
    function("f7", 7),
    function("f8", 8),
    function("f9", 9),
    function("f10", 10),
    plain("f11", 0x57, 0x8500, 0x8700, 0x8900, 0x8B00),
    plain("f12", 0x58, 0x8600, 0x8800, 0x8A00, 0x8C00),
    lock("numlock", 0x45, kNumLock),
    lock("scrolllock", 0x46, 0),
    {"pause", 0x46, true, Kind::Pause, 0, 0, 0, 0, 0},
    modifier("rctrl", 0x1D, true, kCtrl),
    modifier("ralt", 0x38, true, kAlt),
    grey("home", 0x47, 0x77, 0x97),
    grey("up", 0x48, 0x8D, 0x98),
    grey("pgup", 0x49, 0x84, 0x99),
    grey("left", 0x4B, 0x73, 0x9B),
    grey("right", 0x4D, 0x74, 0x9D),
    grey("end", 0x4F, 0x75, 0x9F),
    grey("down", 0x50, 0x91, 0xA0),
    grey("pgdn", 0x51, 0x76, 0xA1),
    grey("ins", 0x52, 0x92, 0xA2),
    grey("del", 0x53, 0x93, 0xA3),
    keypad("kp7", 0x47, 0x4700, '7', 0x7700),
    keypad("kp8", 0x48, 0x4800, '8', 0x8D00),
    keypad("kp9", 0x49, 0x4900, '9', 0x8400),
    keypad("kp4", 0x4B, 0x4B00, '4', 0x7300),
    keypad("kp5", 0x4C, 0, '5', 0x8F00),
    keypad("kp6", 0x4D, 0x4D00, '6', 0x7400),
    keypad("kp1", 0x4F, 0x4F00, '1', 0x7500),
    keypad("kp2", 0x50, 0x5000, '2', 0x9100),
    keypad("kp3", 0x51, 0x5100, '3', 0x7600),
    keypad("kp0", 0x52, 0x5200, '0', 0x9200),
    keypad("kp.", 0x53, 0x5300, '.', 0x9300),
    plain("kp*", 0x37, 0x372A, 0x372A, 0x9600, 0x3700),
    plain("kp-", 0x4A, 0x4A2D, 0x4A2D, 0x8E00, 0x4A00),
    plain("kp+", 0x4E, 0x4E2B, 0x4E2B, 0x9000, 0x4E00),
    {"kp/", 0x35, true, Kind::Plain, 0, 0x352F, 0x352F, 0x9500, 0xA400},
    {"kpenter", 0x1C, true, Kind::Plain, 0, 0x1C0D, 0x1C0D, 0x1C0A, 0xA600},
};

// Leaves out the lock bits, which share the flags byte with these four.
constexpr uint8_t kShiftBits = kRightShift | kLeftShift | kCtrl | kAlt;

}  // namespace

const Key* findKey(std::string_view name) {
    for (const Key& key : kKeys) {
        // The match is exact and case matters: "a" is found, "A" is not.
        if (name == key.name)
            return &key;
    }
    return nullptr;
}

const Key* findKey(uint8_t scan, bool extended) {
    for (const Key& key : kKeys) {
        // The scan code alone is not enough: 0x35 is "/" without the prefix and "kp/" with it.
        if (key.scan == scan && key.extended == extended)
            return &key;
    }
    return nullptr;
}

std::optional<KeyName> parseKeyName(std::string_view text) {
    static constexpr struct {
        std::string_view prefix;
        uint8_t flag;
    } kPrefixes[] = {{"shift+", kLeftShift}, {"ctrl+", kCtrl}, {"alt+", kAlt}};
    uint8_t flags = 0;
    // Goes round until a whole pass strips nothing, so prefixes may come in any order:
    // "alt+shift+a" loses "alt+" in the first pass and "shift+" in the second, leaving "a". A
    // repeated prefix only sets its flag again.
    for (bool found = true; found;) {
        found = false;
        for (const auto& prefix : kPrefixes) {
            // "kp+" is a key, not a modifier followed by nothing.
            if (text.size() > prefix.prefix.size() && text.starts_with(prefix.prefix)) {
                text.remove_prefix(prefix.prefix.size());
                flags |= prefix.flag;
                found = true;
            }
        }
    }
    // A bare "ctrl+" was left whole above, so it fails here like any unknown name.
    const Key* key = findKey(text);
    if (!key)
        return std::nullopt;
    return KeyName{key, flags};
}

std::optional<KeyName> keyForChar(char c) {
    const auto ch = static_cast<uint8_t>(c);
    // Keys without a character have 0 in the low byte, so a search for 0 would wrongly match the
    // first of them.
    if (ch == 0)
        return std::nullopt;
    for (const Key& key : kKeys) {
        // Plain is tried before Shift, so a key giving the same character both ways, such as
        // space, needs no flag. 'A' fails against 0x1E61, then matches 0x1E41 and comes back with
        // left Shift. The answer assumes the locks are off.
        if ((key.plain & 0xFF) == ch)
            return KeyName{&key, 0};
        if ((key.shift & 0xFF) == ch)
            return KeyName{&key, kLeftShift};
    }
    return std::nullopt;
}

uint16_t biosKeyWord(const Key& key, uint8_t flags) {
    // Returns even when the Alt word is 0; it does not fall back to Ctrl or Shift.
    if (flags & kAlt)
        return key.alt;
    if (flags & kCtrl)
        return key.ctrl;
    bool shifted = (flags & (kLeftShift | kRightShift)) != 0;
    // A lock inverts Shift rather than setting it, so the two cancel out: with Num Lock on, "kp7"
    // gives 0x4737, and with Shift as well 0x4700. Caps Lock leaves digits and punctuation alone.
    if ((key.kind == Kind::Letter && (flags & kCapsLock)) ||
        (key.kind == Kind::Keypad && (flags & kNumLock))) {
        shifted = !shifted;
    }
    return shifted ? key.shift : key.plain;
}

std::optional<Event> keyStroke(const Key& key, uint8_t flags) {
    // Has to come before the word lookup, as the words of this key are all 0 and Ctrl-Break would
    // be dropped as a key that buffers nothing.
    if (key.kind == Kind::Pause) {
        if (flags & kCtrl)
            return Event{.type = Event::Type::BreakKey, .key = 0};
        return std::nullopt;
    }
    const uint16_t keyWord = biosKeyWord(key, flags);
    // Only Ctrl-C gives this word: Alt would have given 0x2E00.
    if (keyWord == 0x2E03)
        return Event{.type = Event::Type::BreakKey, .key = 0x2E03};
    // Covers modifier and lock keys as well as empty combinations such as Ctrl-1.
    if (keyWord == 0)
        return std::nullopt;
    return Event{.type = Event::Type::KeyDown,
                 .key = keyWord,
                 .shiftFlags = static_cast<uint8_t>(flags & kShiftBits)};
}

}  // namespace host
