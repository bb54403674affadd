// The game's allocation fail handler: a front end that cannot allocate
// throws a game error instead of returning null.
#include "core/errors.h"
#include "core/rmem.h"

namespace {

// The handler in force before the game installed its own.
RMemFailHandler oldHandler = nullptr;

}  // namespace

void* failHandler(size_t, const char*) {
    throw GameError(35, "Memory allocation failure");
}

void installFailHandler() {
    oldHandler = RMemSetFailHandler(failHandler);
}

void removeFailHandler() {
    VERIFY_TEXT(&failHandler == RMemSetFailHandler(oldHandler),
                "&failHandler==RMemSetFailHandler(oldHandler)");
}
