// The record that command callbacks of the interface receive.
#pragma once

#include <cstdint>

#include "core/geometry.h"

class gPanel;
class gWindow;

// Event types of the record.
enum gEventType : uint8_t {
    eventHit = 1,
    eventRelease = 2,
    eventAltHit = 3,  // the right button pressed
    eventMove = 5,
    eventDrag = 6,
    eventKey = 8,  // a key that no panel used: key in the low word, qualifier in the high
    eventNewValue = 9,
    eventDoubleClick = 10,
    eventTextEdited = 11,
};

// The value of an eventMove: bits for the pointer entering and leaving the
// sender, 0 for a move within it.
enum gMoveValue : int32_t {
    moveEnter = 1,
    moveLeave = 2,
};

#pragma pack(push, 1)
struct gEvent {
    gPanel* panel;      // the sender
    uint8_t eventType;  // a gEventType
    Point16 mouse;      // the pointer relative to the sender's extent
    int32_t value;
    gWindow* window;  // the sender's window
};
#pragma pack(pop)

// Whether a pointer move tells that the pointer left its sender. The window
// manager never sets both bits of a move; were both set, the pointer would
// be outside now.
inline bool pointerLeft(const gEvent& event) {
    return event.value & moveLeave;
}
