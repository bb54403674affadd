// The game mode stack: the play screen at the bottom, the tile view above it
// and a dialog mode on top while a dialog is open. Changes are requested at
// any time and applied between two main-loop passes.
#pragma once

#include <cstdint>

struct GameMode {
    // Two leading fields that no code reads; zero in every mode.
    void* reserved0;
    int16_t reserved1;
    void (*setup)();
    void (*cleanup)();
    void (*frame)();
    void (*key)(int16_t key, int16_t qualifier);
    void (*draw)();

    static constexpr int kMaxDepth = 8;

    // Requests the modes, bottom first, up to the first null.
    static void setStack(GameMode* first, ...);
    // Applies a pending request; answers 0.
    static int update();
    // Copies the stack as it stands once a pending request is applied, and
    // answers its depth.
    static int saveStack(GameMode** buffer);
    static void restoreStack(GameMode** buffer, int depth);
    static void popTo(int depth);
    static void push(GameMode* mode);
    static void pop();

    static bool pending();
    static int depth();
    // The mode on top, or null with an empty stack.
    static GameMode* top();
};
