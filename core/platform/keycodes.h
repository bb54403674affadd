// The codes of the keys as the window manager gives them to the panels: a
// key's character, or 128 plus its BIOS scan code for a key without one (the
// cursor and page keys). The character keys (Escape, Tab, ...) read the same
// through ReadKey.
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
