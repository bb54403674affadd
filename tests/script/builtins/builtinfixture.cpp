/*
 * Puts a small assembled program in place of the demo's scripts and lets a test call single
 * built-ins through it. The helpers member, global and mission only build the text of a call; run
 * assembles it, loads it and hands back word 14, the answer. The scripts must be shut down before
 * their resource file is replaced and started again afterwards, an order that set-up, each run and
 * tear-down all keep.
 */
#include "tests/script/builtins/builtinfixture.h"

#include "core/resources/resources.h"
#include "objects/neighbours/script.h"
#include "objects/prototypes/protos.h"
#include "script/scriptstate.h"
#include "tests/support/core/failed_check.h"
#include "tests/support/script/builtin_program.h"

namespace {

std::string afterCall(const std::string& after) {
    return after.empty() ? "" : "    drop\n" + after;
}

}  // namespace

void BuiltinTest::SetUp() {
    DemoGameTest::SetUp();
    demoScripts = scriptResFile;
    termScripts();
    // The things are found by their place in the village, as their ids are not fixed here.
    for (ObjectID id = 0; id < static_cast<ObjectID>(objectCount); ++id) {
        const GameObject* obj = object(id);
        if (obj->IDParent() != kVillage)
            continue;
        if (obj->location == TilePoint{300, 300, 0})
            chest = id;
        else if (obj->location == TilePoint{340, 280, 0})
            rock = id;
    }
    ASSERT_NE(chest, Nothing);
    ASSERT_NE(rock, Nothing);
    // Tells the chest's contents apart by prototype: what shares the rock's is the inner rock, the
    // rest is the key. The rock must be found first.
    for (ObjectID id = object(chest)->childID; id != Nothing; id = object(id)->siblingID)
        (object(id)->protoNum == object(rock)->protoNum ? innerRock : key) = id;
    ASSERT_NE(key, Nothing);
    ASSERT_NE(innerRock, Nothing);
}

void BuiltinTest::TearDown() {
    // The scripts end before their file is freed, and the demo's file is back before they restart.
    termScripts();
    file.reset();
    scriptResFile = demoScripts;
    initScripts();
    DemoGameTest::TearDown();
}

int16_t BuiltinTest::run(const std::string& body, uint8_t expected) {
    termScripts();
    writeBuiltinProgram(body, "BUILTINS.HRS");
    // Frees the former run's file, which the scripts above have let go.
    file = std::make_unique<ResourceFile>("BUILTINS.HRS", ".\\", "builtins");
    scriptResFile = file.get();
    initScripts();
    ScriptArgs args;
    EXPECT_EQ(runScript(kBuiltinMainEntry, args), expected) << body;
    return args.word[14];
}

int16_t BuiltinTest::member(ObjectID id, int k, std::initializer_list<int> args,
                            const std::string& after) {
    return run(pushWords(args) + "    mcall " + std::to_string(args.size()) + ", " +
               std::to_string(kMemberMethodBase + k) + ", ref[-1, " + std::to_string(id) + "]\n" +
               afterCall(after));
}

int16_t BuiltinTest::global(int f, std::initializer_list<int> args, const std::string& after,
                            uint8_t expected) {
    return run(pushWords(args) + "    ccall " + std::to_string(args.size()) + ", " +
                   std::to_string(f) + "\n" + afterCall(after),
               expected);
}

int16_t BuiltinTest::mission(int16_t index, int k, std::initializer_list<int> args) {
    return run(pushWords(args) + "    mcall " + std::to_string(args.size()) + ", " +
               std::to_string(k) + ", ref[-4, " + std::to_string(index) + "]\n");
}

std::string BuiltinTest::failure(const std::function<void()>& call) {
    return failedCheckText(call);
}

std::vector<int> BuiltinTest::numbersIn(const ScriptBuiltinTable& table, ScriptBuiltin f,
                                        ScriptBuiltin fixed) {
    std::vector<int> numbers;
    // Ascending, so numberOf takes the lowest number.
    for (int n = 0; n < table.numEntries; ++n)
        if (table.entries[n] == f || table.entries[n] == fixed)
            numbers.push_back(n);
    return numbers;
}
