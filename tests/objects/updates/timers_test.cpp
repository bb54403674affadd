/*
 * Tests the timers that objects own: when they expire, what happens if an action deletes timers
 * during the walk, how full pools behave, and the saved chunk. A timer sits in its owner's list,
 * and lists and timers come from two fixed pools, so many checks compare timerCount() and
 * timerListCount(). Time moves only when a test sets the calendar through at(). serve() then runs
 * the expired timers with an action that records owner and id, while updateTimers() runs the
 * game's own.
 */
#include "objects/updates/timers.h"

#include <string>
#include <utility>
#include <vector>

#include "core/errors/errors.h"
#include "core/time/calender.h"
#include "tests/objects/objfixture.h"
#include "tests/support/core/chunkfixture.h"
#include "tests/support/core/failed_check.h"

namespace {

using Fired = std::vector<std::pair<ObjectID, int16_t>>;

class TimerTest : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        // Room for more owners than the list pool holds.
        freeStores();
        // Gives the pool test an owner whose id equals the list pool's size, one more than the
        // pool can serve.
        makeStores(kTimerListPoolSize + 8);
        resetCalender();
        fired.clear();
        for (ObjectID id = 4; id < 10; id++)
            place(id, 0, kWorld, {100, 100, 0});
    }
    void TearDown() override {
        // Timers belong to objects, so they go while the store still exists.
        cleanupTimers();
        ObjectTest::TearDown();
    }

    // Sets the clock directly, without running the frames in between.
    static void at(uint16_t hour, uint16_t frame) {
        calender.hour = hour;
        calender.frame = frame;
    }
    static void record(GameObject* owner, int16_t id) { fired.emplace_back(owner->thisID(), id); }
    static Fired serve() {
        fired.clear();
        serveExpiredTimers(record);
        return fired;
    }
    // Ids in list order; empty when the owner has no list.
    static std::vector<int16_t> idsOf(ObjectID owner) {
        std::vector<int16_t> ids;
        if (TimerList* list = findTimerList(owner))
            for (Timer* t = list->first(); t; t = TimerList::next(t))
                ids.push_back(t->id);
        return ids;
    }

    // Static, because the actions are called without a fixture object. It keeps its contents
    // between tests until cleared.
    static inline Fired fired;
    ChunkFixture io;
};

void put16(std::string& data, size_t at, uint16_t value) {
    data[at] = static_cast<char>(value & 0xFF);
    data[at + 1] = static_cast<char>(value >> 8);
}

}  // namespace

TEST_F(TimerTest, ExpiresAfterItsIntervalAndStartsAgain) {
    at(3, 700);
    ASSERT_TRUE(obj(4)->addTimer(7, 5));
    // Started at frame 700 with interval 5, the timer is due at 705 and not at 704. Running
    // restarts it from 705, which makes 710 the next time.
    at(3, 704);
    EXPECT_EQ(serve(), Fired{});
    at(3, 705);
    EXPECT_EQ(serve(), (Fired{{4, 7}}));
    at(3, 709);
    EXPECT_EQ(serve(), Fired{});
    at(3, 710);
    EXPECT_EQ(serve(), (Fired{{4, 7}}));
}

// The game's own action: the owner's script hears of each expired timer once.
TEST_F(TimerTest, ExpiredTimersRunTheirOwnersTimerEventOnce) {
    at(1, 0);
    obj(4)->addTimer(1, 5);
    obj(4)->addTimer(2, 8);
    obj(5)->addTimer(1, 5);
    // Timer 1 of both objects is due at 5. Timer 2 follows at 8, when the other two, restarted at
    // 5, still wait for 10.
    at(1, 5);
    updateTimers();
    EXPECT_EQ(demoCount(demoTimers), 2);
    updateTimers();
    EXPECT_EQ(demoCount(demoTimers), 2);
    at(1, 8);
    updateTimers();
    EXPECT_EQ(demoCount(demoTimers), 3);
}

// A timer's script may delete timers through its object's built-ins; a
// plain action does the same here, so that the walk is tested alone.
// The action of the first timer deletes itself and the timer after it: the
// walk goes on with the third, and the deleted one never runs.
TEST_F(TimerTest, AnActionMayDeleteItsOwnAndTheNextTimer) {
    at(1, 0);
    obj(4)->addTimer(1, 5);
    obj(5)->addTimer(2, 5);
    obj(6)->addTimer(3, 5);
    at(1, 5);
    fired.clear();
    serveExpiredTimers([](GameObject* owner, int16_t id) {
        record(owner, id);
        if (id == 1) {
            owner->removeTimer(1);
            GameObject::objectAddress(5)->removeTimer(2);
        }
    });
    // Timer 2 was due as well but was deleted before its turn. With the lists of objects 4 and 5
    // gone, one timer and one list remain.
    EXPECT_EQ(fired, (Fired{{4, 1}, {6, 3}}));
    EXPECT_EQ(timerCount(), 1);
    EXPECT_EQ(timerListCount(), 1);
    // Deleting the owner takes its timers along in the middle of a walk too.
    obj(7)->addTimer(4, 0);
    // Both timers are due at 10: timer 3 last ran at 5, and timer 4 has no interval to wait for.
    // Timer 3 runs first and deletes the owner of timer 4.
    at(1, 10);
    fired.clear();
    serveExpiredTimers([](GameObject* owner, int16_t id) {
        record(owner, id);
        GameObject::objectAddress(7)->deleteObject();
    });
    EXPECT_EQ(fired, (Fired{{6, 3}}));
    EXPECT_EQ(timerCount(), 1);
}

TEST_F(TimerTest, SameIdReplacesAndTheLastRemovalFreesTheList) {
    obj(4)->addTimer(1, 10);
    obj(4)->addTimer(2, 10);
    obj(4)->addTimer(1, 30);
    // Adding id 1 again drops the old timer and puts the new one at the end, so timer 2 with
    // interval 10 now comes first.
    EXPECT_EQ(idsOf(4), (std::vector<int16_t>{2, 1}));
    EXPECT_EQ(findTimerList(4)->first()->interval, 10);
    EXPECT_EQ(timerCount(), 2);
    EXPECT_FALSE(obj(4)->removeTimer(9));
    EXPECT_TRUE(obj(4)->removeTimer(2));
    EXPECT_TRUE(obj(4)->removeTimer(1));
    EXPECT_EQ(findTimerList(4), nullptr);
    // The owner has no list any more; this must answer false just as an unknown id does.
    EXPECT_FALSE(obj(4)->removeTimer(1));
    EXPECT_EQ(timerListCount(), 0);
}

TEST_F(TimerTest, FullPoolsAddNothing) {
    for (int16_t i = 0; i < kTimerPoolSize; i++)
        ASSERT_TRUE(obj(4)->addTimer(i, 5));
    EXPECT_FALSE(obj(5)->addTimer(0, 5));
    // The list is needed before the timer, so a failed add must not leave an empty list behind.
    EXPECT_EQ(findTimerList(5), nullptr);
    obj(4)->removeAllTimers();
    EXPECT_EQ(timerCount(), 0);
    EXPECT_EQ(timerListCount(), 0);
    // One timer for each owner uses up the lists. Ids from 0 serve, as an owner need not be placed
    // anywhere.
    for (ObjectID id = 0; id < kTimerListPoolSize; id++)
        ASSERT_TRUE(obj(id)->addTimer(1, 5));
    EXPECT_FALSE(obj(kTimerListPoolSize)->addTimer(1, 5));
    // The refused add must not keep a timer taken from the pool.
    EXPECT_EQ(timerCount(), kTimerListPoolSize);
}

TEST_F(TimerTest, ChunkSavedLoadedAndSavedAgainIsTheSame) {
    EXPECT_EQ(io.written(writeTimersChunk), std::string(4, '\0'));
    at(2, 100);
    obj(4)->addTimer(1, 5);
    obj(5)->addTimer(2, 300);
    // Added after the timer of object 5, to show that loading sorts timers back to their owners
    // and keeps their order within a list.
    obj(4)->addTimer(3, 40);
    const std::string first = io.written(writeTimersChunk);
    // Two counts of two bytes, two bytes for each list's owner and ten for each timer: 4 + 4 + 30
    // = 38.
    ASSERT_EQ(first.size(), 4u + 2 * 2 + 10 * 3);
    cleanupTimers();
    io.read(chunkId("TIMR"), first, readTimersChunk);
    EXPECT_EQ(idsOf(4), (std::vector<int16_t>{1, 3}));
    EXPECT_EQ(idsOf(5), (std::vector<int16_t>{2}));
    EXPECT_EQ(io.written(writeTimersChunk), first);
    cleanupTimers();
    io.read(chunkId("TIMR"), std::string(4, '\0'), readTimersChunk);
    EXPECT_EQ(timerListCount(), 0);
}

TEST_F(TimerTest, DamagedChunksFailAndLeaveNoTimers) {
    obj(4)->addTimer(1, 5);
    obj(5)->addTimer(2, 5);
    const std::string good = io.written(writeTimersChunk);
    cleanupTimers();
    // The source text of the check that the reader ends exactly at the end of the chunk; wrong
    // sizes and a negative count must all fail on it.
    const char* kWhole = "bufferPtr == &( (uint8 *)archiveBuffer )[ saveGame.getChunkSize() ]";
    // Lists at 4 and 6, timers at 8 and 18.
    struct Case {
        const char* what;
        std::string data;
        const char* text;
    } cases[] = {
        {"short of the counts", good.substr(0, 3), kWhole},
        {"one byte short", good.substr(0, good.size() - 1), kWhole},
        {"one byte long", good + "x", kWhole},
        {"negative count", good, kWhole},
        {"list owner a world", good, "isObject( *bufferPtr ) || isActor( *bufferPtr )"},
        {"two lists of one owner", good, "findTimerList(owner) == nullptr"},
        {"timer owner without list", good, "timerList != NULL"},
        {"more lists than the pool", std::string(4 + 2 * 65, '\0'), "timerList != NULL"},
    };
    // Edits by position in the table, so a row added or moved above must be matched here. This one
    // makes the timer count -1.
    put16(cases[3].data, 2, 0xFFFF);
    put16(cases[4].data, 4, kWorld);
    // The second list's owner changes from 5 to 4, which the first list already has.
    put16(cases[5].data, 6, 4);
    // The second timer now names object 6, for which the chunk has no list.
    put16(cases[6].data, 18, 6);
    put16(cases[7].data, 0, 65);
    // Owners 0 to 64 all differ, so the check for a repeated owner stays quiet and the 65th list
    // fails for want of room.
    for (int16_t i = 0; i < 65; i++)
        put16(cases[7].data, 4 + 2 * i, static_cast<uint16_t>(i));
    for (const Case& c : cases) {
        EXPECT_EQ(failedCheckText([&] { io.read(chunkId("TIMR"), c.data, readTimersChunk); }),
                  std::string("VERIFY failed in timers, line N: (") + c.text + ")\n")
            << c.what;
        // A failed read must empty both pools; leftovers would also disturb the next case, as
        // nothing is cleaned up between them.
        EXPECT_EQ(timerCount() + timerListCount(), 0) << c.what;
    }
}
