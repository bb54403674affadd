// The codes of the keys that the panels and the game's modes receive: a
// character's own code, and 128 plus the BIOS scan code for a key without one
// (the cursor and page keys).
#pragma once

enum KeyCode : int {
    kBackspace = 8,
    kTab = 9,
    kLineFeed = 10,
    kEnter = 13,
    kCtrlZ = 26,
    kEscape = 27,
    kFirstNonCharacter = 129,
    kHome = 199,
    kUp = 200,
    kPageUp = 201,
    kLeft = 203,
    kRight = 205,
    kEnd = 207,
    kDown = 208,
    kPageDown = 209,
    kDelete = 211,
};
