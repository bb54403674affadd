// The BIOS keyboard (interrupt 16h): a buffer of key words, scan code in the
// high byte and character in the low, and the shift flags. The machine layer
// fills both from the host's key events.
#pragma once

#include <cstdint>

// Keyboard qualifiers as the game reads them.
enum KeyQualifier : int16_t {
    qualifierShift = 1,
    qualifierCtrl = 2,
    qualifierAlt = 4,
};

// Reads one key: false, with `key` and `qualifiers` untouched, when none is
// waiting. A key with a character gives the character; one without gives the
// letter of its scan code below scan code 0x34 (0 when it has none), else the
// scan code times 256 (F1 = 0x3B00).
bool ReadKey(int16_t& key, int16_t& qualifiers);
// The qualifiers held now.
int16_t ReadShiftState();

// The key that a BIOS key word gives `ReadKey`.
int16_t TranslateBiosKey(uint16_t word);

// BIOS services. Service 1: whether a key is waiting (the host's events are
// taken in first). Service 0 without its wait: takes the next key, false when
// none is waiting. Service 2: the shift flags (host::ShiftFlag bits).
bool BiosKeyWaiting();
bool BiosTakeKey(uint16_t& word);
uint8_t BiosShiftFlags();

// The keyboard side, fed by the machine layer with the host's key events and
// the shift flags after each. A key that finds the buffer full is dropped, as
// the BIOS drops it. While keys wait, new shift flags are refused (false, and
// nothing changes): the keys read so far keep the qualifiers they were typed
// with, and the event is offered again once they are taken.
constexpr int kBiosKeyBufferKeys = 15;
bool BiosStoreKey(uint16_t word, uint8_t flags);
bool BiosSetShiftFlags(uint8_t flags);
// Empties the buffer and releases the shift keys.
void ResetKeyboard();
