// Every task type in TASK: a game with tasks of each type, most made by the
// tasks themselves as sub-tasks, saves, loads and saves again identical; the
// three types made only by loading are given as records. Records whose
// references name nothing, the wrong type or a task owned twice fail.
#include <initializer_list>
#include <string>

#include "actors/actorstate.h"
#include "actors/combat/hunttokill.h"
#include "actors/tasks/goawaytasks.h"
#include "actors/tasks/gototasks.h"
#include "actors/tasks/hunttasks.h"
#include "actors/tasks/tasktypes.h"
#include "actors/tasks/wandertasks.h"
#include "core/files/savefile.h"
#include "tests/actors/tasktypes_fixture.h"
#include "tests/support/core/chunkfixture.h"

namespace {

// Little-endian words and bytes of hand-made records.
std::string words(std::initializer_list<int> values) {
    std::string out;
    for (int w : values) {
        out += static_cast<char>(w & 0xFF);
        out += static_cast<char>((w >> 8) & 0xFF);
    }
    return out;
}
std::string byte(int value) {
    return std::string(1, static_cast<char>(value));
}

class TaskTypeChunksTest : public TaskTypesTest {
protected:
    void loadAll(const std::string& s, const std::string& t) {
        clearGameState();
        io.read(chunkId("ACTR"), actors, loadActors);
        io.read(chunkId("TSTK"), s, loadTaskStacks);
        io.read(chunkId("TASK"), t, loadTasks);
    }
    static std::string withCount(const std::string& records, int count) {
        return words({count}) + records;
    }
    static std::string types() {
        std::string out;
        for (int16_t id = firstTaskID(); id != NoTask; id = nextTaskID(id))
            out += std::to_string(getTaskAddress(id)->getType()) + " ";
        return out;
    }

    ChunkFixture io;
    std::string actors;
};

TEST_F(TaskTypeChunksTest, EveryTaskTypeSavesLoadsAndSavesAgainIdentical) {
    const TilePoint at{344, 360, 0};
    // A hunt too close to the other villager: go away from it, walking.
    place(kActor, at);
    place(kOther, at + TilePoint{2, 0, 0});
    Task* t =
        newHuntToBeNearActorTask(stackOf(kActor), SpecificActorTarget(actorIDOf(kOther)), 40, true);
    t->stack->setTask(t);
    t->update();
    // A tethered wanderer outside its tether walks back into it.
    t = newTetheredWanderTask(stackOf(kOther), 500, 300, 560, 420);
    t->stack->setTask(t);
    static_cast<WanderTask*>(t)->counter = 3;
    t->update();
    // Hunts to kill: one of an actor out of reach wanders, one walks to its
    // opponent.
    t = newHuntToKillTask(stackOf(0), SpecificActorTarget(actorIDOf(kFirstSpare)), false);
    t->stack->setTask(t);
    t->update();
    t = newHuntToKillTask(stackOf(1), SpecificActorTarget(actorIDOf(kActor)), true);
    t->stack->setTask(t);
    t->update();
    // A hunt to be near a place walks there.
    t = newHuntToBeNearLocationTask(stackOf(2), LocationTarget(at + TilePoint{0, 300, 0}), 20);
    t->stack->setTask(t);
    t->update();
    // Going away from actors; going to an object, at the bottom of a spare
    // actor's stack.
    TaskStack* beast = stackOf(kBeast);
    t = new GoAwayFromActorTask(beast, ActorPropertyTarget(3), false);
    beast->setTask(t);
    t = new GotoObjectTask(stackOf(kFirstSpare), actorAt(0), false);
    t->stack->setTask(t);
    EXPECT_EQ(types(), "11 6 2 1 3 12 0 12 5 8 2 7 4 ");

    actors = io.written(saveActors);
    // Each task made only by loading is the bottom of a stack of its own,
    // 20 to 22, of the next spare actors.
    std::string stacks = io.written(saveTaskStacks);
    const int stackCount = stacks[0] | stacks[1] << 8;
    for (int i = 0; i < 3; i++)
        stacks += words({20 + i, 45 + i, actorIDOf(kFirstSpare + 1 + i), 10, 10});
    stacks = withCount(stacks.substr(2), stackCount + 3);
    const int objectTarget = 5, objectProperty = 6, specificActor = 7;
    const std::string loadedOnly =
        // To be near the other villager as an object, no sub-task, range 30,
        // the count at 7.
        words({45, 9, 20}) + byte(0) +
        words({actorIDOf(kOther), objectTarget, actorIDOf(kOther), 30}) + byte(7) +
        // To possess objects of property 2 by grabbing.
        words({46, 10, 21}) + byte(0) + words({0, objectProperty, 2}) + byte(63) + words({1}) +
        // An actor with the other villager, tracked.
        words({47, 13, 22}) + byte(0) + byte(1) +
        words({actorIDOf(kActor), specificActor, actorIDOf(kActor), actorIDOf(kOther)});
    const std::string saved = io.written(saveTasks);
    const int count = saved[0] | saved[1] << 8;
    std::string tasks = withCount(saved.substr(2) + loadedOnly, count + 3);
    loadAll(stacks, tasks);
    EXPECT_EQ(io.written(saveTasks), tasks);
    EXPECT_EQ(types(), "11 6 2 1 3 12 0 12 5 8 2 7 4 9 10 13 ");
    loadAll(stacks, io.written(saveTasks));
    EXPECT_EQ(io.written(saveTasks), tasks);
}

// Hand-made records of one stack, of the walker, whose bottom is task 0.
std::string gotoRecord(int id, int wander) {
    return words({id, gotoLocationTask, 0, wander, 0, 400, 360, 0}) + byte(255);
}
std::string wanderRecord(int id) {
    return words({id, wanderTask, 0, 0, 5});
}

TEST_F(TaskTypeChunksTest, ReferencesToNothingToTheWrongTypeOrOwnedTwiceAreReadErrors) {
    actors = io.written(saveActors);
    const std::string stacks = words({1, 0, 0, actorIDOf(kActor), 10, 10});
    const std::string goodBase = gotoRecord(0, 1) + wanderRecord(1);
    loadAll(stacks, withCount(goodBase, 2));
    ASSERT_EQ(types(), "2 0 ");
    const std::string huntBoth = words({2, huntToBeNearObjectTask, 0}) + byte(3) + words({1, 0}) +
                                 words({5, actorIDOf(kOther), 30}) + byte(0);
    const std::string huntGotoLocation = words({2, huntToBeNearObjectTask, 0}) + byte(2) +
                                         words({3, 0, 5, actorIDOf(kOther), 30}) + byte(0);
    const struct {
        const char* what;
        std::string stacks, tasks;
    } cases[] = {
        {"a sub-task that is no task", stacks, withCount(gotoRecord(0, 5) + wanderRecord(1), 2)},
        {"a sub-task of a type its owner does not make", stacks,
         withCount(gotoRecord(0, 2) + gotoRecord(2, -1), 2)},
        {"a sub-task of two owners", stacks, withCount(goodBase + gotoRecord(2, 1), 3)},
        {"a bottom owned as a sub-task", words({1, 0, 1, actorIDOf(kActor), 10, 10}),
         withCount(goodBase, 2)},
        {"a hunt with both kinds of sub-task", stacks,
         withCount(gotoRecord(0, -1) + wanderRecord(1) + huntBoth, 3)},
        {"a hunt of objects going to a location", stacks,
         withCount(goodBase + gotoRecord(3, -1) + huntGotoLocation, 4)},
        {"an object that is none", stacks,
         withCount(gotoRecord(0, -1) + words({2, goAwayFromObjectTask, 0, -1}) + byte(0) +
                       words({0x7000}),
                   2)},
        {"an actor target that is a place", stacks,
         withCount(gotoRecord(0, -1) + words({2, goAwayFromActorTask, 0, -1}) + byte(0) +
                       words({Target::location, 1, 2, 3}),
                   2)},
        {"a hunt's object that is a limbo record", stacks,
         withCount(
             gotoRecord(0, -1) + words({2, huntActorWithObjectTask, 0}) + byte(0) + byte(1) +
                 words({actorIDOf(kActor), Target::specificActor, actorIDOf(kActor), ObjectLimbo}),
             2)},
        {"a target of no type", stacks,
         withCount(
             gotoRecord(0, -1) + words({2, goAwayFromActorTask, 0, -1}) + byte(0) + words({99, 1}),
             2)},
        {"a hunt cut short", stacks, withCount(gotoRecord(0, -1) + huntBoth.substr(0, 9), 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(loadAll(c.stacks, c.tasks), SaveGameReadError);
    }
}

}  // namespace
