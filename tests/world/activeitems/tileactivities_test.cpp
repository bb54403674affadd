// Tile activities: their ends, the threads that wait on them, and the TACT
// chunk.
#include "core/files/savefile.h"
#include "tests/world/activeevents.h"

namespace {

using TileActivityTest = ActiveEventTest;

std::string savedTasks() {
    return ChunkFixture().written(saveTileActivityTasks);
}
std::string savedStates() {
    return ChunkFixture().written(saveActiveItemStates);
}
std::string le16(uint16_t value) {
    return {char(value & 0xFF), char(value >> 8)};
}

// A task whose item is already there ends at the next update and wakes its
// waiter; a new request wakes the waiter of the request before.
TEST_F(TileActivityTest, ATaskAtItsEndFinishesAtTheNextUpdateAndWakesItsWaiter) {
    Thread* first = newThread();
    Thread* second = newThread();
    first->flags = second->flags = kThreadWaiting;
    item(probe)->setState(3);
    TileActivityTask::openTAG(item(probe));
    EXPECT_TRUE(TileActivityTask::setWaitingThread(item(probe), threadID(first)));
    TileActivityTask::moveToState(item(probe), 3, threadID(second));
    EXPECT_EQ(first->flags & kThreadWaiting, 0);
    EXPECT_NE(second->flags & kThreadWaiting, 0);
    updateTileActivityTasks();
    EXPECT_EQ(second->flags & kThreadWaiting, 0);
    EXPECT_EQ(item(probe)->getState(), 3);
    EXPECT_EQ(TileActivityTask::find(item(probe)), nullptr);

    // Moving down toward a state, a step at a time.
    TileActivityTask::moveToState(item(probe), 1, -1);
    updateTileActivityTasks();
    updateTileActivityTasks();
    EXPECT_EQ(item(probe)->getState(), 1);
    EXPECT_NE(TileActivityTask::find(item(probe)), nullptr);
    updateTileActivityTasks();
    EXPECT_EQ(TileActivityTask::find(item(probe)), nullptr);
}

// A saved game keeps the running tasks and the states with their locks; a
// loaded task goes on, and nobody waits on it any more.
TEST_F(TileActivityTest, TasksAndStatesSaveLoadAndSaveAgainTheSame) {
    Thread* waiter = newThread();
    waiter->flags = kThreadWaiting;
    item(door)->instance.flags &= uint16_t(~ActiveItem::kLocked);
    item(door)->use(kActor);
    TileActivityTask::moveToState(item(probe), 2, threadID(waiter));
    item(toggle)->use(kActor);
    item(toggle)->instance.flags |= ActiveItem::kLocked;
    updateTileActivityTasks();
    const std::string tasks = savedTasks(), states = savedStates();
    EXPECT_EQ(tasks, le16(2) + le16(id(door)) + '\1' + le16(id(probe)) + '\3');
    EXPECT_EQ(states.substr(2, 3), std::string("\1\x81\0", 3));

    cleanupTileActivityTasks();
    item(toggle)->instance.flags &= uint16_t(~ActiveItem::kLocked);
    item(door)->setState(0);
    ChunkFixture().read(chunkId("TACT"), tasks, loadTileActivityTasks);
    ChunkFixture().read(chunkId("TAGS"), states, loadActiveItemStates);
    EXPECT_EQ(savedTasks(), tasks);
    EXPECT_EQ(savedStates(), states);
    EXPECT_NE(item(toggle)->instance.flags & ActiveItem::kLocked, 0);

    updateTileActivityTasks();
    EXPECT_EQ(item(door)->getState(), 2);
    // The move's target was not kept: the item goes back to 0.
    EXPECT_EQ(item(probe)->getState(), 0);
    EXPECT_NE(waiter->flags & kThreadWaiting, 0);
}

TEST_F(TileActivityTest, ADamagedTasksChunkIsRefused) {
    const std::string one = le16(id(door)) + '\1';
    const struct {
        const char* what;
        std::string chunk;
    } cases[] = {
        {"cut in the count", "\1"},
        {"an entry short", le16(2) + one},
        {"cut in an entry", le16(1) + one.substr(0, 2)},
        {"a byte too many", le16(1) + one + '\0'},
        {"a negative count", le16(0xFFFF) + one},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(ChunkFixture().read(chunkId("TACT"), c.chunk, loadTileActivityTasks),
                     SaveGameReadError)
            << c.what;
        EXPECT_EQ(savedTasks(), le16(0)) << c.what;
    }
    // Ids that name no instance are passed over.
    ChunkFixture().read(
        chunkId("TACT"),
        le16(4) + le16(id(99)) + '\1' + le16(NoActiveItem) + '\1' + le16(id(group)) + '\1' + one,
        loadTileActivityTasks);
    EXPECT_EQ(savedTasks(), le16(1) + one);
    ChunkFixture().read(chunkId("TACT"), "", loadTileActivityTasks);
    EXPECT_EQ(savedTasks(), le16(0));
}

}  // namespace
