// A new game of the demo world with the built-in program of the tests
// (tests/support/script/builtin_program.h) in place of the demo's. Each call
// assembles a function that pushes its arguments, calls one built-in and
// answers what the built-in answered. A test names the built-in it calls as
// the tables name it; the call finds its number there.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "actors/builtins/actorbuiltin.h"
#include "core/resources/resfile.h"
#include "script/builtinargs.h"
#include "script/builtins/globalbuiltins.h"
#include "script/builtins/objectbuiltins.h"
#include "tests/support/demo/demo_game_test.h"
#include "tests/support/script/builtin_program.h"

class BuiltinTest : public DemoGameTest {
protected:
    static constexpr uint16_t kMissionClass = kMissionMembersClass;

    void SetUp() override;
    void TearDown() override;

    // Runs `body` (instructions that leave a word on the stack) as the
    // program's function and answers that word; the run must end as
    // `expected` says.
    int16_t run(const std::string& body, uint8_t expected = 2);
    // Member k of object `id`, global f, member k of mission `index`, with
    // the arguments from the first; `after` runs once the call is made and
    // its answer dropped, and leaves the answer in its place.
    int16_t member(ObjectID id, int k, std::initializer_list<int> args,
                   const std::string& after = "");
    int16_t global(int f, std::initializer_list<int> args, const std::string& after = "",
                   uint8_t expected = 2);
    int16_t mission(int16_t index, int k, std::initializer_list<int> args);

    // The numbers at which `table` holds built-in F, itself or read through
    // fixedArgs, in order; the first of them.
    template <ScriptBuiltin F>
    static std::vector<int> numbersOf(const ScriptBuiltinTable& table) {
        return numbersIn(table, F, fixedArgs<F>);
    }
    template <ScriptBuiltin F>
    static int numberOf(const ScriptBuiltinTable& table) {
        const std::vector<int> numbers = numbersOf<F>(table);
        EXPECT_FALSE(numbers.empty()) << "a built-in the table does not hold";
        return numbers.empty() ? -1 : numbers.front();
    }
    // The calls above, of the built-in F.
    template <ScriptBuiltin F>
    int16_t member(ObjectID id, std::initializer_list<int> args, const std::string& after = "") {
        return member(id, numberOf<F>(objectCFuncs), args, after);
    }
    template <ScriptBuiltin F>
    int16_t global(std::initializer_list<int> args, const std::string& after = "",
                   uint8_t expected = 2) {
        return global(numberOf<F>(globalCFuncs), args, after, expected);
    }
    template <ScriptBuiltin F>
    int16_t mission(int16_t index, std::initializer_list<int> args) {
        return mission(index, numberOf<F>(missionCFuncs), args);
    }
    // The text of a failed check that the call ends with; empty when none.
    std::string failure(const std::function<void()>& call);

    // The demo world's things: the chest with the key and a rock inside,
    // and the rock beside it.
    ObjectID chest = Nothing, key = Nothing, innerRock = Nothing, rock = Nothing;

private:
    static std::vector<int> numbersIn(const ScriptBuiltinTable& table, ScriptBuiltin f,
                                      ScriptBuiltin fixed);

    ResourceFile* demoScripts = nullptr;
    std::unique_ptr<ResourceFile> file;
};
