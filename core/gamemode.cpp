/*
 * Keeps the running stack of modes beside a requested one and turns the first into the second in a
 * single step. setStack and restoreStack only fill the request and raise a flag. update then
 * compares both stacks from the bottom, pops down to the first difference and pushes the rest, so
 * modes common to both see neither cleanup nor setup.
 */
#include "core/gamemode.h"

#include <cstdarg>

namespace {

struct ModeStack {
    GameMode* stack[GameMode::kMaxDepth];
    GameMode* request[GameMode::kMaxDepth];
    int32_t depth;
    int32_t requestDepth;
    int32_t pendingFlag;
};

ModeStack modes;

}  // namespace

void GameMode::setStack(GameMode* first, ...) {
    va_list args;
    va_start(args, first);
    modes.requestDepth = 0;
    for (GameMode* mode = first; mode && modes.requestDepth < kMaxDepth;
         mode = va_arg(args, GameMode*))
        modes.request[modes.requestDepth++] = mode;
    va_end(args);
    modes.pendingFlag = 1;
}

int GameMode::update() {
    // Dropped before the hooks run, so that a request made inside a setup or cleanup stays
    // pending.
    modes.pendingFlag = 0;
    int same = 0;
    // With A B C running and A D requested, same stops at 1: C and then B are cleaned up, and D is
    // set up.
    while (same < modes.requestDepth && same < modes.depth &&
           modes.request[same] == modes.stack[same])
        ++same;
    popTo(same);
    for (int i = same; i < modes.requestDepth; ++i)
        push(modes.request[i]);
    return 0;
}

// A dialog opened straight after another one closed must come back to the
// stack the first one asked for, which is still only a request.
int GameMode::saveStack(GameMode** buffer) {
    GameMode* const* from = modes.pendingFlag ? modes.request : modes.stack;
    const int32_t depth = modes.pendingFlag ? modes.requestDepth : modes.depth;
    for (int i = 0; i < depth; ++i)
        buffer[i] = from[i];
    return depth;
}

void GameMode::restoreStack(GameMode** buffer, int depth) {
    modes.requestDepth = 0;
    for (int i = 0; i < depth && i < kMaxDepth; ++i)
        modes.request[modes.requestDepth++] = buffer[i];
    modes.pendingFlag = 1;
}

void GameMode::popTo(int depth) {
    while (modes.depth > depth && modes.depth > 0)
        pop();
}

void GameMode::push(GameMode* mode) {
    if (modes.depth >= kMaxDepth)
        return;
    // Stored before setup runs, so top() already answers the new mode there; pop likewise calls
    // cleanup while the mode is still on top.
    modes.stack[modes.depth++] = mode;
    if (mode->setup)
        mode->setup();
}

void GameMode::pop() {
    if (modes.depth == 0)
        return;
    GameMode* mode = modes.stack[modes.depth - 1];
    if (mode->cleanup)
        mode->cleanup();
    modes.stack[--modes.depth] = nullptr;
}

bool GameMode::pending() {
    return modes.pendingFlag != 0;
}
int GameMode::depth() {
    return modes.depth;
}
GameMode* GameMode::top() {
    return modes.depth ? modes.stack[modes.depth - 1] : nullptr;
}
