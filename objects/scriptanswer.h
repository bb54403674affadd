// How an object operation reads its script's answer. The script handles the
// event unless it answers 2; a run that did not finish (no method, aborted,
// waiting) counts as the answer 2. When the script handled it, the operation
// succeeds only on the answer 1, and the prototype's own action does not
// run.
#pragma once

#include <cstdint>

#include "objects/neighbours/script.h"

constexpr int16_t kNotHandled = 2;

// The words of an object's event: 0 the receiver, 2 the enactor, 3 and 4 the
// direct and indirect objects, 10 a value; the other words stay 0.
inline ScriptArgs eventArgs(ObjectID self, ObjectID enactor, ObjectID direct, ObjectID indirect,
                            int16_t value) {
    ScriptArgs args;
    args.word[0] = int16_t(self);
    args.word[2] = int16_t(enactor);
    args.word[3] = int16_t(direct);
    args.word[4] = int16_t(indirect);
    args.word[10] = value;
    return args;
}

inline int16_t scriptAnswer(uint8_t result, const ScriptArgs& args) {
    return result == kScriptFinished ? args.word[14] : kNotHandled;
}

// The operation's result: the script's when it handled the event, else the
// action's.
template <class Action>
bool operationResult(int16_t answer, Action action) {
    return answer != kNotHandled ? answer == 1 : action();
}
