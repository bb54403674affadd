// Stand-in for the built-in functions of objects, missions and the global
// table until they land: the tables have their final sizes, and every entry
// notes its call in the built-in call record and answers 0.
#include <algorithm>
#include <array>
#include <utility>

#include "script/builtinlog.h"
#include "script/builtins.h"
#include "script/interp.h"

namespace {

constexpr size_t kMostCalls = 64;

std::vector<BuiltinCall> calls;

enum Table { kObject, kMission, kGlobal };
constexpr const char* kTableNames[] = {"object", "mission", "global"};

template <Table table, uint16_t number>
int16_t noteCall(int16_t* args) {
    BuiltinCall call{kTableNames[table], number, 0, 0, {}};
    if (currentThread != nullptr) {
        call.argCount = currentThread->argCount;
        if (table != kGlobal) {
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

template <Table table, uint16_t... numbers>
constexpr std::array<ScriptBuiltin, sizeof...(numbers)> makeTable(
    std::integer_sequence<uint16_t, numbers...>) {
    return {noteCall<table, numbers>...};
}

constexpr auto kObjectFuncs = makeTable<kObject>(std::make_integer_sequence<uint16_t, 112>());
constexpr auto kMissionFuncs = makeTable<kMission>(std::make_integer_sequence<uint16_t, 3>());
constexpr auto kGlobalFuncs = makeTable<kGlobal>(std::make_integer_sequence<uint16_t, 75>());

}  // namespace

ScriptBuiltinTable objectCFuncs{kObjectFuncs.data(), kObjectFuncs.size()};
ScriptBuiltinTable missionCFuncs{kMissionFuncs.data(), kMissionFuncs.size()};
ScriptBuiltinTable globalCFuncs{kGlobalFuncs.data(), kGlobalFuncs.size()};

const std::vector<BuiltinCall>& builtinCalls() {
    return calls;
}

void clearBuiltinCalls() {
    calls.clear();
}
