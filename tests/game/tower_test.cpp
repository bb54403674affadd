#include "core/tower.h"
#include "game/towersteps.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/errors/errors.h"
#include "core/errors/msgout.h"
#include "core/panels/mouseptr.h"
#include "core/platform/mouse.h"
#include "script/scriptres.h"
#include "tests/support/core/core_state.h"
#include "tests/support/demo/demo_world.h"
#include "tests/support/process/tempdir.h"
#include "tests/support/screen/scripted_console.h"
#include "tools/lib/toolheap.h"

namespace {

std::vector<std::string> trace;

// What each test step of a small table does when run.
enum class Act { Succeed, Fail, ThrowEngine, ThrowGame, ThrowOther };
std::array<Act, 4> acts;
bool termThrows = false;

template <int Id>
int32_t initStep() {
    trace.push_back("init " + std::to_string(Id));
    switch (acts[Id]) {
        case Act::Succeed:
            return 1;
        case Act::Fail:
            return 0;
        case Act::ThrowEngine:
            throw EngineError("engine failure in step %d\n", Id);
        case Act::ThrowGame:
            throw GameError(25, "step %d", Id);
        case Act::ThrowOther:
            throw 42;
    }
    return 0;
}

template <int Id>
void termStep() {
    trace.push_back("term " + std::to_string(Id));
    if (termThrows && Id == 2)
        throw EngineError("term failure\n");
}

// Four steps stored out of step order, as the game's table is.
constexpr TowerRecord smallRecords[] = {
    {2, initStep<2>, termStep<2>, 19},
    {0, initStep<0>, termStep<0>, 35},
    {3, initStep<3>, termStep<3>, 22},
    {1, initStep<1>, termStep<1>, 16},
};
constexpr TowerTable smallTable = {4, smallRecords};

class TowerTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetCoreState();
        trace.clear();
        acts.fill(Act::Succeed);
        termThrows = false;
        setConsole(&console);
        selectMessageOutput(kTextPromptOutput);
    }
    void TearDown() override {
        resetCoreState();
        setConsole(nullptr);
    }
    ScriptedConsole console;
};

TEST_F(TowerTest, RunsStepsInIdOrderAndUndoesThemInReverse) {
    EXPECT_EQ(runTower(smallTable), 1);
    EXPECT_EQ(towerStep, 4);
    shutdownInitTower();
    EXPECT_EQ(towerStep, 0);
    EXPECT_EQ(trace, (std::vector<std::string>{"init 0", "init 1", "init 2", "init 3", "term 3",
                                               "term 2", "term 1", "term 0"}));
    EXPECT_EQ(console.text(), "");
}

TEST_F(TowerTest, AFailedStepReportsItsCodeAndOnlyTheFinishedStepsAreUndone) {
    for (Act act : {Act::Fail, Act::ThrowEngine, Act::ThrowOther}) {
        SCOPED_TRACE(static_cast<int>(act));
        trace.clear();
        console.clearText();
        acts.fill(Act::Succeed);
        acts[2] = act;
        EXPECT_EQ(runTower(smallTable), 0);
        EXPECT_EQ(towerStep, 2);
        shutdownInitTower();
        EXPECT_EQ(trace,
                  (std::vector<std::string>{"init 0", "init 1", "init 2", "term 1", "term 0"}));
        // Step 2's code 19; the tower's own text with its numbers is not shown.
        EXPECT_NE(console.text().find("Could not initialize the audio"), std::string::npos);
        EXPECT_EQ(console.text().find("Tower Initialization"), std::string::npos);
    }
}

TEST_F(TowerTest, AGameErrorFromAStepIsReportedWithItsOwnText) {
    acts[1] = Act::ThrowGame;
    console.queueKeys("y");
    EXPECT_EQ(runTower(smallTable), 0);
    EXPECT_EQ(towerStep, 1);
    const std::string out = console.text();
    EXPECT_NE(out.find("Sound driver not detected. Continue anyway?"), std::string::npos);
    EXPECT_EQ(out.find("This game requires a mouse"), std::string::npos);
}

TEST_F(TowerTest, AThrowingTermDoesNotStopTheShutdown) {
    termThrows = true;
    ASSERT_EQ(runTower(smallTable), 1);
    shutdownInitTower();
    EXPECT_EQ(towerStep, 0);
    EXPECT_EQ(trace.back(), "term 0");
}

// Each step stands once in the table, wherever it is stored; six steps carry
// error codes of their own, every other the general one.
TEST_F(TowerTest, GameTableHoldsEachOfTheFortyStepsOnceWithItsCode) {
    const std::map<int32_t, int> ownCodes = {{7, 9},   {9, 19},  {11, 18},
                                             {12, 20}, {15, 22}, {24, 16}};
    ASSERT_EQ(towerTable.count, 40);
    std::map<int32_t, int> codes;
    for (int32_t r = 0; r < towerTable.count; ++r)
        codes.emplace(towerTable.records[r].id, towerTable.records[r].errorCode);
    ASSERT_EQ(codes.size(), 40u);
    EXPECT_EQ(codes.begin()->first, 0);
    EXPECT_EQ(codes.rbegin()->first, 39);
    for (const auto& [id, code] : codes) {
        const auto own = ownCodes.find(id);
        EXPECT_EQ(code, own != ownCodes.end() ? own->second : 35) << id;
    }
}

// The game's own steps, each wrapped so the order in which they run shows.
template <size_t R>
int32_t tracedInit() {
    trace.push_back("init " + std::to_string(towerTable.records[R].id));
    return towerTable.records[R].init();
}
template <size_t R>
void tracedTerm() {
    trace.push_back("term " + std::to_string(towerTable.records[R].id));
    towerTable.records[R].term();
}
template <size_t... R>
std::array<TowerRecord, sizeof...(R)> tracedRecords(std::index_sequence<R...>) {
    return {TowerRecord{towerTable.records[R].id, tracedInit<R>, tracedTerm<R>,
                        towerTable.records[R].errorCode}...};
}

TEST_F(TowerTest, GameTowerRunsAllFortyStepsAndUndoesThemAll) {
    ScopedTempDir dir;
    copyDemoWorld(dir.path());
    static const auto traced = tracedRecords(std::make_index_sequence<40>());
    const TowerTable table = {40, traced.data()};
    ASSERT_EQ(runTower(table), 1) << console.text();
    EXPECT_EQ(towerStep, 40);
    shutdownInitTower();
    ASSERT_EQ(trace.size(), 80u);
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(trace[i], "init " + std::to_string(i));
        EXPECT_EQ(trace[79 - i], "term " + std::to_string(i));
    }
}

// The game heap's block is asked of the newest heap when one exists; one too
// small to hold it fails step 7 with code 9, and only steps 6 to 0 are undone.
TEST_F(TowerTest, AGameHeapThatCannotBeHadFailsStepSevenWithCodeNine) {
    ScopedTempDir dir;
    copyDemoWorld(dir.path());
    const ToolHeap small(64 * 1024);
    EXPECT_EQ(runInitTower(), 0);
    EXPECT_EQ(towerStep, 7);
    shutdownInitTower();
    EXPECT_EQ(towerStep, 0);
    EXPECT_NE(console.text().find("You do not have sufficient virtual memory available"),
              std::string::npos)
        << console.text();
}

TEST_F(TowerTest, WithoutAMouseThePointerStepFailsAndTakesBackItsImage) {
    ScopedTempDir dir;
    copyDemoWorld(dir.path());
    setMouseDriverInstalled(false);
    EXPECT_EQ(runInitTower(), 0);
    setMouseDriverInstalled(true);
    EXPECT_EQ(towerStep, 24);
    EXPECT_FALSE(mouseImageSet());
    shutdownInitTower();
    // The buffered message reaches the console when the buffer output goes.
    EXPECT_NE(console.text().find("This game requires a mouse. No mouse driver was detected."),
              std::string::npos);
}

// A new game reads the world's objects and actors from the object file by
// the rules a saved game's records are read by: a record in play has a
// prototype, one in a limbo needs none; its own script class, and an
// actor's schedule, is 0 or an entry of the program's export table, the last
// one included. A record that breaks them fails the new game's step with the
// internal error and the store's own text, and the start undoes the steps
// before it; one on the right side of each rule starts.
TEST_F(TowerTest, AWorldRecordThatASavedGameWouldBeRefusedForStopsTheStart) {
    // The demo's chest (object 4) lies in the village and holds the key
    // (object 6); an object's prototype is word 0 of its record, its holder
    // word 10 and its script class word 12. An actor's script class is word
    // 12 of its record, its schedule word 71: the first villager is actor 3.
    // The demo's program has nine exports.
    constexpr int kChest = 4, kKey = 6, kVillager = 3;
    constexpr uint16_t kLastExport = 9, kNone = 0xFFFF;
    constexpr const char* kObjects = "Unable to load Objects";
    constexpr const char* kActors = "Unable to load Actors";
    const struct {
        const char* what;
        std::vector<RecordWord> words;
        const char* refusal;  // null: the game starts
    } cases[] = {
        {"an object in a world with no prototype", {{"OBJE", kChest, 0, kNone}}, kObjects},
        {"an object in limbo with no prototype",
         {{"OBJE", kChest, 0, kNone}, {"OBJE", kChest, 10, 0}},
         nullptr},
        {"an object in the important limbo with no prototype",
         {{"OBJE", kChest, 0, kNone}, {"OBJE", kChest, 10, 3}},
         nullptr},
        {"an object in the chest, past the limbo records, with no prototype",
         {{"OBJE", kKey, 0, kNone}},
         kObjects},
        {"an object in limbo with a prototype below none",
         {{"OBJE", kChest, 0, 0xFFFE}, {"OBJE", kChest, 10, 0}},
         kObjects},
        {"an object of the last export", {{"OBJE", kChest, 12, kLastExport}}, nullptr},
        {"an object of an export past the table",
         {{"OBJE", kChest, 12, kLastExport + 1}},
         kObjects},
        {"an actor of the last export", {{"ACTO", kVillager, 12, kLastExport}}, nullptr},
        {"an actor of an export past the table",
         {{"ACTO", kVillager, 12, kLastExport + 1}},
         kActors},
        {"a schedule of the last export", {{"ACTO", kVillager, 71, kLastExport}}, nullptr},
        {"a schedule past the table", {{"ACTO", kVillager, 71, kLastExport + 1}}, kActors},
        {"a schedule below 0", {{"ACTO", kVillager, 71, kNone}}, kActors},
        {"an actor with no prototype", {{"ACTO", kVillager, 0, kNone}}, kActors},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedTempDir dir;
        copyDemoWorld(dir.path());
        ASSERT_TRUE(packDemoRecords(dir.path(), c.words));
        // Each start begins where the program does.
        resetCoreState();
        selectMessageOutput(kTextPromptOutput);
        console.clearText();
        if (c.refusal == nullptr) {
            ASSERT_EQ(runInitTower(), 1) << console.text();
            EXPECT_EQ(exportTableEntries(), kLastExport);
            shutdownInitTower();
            continue;
        }
        EXPECT_EQ(runInitTower(), 0);
        EXPECT_EQ(towerStep, 36);
        shutdownInitTower();
        EXPECT_EQ(towerStep, 0);
        EXPECT_NE(console.text().find("An internal program error has been detected"),
                  std::string::npos)
            << console.text();
        EXPECT_NE(console.text().find(c.refusal), std::string::npos) << console.text();
    }
}

}  // namespace
