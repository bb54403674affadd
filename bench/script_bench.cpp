// The script interpreter beside Lua 5.4 as a reference, on three programs
// that both run the same way: a compute loop, a recursion (calls and
// returns) and a loop of method calls on an object. Reports rounds (and, for
// the compute loop, instructions) a second, and how many times as fast Lua
// runs each.
#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "core/resources/resources.h"
#include "objects/neighbours/script.h"
#include "script/interp/interp.h"
#include "script/scriptres.h"
#include "script/scriptstate.h"
#include "tools/lib/scripts/scriptasm.h"
#include "tools/lib/toolheap.h"

namespace {

// Each program's function at offset 6 of segment 2 takes n in thread
// variable 0, and each Lua chunk returns the same function of n.
struct Program {
    const char* name;
    std::string_view script;
    const char* lua;
    int16_t n;
    // What one run counts as rounds: loop turns or calls.
    double rounds;
};

// sum = (sum * 13 + i) % 1000 for i from n down to 1.
constexpr Program kCompute = {"compute", R"(
code main
    enter 4
    pushzero
    popword frame[-2]
    pushword var[0]
    popword frame[-4]
loop:
    pushword frame[-2]
    pushconst 13
    mul
    pushword frame[-4]
    add
    pushconst 1000
    mod
    popword frame[-2]
    dec frame[-4]
    pushword frame[-4]
    jnz loop
    pushword frame[-2]
    retval
)",
                              R"(
return function(n)
    local sum = 0
    for i = n, 1, -1 do sum = (sum * 13 + i) % 1000 end
    return sum
end
)",
                              1000, 1000};
constexpr int64_t kComputeInstructionsPerRound = 11;
constexpr int64_t kComputeInstructionsAround = 7;

// fib(n) by its two recursive calls: fib(16) makes 3193 calls.
constexpr Program kRecursion = {"recursion", R"(
code main
    enter 0
    pushword var[0]
    call 1, Fib
    retval
Fib:
    enter 0
    pushword frame[8]
    pushconst 2
    lt
    jz recurse
    pushword frame[8]
    retval
recurse:
    pushword frame[8]
    pushconst 2
    sub
    call 1, Fib
    pushword frame[8]
    pushconst 1
    sub
    call 1, Fib
    add
    retval
)",
                                R"(
local function fib(n)
    if n < 2 then return n end
    return fib(n - 2) + fib(n - 1)
end
return fib
)",
                                16, 3193};

// n calls of a method that adds its argument to a field of its object.
constexpr Program kMethods = {"methods", R"(
code main
    enter 2
    pushzero
    popword elem[objects, 0, 4]
    pushword var[0]
    popword frame[-2]
again:
    pushword frame[-2]
    mcallv 1, 0, elem[objects, 0, 0]
    dec frame[-2]
    pushword frame[-2]
    jnz again
    pushword elem[objects, 0, 4]
    retval
Bump:
    enter 0
    pushword this[4]
    pushword frame[12]
    add
    popword this[4]
    ret

class Counter
    method 0 Bump

array objects 6
    ref Counter
    word 0
)",
                              R"(
local counter = {total = 0}
function counter:bump(i) self.total = self.total + i end
return function(n)
    counter.total = 0
    for i = n, 1, -1 do counter:bump(i) end
    return counter.total
end
)",
                              1000, 1000};

struct Rates {
    double script = 0;
    double lua = 0;
};
std::array<Rates, 3> rates;

// Times a benchmark's runs and reports rounds a second.
template <typename Run>
void timeRounds(benchmark::State& state, const Program& program, double& roundsPerSecond, Run run) {
    int64_t answer = -1;
    int64_t runs = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        answer = run();
        ++runs;
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    roundsPerSecond = static_cast<double>(runs) * program.rounds / took.count();
    state.counters["rounds/s"] =
        benchmark::Counter(static_cast<double>(runs) * program.rounds, benchmark::Counter::kIsRate);
    state.counters["answer"] = static_cast<double>(answer);
}

void runScript(benchmark::State& state, const Program& program, double& roundsPerSecond) {
    ToolHeap heap;
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "SCRIPT_BENCH.HRS";
    HresWriter writer;
    addScriptGroup(writer, assembleScript(program.script, program.name));
    writer.write(path.string());
    ResourceFile file(path.c_str(), ".\\", "bench");
    scriptResFile = &file;
    initScripts();
    alignas(16) std::array<uint8_t, kThreadStackSize> stack{};
    RMemHandle code = lockCodeSegment(2);
    timeRounds(state, program, roundsPerSecond, [&] {
        stack.fill(0);
        Thread thread;
        thread.stackBase = stack.data();
        thread.sp = 502;
        thread.frame = 512;
        thread.codeSeg = 2;
        thread.codeHandle = code;
        thread.pc = 6;
        thread.threadVars[0] = program.n;
        // As the engine's synchronous runs do: slice after slice while the
        // thread neither waits nor ends, at most 4000.
        while (runSlices(thread, 4000, 0).finished == 0) {
        }
        return thread.returnValue;
    });
    RMemUnlockHandle(code);
    termScripts();
    scriptResFile = nullptr;
    file.close();
    std::filesystem::remove(path);
}

void runLua(benchmark::State& state, const Program& program, double& roundsPerSecond) {
    std::unique_ptr<lua_State, decltype(&lua_close)> lua(luaL_newstate(), lua_close);
    luaL_openlibs(lua.get());
    if (luaL_dostring(lua.get(), program.lua) != LUA_OK) {
        state.SkipWithError(lua_tostring(lua.get(), -1));
        return;
    }
    const int function = luaL_ref(lua.get(), LUA_REGISTRYINDEX);
    timeRounds(state, program, roundsPerSecond, [&] {
        lua_rawgeti(lua.get(), LUA_REGISTRYINDEX, function);
        lua_pushinteger(lua.get(), program.n);
        lua_call(lua.get(), 1, 1);
        const lua_Integer answer = lua_tointeger(lua.get(), -1);
        lua_pop(lua.get(), 1);
        return answer;
    });
}

void scriptLoop(benchmark::State& state) {
    runScript(state, kCompute, rates[0].script);
    state.counters["instructions/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) *
                               static_cast<double>(kComputeInstructionsPerRound * kCompute.n +
                                                   kComputeInstructionsAround),
                           benchmark::Counter::kIsRate);
}
void luaLoop(benchmark::State& state) {
    runLua(state, kCompute, rates[0].lua);
}
void scriptRecursion(benchmark::State& state) {
    runScript(state, kRecursion, rates[1].script);
}
void luaRecursion(benchmark::State& state) {
    runLua(state, kRecursion, rates[1].lua);
}
void scriptMethods(benchmark::State& state) {
    runScript(state, kMethods, rates[2].script);
}
void luaMethods(benchmark::State& state) {
    runLua(state, kMethods, rates[2].lua);
}
BENCHMARK(scriptLoop);
BENCHMARK(luaLoop);
BENCHMARK(scriptRecursion);
BENCHMARK(luaRecursion);
BENCHMARK(scriptMethods);
BENCHMARK(luaMethods);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const Program* programs[] = {&kCompute, &kRecursion, &kMethods};
    for (size_t i = 0; i < rates.size(); ++i) {
        if (rates[i].script > 0 && rates[i].lua > 0) {
            std::printf("Lua 5.4 runs the %s program %.2f times as fast as the interpreter\n",
                        programs[i]->name, rates[i].lua / rates[i].script);
        }
    }
    return 0;
}
