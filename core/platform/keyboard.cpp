/*
 * Keeps a ring of key words and a single set of shift flags that all waiting keys share. Because
 * the flags are not stored with each key, a change is refused while keys wait, and the feeder has
 * to offer that event again. BiosKeyWaiting takes in host events first, while BiosTakeKey looks
 * only at the ring.
 */
#include "core/platform/keyboard.h"

#include "core/platform/host.h"
#include "core/platform/machine.h"

namespace {

// The BIOS buffer holds 16 words of which one always stays free, so head ==
// tail means empty.
constexpr int kSlots = kBiosKeyBufferKeys + 1;

// `head` is the next slot to read and `tail` the next to fill; both wrap at kSlots.
struct Keyboard {
    uint16_t buffer[kSlots] = {};
    int head = 0;
    int tail = 0;
    uint8_t shiftFlags = 0;
};

Keyboard keyboard;

// The letters of the keys of the PC keyboard's scan-code set 1 below 0x34;
// 0 where a key has none.
constexpr char kScanLetters[0x34 + 1] =
    "\0\0"          // 0x00, 0x01 Esc
    "1234567890-="  // 0x02..0x0D
    "\0\0"          // 0x0E Backspace, 0x0F Tab
    "QWERTYUIOP"    // 0x10..0x19
    "\0\0\0\0"      // 0x1A..0x1D
    "ASDFGHJKL"     // 0x1E..0x26
    "\0\0\0\0\0"    // 0x27..0x2B
    "ZXCVBNM"       // 0x2C..0x32
    "\0";           // 0x33
// One zero too few in the table would shift the letters after it to the wrong keys; this catches
// it at build time.
static_assert(kScanLetters[0x10] == 'Q' && kScanLetters[0x1E] == 'A' && kScanLetters[0x2C] == 'Z' &&
              kScanLetters[0x32] == 'M');

}  // namespace

int16_t TranslateBiosKey(uint16_t word) {
    uint8_t character = word & 0xFF;
    uint8_t scan = word >> 8;
    // The character wins over the scan code: 0x1E61 gives 0x61, 0x1E00 gives 'A'.
    if (character != 0) {
        return character;
    }
    if (scan < 0x34) {
        return kScanLetters[scan];
    }
    // Scan codes from 0x80 up come out negative: 0x8500 gives -31488.
    return int16_t(word & 0xFF00);
}

bool ReadKey(int16_t& key, int16_t& qualifiers) {
    uint16_t word;
    if (!BiosKeyWaiting() || !BiosTakeKey(word)) {
        return false;
    }
    key = TranslateBiosKey(word);
    qualifiers = ReadShiftState();
    return true;
}

int16_t ReadShiftState() {
    uint8_t flags = BiosShiftFlags();
    int16_t qualifiers = 0;
    if (flags & (host::kRightShift | host::kLeftShift)) {
        qualifiers |= qualifierShift;
    }
    if (flags & host::kCtrl) {
        qualifiers |= qualifierCtrl;
    }
    if (flags & host::kAlt) {
        qualifiers |= qualifierAlt;
    }
    return qualifiers;
}

bool BiosKeyWaiting() {
    serviceHost();
    return keyboard.head != keyboard.tail;
}

bool BiosTakeKey(uint16_t& word) {
    if (keyboard.head == keyboard.tail) {
        return false;
    }
    word = keyboard.buffer[keyboard.head];
    keyboard.head = (keyboard.head + 1) % kSlots;
    return true;
}

uint8_t BiosShiftFlags() {
    return keyboard.shiftFlags;
}

bool BiosSetShiftFlags(uint8_t flags) {
    // Unchanged flags pass even while keys wait, so keys typed under the same flags can queue up.
    if (flags != keyboard.shiftFlags && keyboard.head != keyboard.tail) {
        return false;
    }
    keyboard.shiftFlags = flags;
    return true;
}

bool BiosStoreKey(uint16_t word, uint8_t flags) {
    if (!BiosSetShiftFlags(flags)) {
        return false;
    }
    int next = (keyboard.tail + 1) % kSlots;
    // A full ring drops the key but still answers true, since false would make the caller offer it
    // again.
    if (next != keyboard.head) {
        keyboard.buffer[keyboard.tail] = word;
        keyboard.tail = next;
    }
    return true;
}

void ResetKeyboard() {
    keyboard = Keyboard{};
}
