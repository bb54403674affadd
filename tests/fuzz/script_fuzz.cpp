// Fuzzes the interpreter: arbitrary bytes run as the code of a script
// function, with a data segment, an export table that may hold entries of
// the input, and an object array beside it, for a bounded number of slices.
// The program runs on a new game of the demo world, in place of the demo's
// scripts: the ids of its objects, actors and worlds name records in play,
// so that object and method calls get past their checks of the receiver into
// the lookup of its class and method and the built-ins. Every record of the
// demo names class 1, export entry 1, which this program answers with a
// class of its own: method 0 a script method that calls method 2 on its
// receiver, method 1 none and method 2 a member built-in (the object's id).
// A program must finish, abort its thread or end with an engine error, never
// crash or touch memory outside its blocks. Its seeds must run code to its
// end and call a method of a record in play through its class: a member
// built-in run to its end on such a record, which only a method call finds
// (the thread keeps the receiver it ran on).
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/errors/errors.h"
#include "core/mainloop.h"
#include "core/resources/resources.h"
#include "game/saveload.h"
#include "objects/store/objects.h"
#include "script/builtins.h"
#include "script/interp/interp.h"
#include "script/scriptres.h"
#include "script/scriptstate.h"
#include "tests/fuzz/fuzzgame.h"
#include "tests/fuzz/fuzzreach.h"
#include "tools/lib/resources/hreswriter.h"
#include "tools/lib/scripts/scriptasm.h"

namespace {

constexpr int kMostSlices = 64;

std::vector<uint8_t> bytes(std::initializer_list<uint8_t> list) {
    return list;
}

constexpr const char* kRun = "code that a thread ran to its end";
constexpr const char* kMethodRun = "a method found through a record's class and run";
const FuzzPromises promises{kRun, kMethodRun};

// The class of the demo's records, in the program's segments 4 (its method
// table) and 5 (the code of its method 0), assembled in a program whose
// segments 2 and 3 stand for the input's code and the array.
constexpr int16_t kClassSegment = 4;
constexpr const char* kClassSource = R"(
data
    space 64
code Input
    ret
array Items 4
class DemoClass
    method 0 OnItself
    method 1 none
    method 2 builtin 0
code Methods
OnItself:
    enter 0
    mcallv 0, 2, this[0]
    ret
)";

const ScriptProgram& classProgram() {
    static const ScriptProgram program = assembleScript(kClassSource, "the fuzzed class");
    return program;
}

// The object built-ins with the one the class's method 2 names wrapped, so
// that the input learns when it ran to its end on a record in play (a
// built-in's call may throw before it runs, on a stack too short for its
// arguments, or while it runs).
ScriptBuiltin memberBuiltin = nullptr;
bool memberRan = false;

int16_t watchedMember(int16_t* args) {
    const int16_t result = memberBuiltin(args);
    const auto* self = reinterpret_cast<const GameObject*>(currentThread->receiver);
    memberRan = memberRan || (self && (isObject(self) || isActor(self) || isWorld(self)));
    return result;
}

struct WatchedMembers {
    WatchedMembers() : entries(kept.entries, kept.entries + kept.numEntries) {
        memberBuiltin = entries.at(0);
        entries[0] = watchedMember;
        objectCFuncs = {entries.data(), kept.numEntries};
        memberRan = false;
    }
    ~WatchedMembers() { objectCFuncs = kept; }
    WatchedMembers(const WatchedMembers&) = delete;
    WatchedMembers& operator=(const WatchedMembers&) = delete;

    const ScriptBuiltinTable kept = objectCFuncs;
    std::vector<ScriptBuiltin> entries;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const FuzzInput input = startDemoGame();
    if (size < 1)
        return 0;
    // Export 1 is the class, export 2 refers to export 1; the first byte
    // counts up to three more entries, 4 bytes each, taken from the input,
    // so that entries may name each other.
    std::vector<uint8_t> exports = bytes({0, 0, kClassSegment, 0, 0, 0, 0xFD, 0xFF, 1, 0});
    const size_t extra = std::min<size_t>(data[0] % 4 * 4, size - 1);
    exports.insert(exports.end(), data + 1, data + 1 + extra);
    data += 1 + extra;
    size -= 1 + extra;
    // Segment 2 is the rest of the input after a code header naming a
    // string table in segment 3, an array of 4-byte elements.
    std::vector<uint8_t> code = bytes({0, 0, 3, 0, 2, 0});
    code.insert(code.end(), data, data + size);
    HresWriter writer;
    writer.addGroup(MAKE_ID('V', 'A', 'S', 'K'));
    writer.addResource(MAKE_ID('_', '_', 'D', 'A'), std::vector<uint8_t>(64));
    writer.addResource(MAKE_ID('_', 'E', 'X', 'P'), exports);
    writer.addResource(MAKE_ID('C', 'O', 'D', 'E'), code);
    writer.addResource(MAKE_ID('A', 'R', 'R', 'Y'), bytes({4, 0, 2, 0, 'a', 0, 1, 2, 3, 4}));
    writer.addResource(MAKE_ID('C', 'L', 'A', 'S'), classProgram()[kClassSegment].bytes);
    writer.addResource(MAKE_ID('M', 'E', 'T', 'H'), classProgram()[kClassSegment + 1].bytes);
    writer.write("SCRIPTS.HRS");
    startNewGameState();
    ResourceFile* demoScripts = scriptResFile;
    termScripts();
    // The message boxes' modal loops end at once while the game is not running.
    gameRunning = 0;
    auto file = std::make_unique<ResourceFile>("SCRIPTS.HRS", ".\\", "fuzz");
    scriptResFile = file.get();
    alignas(16) std::array<uint8_t, kThreadStackSize> stack{};
    Thread thread;
    const WatchedMembers members;
    try {
        initScripts();
        thread.stackBase = stack.data();
        thread.sp = 502;
        thread.frame = 512;
        thread.codeSeg = 2;
        thread.codeHandle = lockCodeSegment(2);
        thread.pc = 6;
        for (int i = 0; i < kMostSlices && (thread.flags & kThreadAborted) == 0; ++i) {
            if (runSlice(thread) == 1) {
                fuzzReached(kRun);
                break;
            }
        }
    } catch (const EngineError&) {
    }
    // A member built-in runs on the receiver of a method call alone, whose
    // class named it.
    if (memberRan)
        fuzzReached(kMethodRun);
    if (thread.codeHandle != nullptr)
        RMemUnlockHandle(thread.codeHandle);
    termScripts();
    file.reset();
    scriptResFile = demoScripts;
    initScripts();
    clearGameState();
    return 0;
}
