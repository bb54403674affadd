/*
 * Answers which PC key a physical key stands for by indexing an array with the SDL scan code. The
 * list pairs scan codes with key names; the first call of pcKey has buildTable look each name up
 * with findKey and store the pointer at that scan code's index. Later calls read the finished
 * array without searching by name. A scan code missing from the list leaves a null slot, so
 * callers have to be ready for null.
 */
#include "host/sdl/sdlkeys.h"

#include <SDL.h>

#include <array>

namespace host {

namespace {

// Row order has no effect on lookups, but a scan code listed twice would keep its last row, since
// buildTable overwrites the slot. Names may repeat, which is how two physical keys come to share
// one Key.
constexpr struct {
    SDL_Scancode scancode;
    const char* name;
} kSdlKeys[] = {
    {SDL_SCANCODE_A, "a"},
    {SDL_SCANCODE_B, "b"},
    {SDL_SCANCODE_C, "c"},
    {SDL_SCANCODE_D, "d"},
    {SDL_SCANCODE_E, "e"},
    {SDL_SCANCODE_F, "f"},
    {SDL_SCANCODE_G, "g"},
    {SDL_SCANCODE_H, "h"},
    {SDL_SCANCODE_I, "i"},
    {SDL_SCANCODE_J, "j"},
    {SDL_SCANCODE_K, "k"},
    {SDL_SCANCODE_L, "l"},
    {SDL_SCANCODE_M, "m"},
    {SDL_SCANCODE_N, "n"},
    {SDL_SCANCODE_O, "o"},
    {SDL_SCANCODE_P, "p"},
    {SDL_SCANCODE_Q, "q"},
    {SDL_SCANCODE_R, "r"},
    {SDL_SCANCODE_S, "s"},
    {SDL_SCANCODE_T, "t"},
    {SDL_SCANCODE_U, "u"},
    {SDL_SCANCODE_V, "v"},
    {SDL_SCANCODE_W, "w"},
    {SDL_SCANCODE_X, "x"},
    {SDL_SCANCODE_Y, "y"},
    {SDL_SCANCODE_Z, "z"},
    {SDL_SCANCODE_1, "1"},
    {SDL_SCANCODE_2, "2"},
    {SDL_SCANCODE_3, "3"},
    {SDL_SCANCODE_4, "4"},
    {SDL_SCANCODE_5, "5"},
    {SDL_SCANCODE_6, "6"},
    {SDL_SCANCODE_7, "7"},
    {SDL_SCANCODE_8, "8"},
    {SDL_SCANCODE_9, "9"},
    {SDL_SCANCODE_0, "0"},
    {SDL_SCANCODE_RETURN, "enter"},
    {SDL_SCANCODE_ESCAPE, "esc"},
    {SDL_SCANCODE_BACKSPACE, "backspace"},
    {SDL_SCANCODE_TAB, "tab"},
    {SDL_SCANCODE_SPACE, "space"},
    {SDL_SCANCODE_MINUS, "-"},
    {SDL_SCANCODE_EQUALS, "="},
    {SDL_SCANCODE_LEFTBRACKET, "["},
    {SDL_SCANCODE_RIGHTBRACKET, "]"},
    {SDL_SCANCODE_BACKSLASH, "\\"},
    {SDL_SCANCODE_NONUSHASH, "\\"},  // the same PC key on keyboards that have it
    {SDL_SCANCODE_SEMICOLON, ";"},
    {SDL_SCANCODE_APOSTROPHE, "'"},
    {SDL_SCANCODE_GRAVE, "`"},
    {SDL_SCANCODE_COMMA, ","},
    {SDL_SCANCODE_PERIOD, "."},
    {SDL_SCANCODE_SLASH, "/"},
    {SDL_SCANCODE_CAPSLOCK, "capslock"},
    {SDL_SCANCODE_F1, "f1"},
    {SDL_SCANCODE_F2, "f2"},
    {SDL_SCANCODE_F3, "f3"},
    {SDL_SCANCODE_F4, "f4"},
    {SDL_SCANCODE_F5, "f5"},
    {SDL_SCANCODE_F6, "f6"},
    {SDL_SCANCODE_F7, "f7"},
    {SDL_SCANCODE_F8, "f8"},
    {SDL_SCANCODE_F9, "f9"},
    {SDL_SCANCODE_F10, "f10"},
    {SDL_SCANCODE_F11, "f11"},
    {SDL_SCANCODE_F12, "f12"},
    {SDL_SCANCODE_SCROLLLOCK, "scrolllock"},
    {SDL_SCANCODE_PAUSE, "pause"},
    {SDL_SCANCODE_INSERT, "ins"},
    {SDL_SCANCODE_HOME, "home"},
    {SDL_SCANCODE_PAGEUP, "pgup"},
    {SDL_SCANCODE_DELETE, "del"},
    {SDL_SCANCODE_END, "end"},
    {SDL_SCANCODE_PAGEDOWN, "pgdn"},
    {SDL_SCANCODE_RIGHT, "right"},
    {SDL_SCANCODE_LEFT, "left"},
    {SDL_SCANCODE_DOWN, "down"},
    {SDL_SCANCODE_UP, "up"},
    {SDL_SCANCODE_NUMLOCKCLEAR, "numlock"},
    {SDL_SCANCODE_KP_DIVIDE, "kp/"},
    {SDL_SCANCODE_KP_MULTIPLY, "kp*"},
    {SDL_SCANCODE_KP_MINUS, "kp-"},
    {SDL_SCANCODE_KP_PLUS, "kp+"},
    {SDL_SCANCODE_KP_ENTER, "kpenter"},
    {SDL_SCANCODE_KP_1, "kp1"},
    {SDL_SCANCODE_KP_2, "kp2"},
    {SDL_SCANCODE_KP_3, "kp3"},
    {SDL_SCANCODE_KP_4, "kp4"},
    {SDL_SCANCODE_KP_5, "kp5"},
    {SDL_SCANCODE_KP_6, "kp6"},
    {SDL_SCANCODE_KP_7, "kp7"},
    {SDL_SCANCODE_KP_8, "kp8"},
    {SDL_SCANCODE_KP_9, "kp9"},
    {SDL_SCANCODE_KP_0, "kp0"},
    {SDL_SCANCODE_KP_PERIOD, "kp."},
    {SDL_SCANCODE_LCTRL, "ctrl"},
    {SDL_SCANCODE_LSHIFT, "shift"},
    {SDL_SCANCODE_LALT, "alt"},
    {SDL_SCANCODE_RCTRL, "rctrl"},
    {SDL_SCANCODE_RSHIFT, "rshift"},
    {SDL_SCANCODE_RALT, "ralt"},
};

// Built once from the list above; it never changes afterwards.
std::array<const Key*, SDL_NUM_SCANCODES> buildTable() {
    // The empty braces set the slots to null; without them the unlisted scan codes would hold
    // indeterminate pointers.
    std::array<const Key*, SDL_NUM_SCANCODES> table{};
    for (const auto& entry : kSdlKeys)
        table[entry.scancode] = findKey(entry.name);
    return table;
}

}  // namespace

const Key* pcKey(int sdlScancode) {
    // Building inside the function delays the findKey calls until the first lookup, so they do not
    // depend on the order in which source files initialise their globals.
    static const std::array<const Key*, SDL_NUM_SCANCODES> table = buildTable();
    // Both ends need the test: -1 would turn into a huge index in the cast below, and
    // SDL_NUM_SCANCODES itself is one past the last slot.
    if (sdlScancode < 0 || sdlScancode >= SDL_NUM_SCANCODES)
        return nullptr;
    return table[static_cast<size_t>(sdlScancode)];
}

}  // namespace host
