// Stand-in for the built-ins of the game screens' documents, which are not
// built yet. Each notes its call in the built-in call record and answers 0.
#include <algorithm>

#include "script/builtins.h"
#include "script/builtins/builtinlog.h"
#include "script/builtins/globalbuiltins.h"
#include "script/interp/interp.h"

namespace {

constexpr size_t kMostCalls = 64;

std::vector<BuiltinCall> calls;

int16_t noteCall(const char* table, uint16_t number, const int16_t* args) {
    BuiltinCall call{table, number, 0, 0, {}};
    if (currentThread != nullptr) {
        call.argCount = currentThread->argCount;
        if (table[0] != 'g') {
            call.receiver = currentThread->threadVars[0];
        }
    }
    std::copy_n(args, std::clamp<int>(call.argCount, 0, BuiltinCall::kMostArgs), call.args);
    if (calls.size() == kMostCalls) {
        calls.erase(calls.begin());
    }
    calls.push_back(call);
    return 0;
}

int16_t globalCall(uint16_t number, const int16_t* args) {
    return noteCall("global", number, args);
}

}  // namespace

const std::vector<BuiltinCall>& builtinCalls() {
    return calls;
}

void clearBuiltinCalls() {
    calls.clear();
}

// clang-format off
int16_t scriptSetBookText(int16_t* args) { return globalCall(36, args); }
int16_t scriptSetBookTextFormatted(int16_t* args) { return globalCall(37, args); }
// clang-format on
