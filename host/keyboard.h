// The state of the keyboard between events: which modifiers are held and
// which locks are on. Turns keys going down and up into host events the way
// the BIOS would see them.
#pragma once

#include <cstdint>
#include <optional>

#include "core/platform/host.h"
#include "host/keymap.h"

namespace host {

class Keyboard {
public:
    // A key went down (or repeats). `extra` adds shift flags for this stroke
    // only. A modifier gives a KeyUp with the new flags; a lock key toggles
    // its lock and gives nothing; other keys give what keyStroke gives.
    std::optional<Event> keyDown(const Key& key, uint8_t extra = 0);
    // A key went up: a KeyUp with the shift flags after it.
    Event keyUp(const Key& key);
    // Lets go of every modifier (the window lost the keyboard); a KeyUp when
    // some were held.
    std::optional<Event> releaseAll();

    uint8_t shiftFlags() const { return static_cast<uint8_t>(held_ | heldExtended_); }
    // kNumLock and kCapsLock bits.
    uint8_t locks() const { return locks_; }
    void setLocks(uint8_t locks) { locks_ = locks & (kNumLock | kCapsLock); }

private:
    Event flagsEvent() const;

    // Right Ctrl and right Alt share their flag with the left keys; each side
    // is held on its own so letting go of one keeps the other's flag.
    uint8_t held_ = 0;
    uint8_t heldExtended_ = 0;
    uint8_t locks_ = 0;
};

}  // namespace host
