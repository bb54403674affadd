// Fuzzes the built-in functions with the arguments that scripts give them:
// each input is a list of calls, each a table (global, object member or
// mission member), a number, a receiver (an object, or the index of a
// mission, which a global call makes) and up to eight argument words,
// assembled into a script function and run on a new game of the demo world.
// Words may name the game's real objects, actors and worlds, so that calls
// reach past the first checks. A run either ends or stops with the engine's
// errors; it never crashes or touches memory outside its stores.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/errors/errors.h"
#include "core/mainloop.h"
#include "core/panels/panel.h"
#include "core/resources/resfile.h"
#include "core/resources/resources.h"
#include "game/saveload.h"
#include "objects/neighbours/script.h"
#include "objects/store/objects.h"
#include "script/builtins.h"
#include "script/missions.h"
#include "script/scriptstate.h"
#include "tests/fuzz/fuzzgame.h"
#include "tests/fuzz/fuzzreach.h"
#include "tests/support/script/builtin_program.h"

namespace {

constexpr int kMostCalls = 8;

constexpr const char* kFinished = "calls that ran to their end";
constexpr const char* kMemberFinished = "a member built-in's call that ran to its end";
constexpr const char* kMissionFinished = "a mission built-in's call that ran to its end";
const FuzzPromises promises{kFinished, kMemberFinished, kMissionFinished};

// The calls of an input by the table they call: object members, missions.
struct MemberCalls {
    int objects = 0;
    int missions = 0;
};

class Input {
public:
    Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    uint16_t word() { return static_cast<uint16_t>(byte() | byte() << 8); }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

// A word of the input, or with its selector an id of the game's records.
int argument(Input& in) {
    const uint8_t kind = in.byte();
    const uint16_t value = in.word();
    switch (kind % 8) {
        case 0:
            return objectCount > 0 ? value % objectCount : value;
        case 1:
            return ActorBaseID + value % (actorCount > 0 ? actorCount : 1);
        case 2:
            return WorldBaseID + value % 4;
        case 3:
            return value % kStringCount;
        case 4:
            return value % 64;
        default:
            return static_cast<int16_t>(value);
    }
}

// A call's text, counted in `members`.
std::string call(Input& in, MemberCalls& members) {
    const uint8_t table = in.byte() % 3;
    const uint8_t number = in.byte();
    const int receiver = argument(in);
    const int argc = in.byte() % 9;
    std::string text;
    int words[8] = {};
    for (int i = 0; i < argc; ++i)
        words[i] = argument(in);
    for (int i = argc - 1; i >= 0; --i)
        text += "    pushconst " + std::to_string(words[i]) + "\n";
    const std::string count = std::to_string(argc);
    switch (table) {
        case 0:
            text += "    ccallv " + count + ", " +
                    std::to_string(number % globalCFuncs.numEntries) + "\n";
            break;
        case 1:
            members.objects++;
            text += "    mcallv " + count + ", " +
                    std::to_string(kMemberMethodBase + number % objectCFuncs.numEntries) +
                    ", ref[-1, " + std::to_string(static_cast<uint16_t>(receiver)) + "]\n";
            break;
        default:
            members.missions++;
            text += "    mcallv " + count + ", " +
                    std::to_string(number % missionCFuncs.numEntries) + ", ref[-4, " +
                    std::to_string(static_cast<uint16_t>(receiver) % kMissionCount) + "]\n";
            break;
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const FuzzInput input = startDemoGame();
    Input in(data, size);
    std::string body;
    MemberCalls members;
    for (int i = 0; i < kMostCalls && !in.empty(); ++i)
        body += call(in, members);
    body += "    pushzero\n";
    startNewGameState();
    ResourceFile* demoScripts = scriptResFile;
    termScripts();
    // The message boxes' modal loops end at once while the game is not running.
    gameRunning = 0;
    std::unique_ptr<ResourceFile> file;
    try {
        writeBuiltinProgram(body, "BUILTINS.HRS");
        file = std::make_unique<ResourceFile>("BUILTINS.HRS", ".\\", "builtins");
        scriptResFile = file.get();
        initScripts();
        ScriptArgs args;
        if (runScript(kBuiltinMainEntry, args) == kScriptFinished) {
            fuzzReached(kFinished);
            if (members.objects > 0)
                fuzzReached(kMemberFinished);
            if (members.missions > 0)
                fuzzReached(kMissionFinished);
        }
    } catch (const EngineError&) {
    }
    termScripts();
    file.reset();
    scriptResFile = demoScripts;
    initScripts();
    clearGameState();
    // The interface lock of the calls is taken off for the next new game,
    // which wants the interface's keys; a failed unlock leaves its count
    // below 0.
    while (lockUINest > 0)
        lockUI(false);
    lockUINest = 0;
    return 0;
}
