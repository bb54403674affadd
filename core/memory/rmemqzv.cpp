// The game's allocation fail handler: a front end that cannot allocate
// throws a game error instead of returning null.
#include "core/errors/errors.h"
#include "core/mainloop.h"
#include "core/memory/rmem.h"

namespace {

constexpr int8_t kHeapTooSmall = 9;
constexpr int8_t kInternalError = 35;

// The handler in force before the game installed its own.
RMemFailHandler oldHandler = nullptr;

}  // namespace

// Until the game has started, running out means the heap chosen (the /M
// switch) is too small for the game: the heap step's own failure, code 9.
void* failHandler(size_t, const char*) {
    throw GameError(gameStarted ? kInternalError : kHeapTooSmall, "Memory allocation failure");
}

void installFailHandler() {
    oldHandler = RMemSetFailHandler(failHandler);
}

void removeFailHandler() {
    VERIFY_TEXT(&failHandler == RMemSetFailHandler(oldHandler),
                "&failHandler==RMemSetFailHandler(oldHandler)");
}
