/*
 * Keeps the modifier and lock state in three flag bytes and hands ordinary keys on to keyStroke
 * with those flags; modifier changes are stored first, so the event built afterwards already
 * carries the new state.
 */
#include "host/keyboard.h"

namespace host {

std::optional<Event> Keyboard::keyDown(const Key& key, uint8_t extra) {
    switch (key.kind) {
        case Key::Kind::Modifier:
            (key.extended ? heldExtended_ : held_) |= key.modifier;
            return flagsEvent();
        case Key::Kind::Lock:
            locks_ ^= key.modifier;
            return std::nullopt;
        default:
            return keyStroke(key, static_cast<uint8_t>(shiftFlags() | extra | locks_));
    }
}

Event Keyboard::keyUp(const Key& key) {
    if (key.kind == Key::Kind::Modifier) {
        (key.extended ? heldExtended_ : held_) &= static_cast<uint8_t>(~key.modifier);
    }
    // Reached for ordinary and lock keys too, whose release changes no flag.
    return flagsEvent();
}

std::optional<Event> Keyboard::releaseAll() {
    if (shiftFlags() == 0)
        return std::nullopt;
    held_ = heldExtended_ = 0;
    return flagsEvent();
}

Event Keyboard::flagsEvent() const {
    return Event{.type = Event::Type::KeyUp, .shiftFlags = shiftFlags()};
}

}  // namespace host
