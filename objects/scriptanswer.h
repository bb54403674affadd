// How an object operation reads its script's answer. The script handles the
// event unless it answers 2; a run that did not finish (no method, aborted,
// waiting) counts as the answer 2. When the script handled it, the operation
// succeeds only on the answer 1, and the prototype's own action does not
// run.
#pragma once

#include <cstdint>

#include "objects/neighbours/script.h"

constexpr int16_t kNotHandled = 2;

inline int16_t scriptAnswer(uint8_t result, const ScriptArgs& args) {
    return result == kScriptFinished ? args.word[14] : kNotHandled;
}

// The operation's result: the script's when it handled the event, else the
// action's.
template <class Action>
bool operationResult(int16_t answer, Action action) {
    return answer != kNotHandled ? answer == 1 : action();
}
