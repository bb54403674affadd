// The PC keyboard as the BIOS sees it: every key with its scan code (set 1)
// and the key words it buffers plain, with Shift, with Ctrl and with Alt.
// Both back ends and the input script name keys through this one table.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/platform/host.h"

namespace host {

// BIOS shift-flag bits of the lock states. They only choose key words here;
// events carry the four shift bits alone.
enum LockFlag : uint8_t {
    kNumLock = 0x20,
    kCapsLock = 0x40,
};

struct Key {
    enum class Kind : uint8_t {
        Plain,
        Letter,    // Caps Lock swaps plain and Shift
        Keypad,    // Num Lock swaps plain and Shift
        Modifier,  // holds `modifier` while down; buffers nothing
        Lock,      // Caps Lock, Num Lock, Scroll Lock; buffer nothing
        Pause,     // with Ctrl it is Ctrl-Break; buffers nothing
    };
    const char* name;
    uint8_t scan;
    bool extended;  // a grey key that sends an E0 prefix
    Kind kind;
    uint8_t modifier;  // Modifier: its ShiftFlag; Lock: its LockFlag
    // The words the BIOS buffers; 0 where the combination gives none.
    uint16_t plain, shift, ctrl, alt;
};

// The key of a name ("a", "f1", "enter", "kp7"); null when there is none.
const Key* findKey(std::string_view name);
// The key of a scan code; `extended` picks the grey key of a shared code.
const Key* findKey(uint8_t scan, bool extended);

// A key name with the modifiers written before it: "ctrl+c", "alt+q", "shift+a".
struct KeyName {
    const Key* key;
    uint8_t shiftFlags;
};
std::optional<KeyName> parseKeyName(std::string_view text);

// The main-keyboard key and shift flags that type a character; nothing when
// no key types it.
std::optional<KeyName> keyForChar(char c);

// The word the BIOS buffers for a key under shift and lock flags: Alt wins
// over Ctrl, Ctrl over Shift. 0 when it buffers none.
uint16_t biosKeyWord(const Key& key, uint8_t flags);

// What pressing a key under these flags sends: a KeyDown carrying the word,
// a BreakKey for Ctrl-C and Ctrl-Break, or nothing. The event's shift flags
// are the four shift bits of `flags`.
std::optional<Event> keyStroke(const Key& key, uint8_t flags);

}  // namespace host
