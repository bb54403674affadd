// The script interpreter on a compute loop, beside the same loop in Lua 5.4
// as a reference: instructions a second, and how many times as fast Lua
// runs the loop.
#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "core/resources.h"
#include "core/services/script.h"
#include "script/interp.h"
#include "script/scriptres.h"
#include "tools/lib/scriptasm.h"
#include "tools/lib/toolheap.h"

namespace {

// sum = (sum * 13 + i) % 1000 for i from n down to 1; n in thread variable 0.
constexpr std::string_view kScriptLoop = R"(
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
)";
constexpr int64_t kInstructionsPerRound = 11;
constexpr int64_t kInstructionsAround = 7;

constexpr const char* kLuaLoop = R"(
return function(n)
    local sum = 0
    for i = n, 1, -1 do sum = (sum * 13 + i) % 1000 end
    return sum
end
)";

constexpr int16_t kRounds = 1000;

double scriptRoundsPerSecond = 0;
double luaRoundsPerSecond = 0;

// Times the benchmark's loop and reports rounds (and instructions) a second.
template <typename Run>
void timeRounds(benchmark::State& state, double& roundsPerSecond, Run run) {
    int64_t answer = -1;
    int64_t runs = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        answer = run();
        ++runs;
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    roundsPerSecond = static_cast<double>(runs) * kRounds / took.count();
    state.counters["rounds/s"] =
        benchmark::Counter(static_cast<double>(runs) * kRounds, benchmark::Counter::kIsRate);
    state.counters["answer"] = static_cast<double>(answer);
}

void scriptLoop(benchmark::State& state) {
    ToolHeap heap;
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "SCRIPT_BENCH.HRS";
    HresWriter writer;
    addScriptGroup(writer, assembleScript(kScriptLoop, "bench"));
    writer.write(path.string());
    ResourceFile file(path.c_str(), ".\\", "bench");
    scriptResFile = &file;
    initScripts();
    alignas(16) std::array<uint8_t, kThreadStackSize> stack{};
    RMemHandle code = lockCodeSegment(2);
    timeRounds(state, scriptRoundsPerSecond, [&] {
        stack.fill(0);
        Thread thread;
        thread.stackBase = stack.data();
        thread.sp = 502;
        thread.frame = 512;
        thread.codeSeg = 2;
        thread.codeHandle = code;
        thread.pc = 6;
        thread.threadVars[0] = kRounds;
        while (runSlice(thread) == 0) {
        }
        return thread.returnValue;
    });
    state.counters["instructions/s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) *
            static_cast<double>(kInstructionsPerRound * kRounds + kInstructionsAround),
        benchmark::Counter::kIsRate);
    RMemUnlockHandle(code);
    termScripts();
    scriptResFile = nullptr;
    file.close();
    std::filesystem::remove(path);
}
BENCHMARK(scriptLoop);

void luaLoop(benchmark::State& state) {
    std::unique_ptr<lua_State, decltype(&lua_close)> lua(luaL_newstate(), lua_close);
    luaL_openlibs(lua.get());
    if (luaL_dostring(lua.get(), kLuaLoop) != LUA_OK) {
        state.SkipWithError(lua_tostring(lua.get(), -1));
        return;
    }
    const int function = luaL_ref(lua.get(), LUA_REGISTRYINDEX);
    timeRounds(state, luaRoundsPerSecond, [&] {
        lua_rawgeti(lua.get(), LUA_REGISTRYINDEX, function);
        lua_pushinteger(lua.get(), kRounds);
        lua_call(lua.get(), 1, 1);
        const lua_Integer answer = lua_tointeger(lua.get(), -1);
        lua_pop(lua.get(), 1);
        return answer;
    });
}
BENCHMARK(luaLoop);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (scriptRoundsPerSecond > 0 && luaRoundsPerSecond > 0)
        std::printf("Lua 5.4 runs the loop %.1f times as fast as the interpreter\n",
                    luaRoundsPerSecond / scriptRoundsPerSecond);
    return 0;
}
