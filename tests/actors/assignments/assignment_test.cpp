// Assignments: their windows of the day and own tests, the stack they build
// and drop, their expiry under a script that grants them again, and their
// place in ACTR: every type saves, loads and saves again identical, and
// corrupt ones are read errors.
#include <algorithm>
#include <string>

#include "actors/actorstate.h"
#include "actors/assignments/assignment.h"
#include "actors/assignments/patrol.h"
#include "actors/tasks/patroltask.h"
#include "core/files/chunkfields.h"
#include "core/files/lebytes.h"
#include "core/files/savefile.h"
#include "core/time/calender.h"
#include "tests/actors/actorstore_fixture.h"
#include "tests/support/actors/probetask.h"
#include "tests/support/core/chunkfixture.h"

namespace {

// Checks assignments from creation to expiry: when one is valid, when it needs a task, which stack
// it builds, how it is removed, and how it is saved in ACTR and read back. A window opens at the
// time of day the assignment is made and closes at the end it is given. Many tests pass
// assignmentTimeOfDay() as the end, which keeps the window open all day and leaves the verdict to
// the type's own test. An actor holds one assignment at a time, so the old one is deleted before
// the next is made.
constexpr uint16_t kHour = 750;

// A time of day counts frames from midnight, 750 to the hour: 12 * 750 - 1 = 8999 becomes hour 11,
// frame 749.
void setTimeOfDay(uint16_t t) {
    calender.hour = t / kHour;
    calender.frame = t % kHour;
}

class AssignmentTest : public ActorStoreTest {
protected:
    void SetUp() override {
        ActorStoreTest::SetUp();
        ProbeTask::plugIn();
    }
    void TearDown() override {
        ProbeTask::unplug();
        ActorStoreTest::TearDown();
    }
    Actor* beast() { return actorAt(kBeast); }
    ChunkFixture io;
};

// The end itself is outside the window. An end earlier than the start runs through midnight: from
// 15000 to 1500, the times 17250 and 750 are inside, 1500 and 9000 are not. An end equal to the
// start means the whole day.
TEST_F(AssignmentTest, AnAssignmentIsValidWithinItsWindowOfTheDay) {
    const struct {
        const char* what;
        uint16_t start, end, now;
        bool valid;
    } cases[] = {
        {"through midnight, late", 20 * kHour, 2 * kHour, 23 * kHour, true},
        {"through midnight, early", 20 * kHour, 2 * kHour, 1 * kHour, true},
        {"through midnight, at its end", 20 * kHour, 2 * kHour, 2 * kHour, false},
        {"through midnight, at noon", 20 * kHour, 2 * kHour, 12 * kHour, false},
        {"the same day, before its end", 5 * kHour, 12 * kHour, 12 * kHour - 1, true},
        {"the same day, at its end", 5 * kHour, 12 * kHour, 12 * kHour, false},
        {"ending as it starts, at its start", 9 * kHour, 9 * kHour, 9 * kHour, true},
        {"ending as it starts, before", 9 * kHour, 9 * kHour, 8 * kHour, true},
        {"ending as it starts, at midnight", 9 * kHour, 9 * kHour, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        deleteAssignment(beast());
        // The start is not an argument: creation takes it from the clock, which is then moved to
        // the time tested.
        setTimeOfDay(c.start);
        ASSERT_TRUE(newTetheredWanderAssignment(beast(), c.end, {{0, 0, 0}, {64, 64, 0}}));
        setTimeOfDay(c.now);
        EXPECT_EQ(beast()->getAssignment()->isValid(), c.valid);
    }
}

TEST_F(AssignmentTest, AnActorHoldsOneAssignmentAndItsOwnTestsEndIt) {
    const uint16_t allDay = assignmentTimeOfDay();
    ASSERT_TRUE(newHuntToKillAssignment(beast(), allDay, SpecificActorTarget(kTamrel), true, true));
    // Refused, since the hunt is still held; the type read below shows that it was not replaced.
    EXPECT_FALSE(newPatrolRouteAssignment(beast(), allDay, 0, 0));
    Assignment* as = beast()->getAssignment();
    EXPECT_EQ(as->getType(), huntToKillAssignment);
    EXPECT_TRUE(as->isValid());
    // The window is still open, so the target's death alone ends the hunt. The last argument of
    // the creation asks for that; the hunt made without it below stays valid with the same target
    // dead.
    actorAt(0)->effStats.vitality = 0;
    EXPECT_FALSE(as->isValid());
    EXPECT_FALSE(as->taskNeeded());

    // Without "until dead" the hunt lasts its window.
    deleteAssignment(beast());
    ASSERT_TRUE(
        newHuntToKillAssignment(beast(), allDay, SpecificActorTarget(kTamrel), false, false));
    EXPECT_TRUE(beast()->getAssignment()->isValid());
    EXPECT_TRUE(beast()->getAssignment()->taskNeeded());

    // A patrol whose task succeeded is done.
    deleteAssignment(beast());
    ASSERT_TRUE(newPatrolRouteAssignment(beast(), allDay, 0, 0));
    beast()->mode = modeNormal;
    TaskStack* s = newTaskStack(beast(), kTaskEvalRate);
    setActorTaskStack(beast(), s);
    // The result reaches the assignment through the actor: the stack is dropped and the patrol
    // counts as done, though its window is still open.
    actorHandleTaskCompletion(beast(), taskSucceeded);
    EXPECT_EQ(+beast()->curTask, 0u);
    EXPECT_FALSE(beast()->getAssignment()->isValid());
    EXPECT_FALSE(beast()->getAssignment()->taskNeeded());
}

// Only the first task of a patrol starts at the waypoint given; the next
// starts at the end of the segment nearest the actor.
TEST_F(AssignmentTest, APatrolsSecondTaskStartsFromTheNearestSegment) {
    const uint8_t map = beast()->world()->mapNum;
    const TilePoint first = *PatrolRouteIterator(map, 0, 0, 0);
    beast()->move(Location{first, beast()->IDParent()});
    const int16_t nearest = nearestSegmentEnd(patrolRoutesOf(map), 0, 0, first);
    // Standing on waypoint 0, the beast touches the segment that leads on to waypoint 1, so 1 is
    // the nearest end. It must differ from the start of 2 given below, or the two passes could not
    // be told apart.
    ASSERT_EQ(nearest, 1);
    ASSERT_TRUE(newPatrolRouteAssignment(beast(), assignmentTimeOfDay(), 0, 0, 2));
    for (const int16_t start : {int16_t(2), nearest}) {
        SCOPED_TRACE(start);
        TaskStack* s = beast()->getAssignment()->createTaskStack();
        ASSERT_NE(s, nullptr);
        const auto* patrol = static_cast<FollowPatrolRouteTask*>(activeTask(s->stackBottomID));
        ASSERT_EQ(patrol->getType(), followPatrolRouteTask);
        EXPECT_EQ(patrol->patrolIter.waypoint, start);
        // The test disposes of the stack it asked for. An aborted patrol has not succeeded, so the
        // second pass still gets a stack.
        s->abortTask();
        deleteTaskStack(s);
    }
}

// Distances from the edge of the beast's box: staying near a place needs a
// task beyond its range, staying near an actor also closer than 12.
TEST_F(AssignmentTest, StayingNearNeedsATaskOutsideTheBand) {
    const int16_t r = beast()->proto()->radius;
    const TilePoint at = beast()->location;
    const uint16_t allDay = assignmentTimeOfDay();
    const struct {
        const char* what;
        bool nearActor;
        int16_t distance;
        bool needed;
    } cases[] = {
        {"a place in range", false, 30, false},    {"a place beyond range", false, 50, true},
        {"an actor too close", true, 5, true},     {"an actor in the band", true, 20, false},
        {"an actor beyond range", true, 60, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        deleteAssignment(beast());
        // The radius is added because distances count from the box's edge, not its centre. With a
        // range of 40, a place at 30 is in range and one at 50 beyond; an actor at 5 is under the
        // minimum of 12, at 20 in the band and at 60 beyond.
        const TilePoint p{static_cast<int16_t>(at.u + r + c.distance), at.v, at.z};
        if (c.nearActor) {
            Actor* other = actorAt(kVillager);
            other->move(Location{p, beast()->IDParent()});
            ASSERT_TRUE(newStayNearActorAssignment(
                beast(), allDay, SpecificActorTarget(other->thisID()), 40, false));
        } else {
            ASSERT_TRUE(newStayNearLocationAssignment(beast(), allDay, LocationTarget(p), 40));
        }
        EXPECT_EQ(beast()->getAssignment()->taskNeeded(), c.needed);
    }
}

// A square route 0..3; the segment from waypoint 3 back to 0 closes it.
TEST(PatrolStartTest, APatrolStartsAtTheEndOfTheNearestSegmentInItsDirection) {
    // One route: a word with the count of 4, then six bytes for a waypoint, low byte first.
    // Waypoint 1 has its u at byte 8 and its v at byte 10; the third word stays zero.
    uint8_t data[2 + 4 * 6] = {4, 0};
    const int16_t corners[4][2] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    for (int i = 0; i < 4; i++) {
        putLE16(data + 2 + 6 * i, static_cast<uint16_t>(corners[i][0]));
        putLE16(data + 4 + 6 * i, static_cast<uint16_t>(corners[i][1]));
    }
    int32_t offsets[1] = {0};
    const PatrolRouteList list{data, offsets, 1};
    // Forwards the answer is the waypoint the segment leads to, backwards the one it comes from:
    // the closing segment gives 0 or 3. Far away the first segment is taken instead of the
    // nearest: (1000, 1000) is closest to corner 2, yet gives 1 or 0.
    const struct {
        const char* what;
        TilePoint at;
        uint8_t flags;
        int16_t start;
    } cases[] = {
        {"beside the first segment", {50, -5, 0}, 0, 1},
        {"beside the first segment, backwards", {50, -5, 0}, patrolRouteReverse, 0},
        {"beside the closing segment", {-5, 50, 0}, 0, 0},
        {"beside the closing segment, backwards", {-5, 50, 0}, patrolRouteReverse, 3},
        {"far from every segment", {1000, 1000, 0}, 0, 1},
        {"far from every segment, backwards", {1000, 1000, 0}, patrolRouteReverse, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(nearestSegmentEnd(&list, 0, c.flags, c.at), c.start);
    }
    // The list holds route 0 only; an unknown route and a null list both give -1, which is no
    // waypoint.
    EXPECT_EQ(nearestSegmentEnd(&list, 1, 0, {0, 0, 0}), -1);
    EXPECT_EQ(nearestSegmentEnd(nullptr, 0, 0, {0, 0, 0}), -1);
}

// Deleting the assignment of an actor in the normal mode drops its stack;
// without a free task the stack it would build is given back.
TEST_F(AssignmentTest, TheStackGoesWithTheAssignmentAndNoneIsLeftWithoutATask) {
    beast()->mode = modeNormal;
    ASSERT_TRUE(newTetheredWanderAssignment(beast(), assignmentTimeOfDay(), {}));
    TaskStack* s = newTaskStack(beast(), kTaskEvalRate);
    s->setTask(new ProbeTask(s, 1));
    setActorTaskStack(beast(), s);
    deleteAssignment(beast());
    EXPECT_EQ(beast()->getAssignment(), nullptr);
    EXPECT_EQ(+beast()->curTask, 0u);
    EXPECT_EQ(ProbeTask::aborts, 1);
    EXPECT_EQ(firstTaskStackID(), NoTask);

    // Uses up the task pool: new gives null once no task is free, which ends the loop.
    while (new ProbeTask(s, 0)) {
    }
    ASSERT_TRUE(newAttendAssignment(beast(), assignmentTimeOfDay(), actorAt(0)));
    beast()->getAssignment()->setActorTaskStack();
    EXPECT_EQ(+beast()->curTask, 0u);
    EXPECT_EQ(firstTaskStackID(), NoTask);
}

// A script that answers each expiry with an assignment that is already
// over is told a bounded number of times in one check.
TEST_F(AssignmentTest, ExpiryIsBoundedWhenTheScriptGrantsAnExpiredAssignmentEachTime) {
    static int told;
    told = 0;
    actorAt(0)->effStats.vitality = 0;
    auto grantAgain = [](Actor* a) {
        told++;
        return newHuntToKillAssignment(a, 0, SpecificActorTarget(kTamrel), false, true);
    };
    // Makes the expired assignment the check starts from: Tamrel is dead and the hunt lasts only
    // until he is, so it is over as soon as it is granted. This call counts too, hence the reset.
    grantAgain(beast());
    told = 0;
    expireAssignments(beast(), grantAgain);
    // The bound stops the check even though the script would go on granting; the last grant is
    // left with the actor.
    EXPECT_EQ(told, kMaxExpiriesPerCheck);
    EXPECT_NE(beast()->getAssignment(), nullptr);

    // One that grants nothing is told once; a valid one is kept.
    auto grantNothing = [](Actor*) {
        told++;
        return true;
    };
    told = 0;
    expireAssignments(beast(), grantNothing);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(beast()->getAssignment(), nullptr);
    ASSERT_TRUE(newPatrolRouteAssignment(beast(), assignmentTimeOfDay(), 0, 0));
    // The count is not reset: it stays 1 because a valid assignment is kept without telling the
    // script.
    expireAssignments(beast(), grantNothing);
    EXPECT_EQ(told, 1);
}

// One actor of each type; the sizes are the record's 179 bytes and the
// type's archive.
TEST_F(AssignmentTest, EveryTypeSavesLoadsAndSavesAgainIdenticalInActr) {
    const uint16_t end = 3 * kHour;
    // Actor n is given type n, which the loop after the load relies on.
    ASSERT_TRUE(newPatrolRouteAssignment(actorAt(0), end, 2, patrolRouteReverse, 3, 5));
    ASSERT_TRUE(newStayNearLocationAssignment(actorAt(1), end, LocationTarget({10, -20, 3}), 40));
    ASSERT_TRUE(
        newStayNearActorAssignment(actorAt(2), end, SpecificActorTarget(kTamrel), 40, true));
    ASSERT_TRUE(newHuntToKillAssignment(actorAt(kVillager), end, SpecificActorTarget(kOsgarth),
                                        true, false));
    ASSERT_TRUE(newTetheredWanderAssignment(actorAt(4), end, {{-5, 6, 0}, {70, 80, 9}}));
    ASSERT_TRUE(newAttendAssignment(actorAt(5), end, actorAt(2)));
    const std::string actors = io.written(saveActors);
    // Two bytes lead the chunk, and the archives add 14 + 16 + 13 + 11 + 14 + 8 = 76 bytes to the
    // records. The sums in brackets split off the target: 8 bytes for a location, 4 for an actor.
    EXPECT_EQ(actors.size(), 2u + 179u * static_cast<size_t>(actorCount) + 14 + (8 + 8) + (9 + 4) +
                                 (7 + 4) + 14 + 8);
    clearGameState();
    io.read(chunkId("ACTR"), actors, loadActors);
    EXPECT_EQ(io.written(saveActors), actors);
    for (int16_t type = 0; type < kAssignmentTypeCount; type++) {
        ASSERT_NE(actorAt(type)->getAssignment(), nullptr);
        EXPECT_EQ(actorAt(type)->getAssignment()->getType(), type);
        EXPECT_EQ(+actorAt(type)->getAssignment()->endTime, end);
    }
    const auto* p = static_cast<PatrolRouteAssignment*>(actorAt(0)->getAssignment());
    EXPECT_EQ(+p->startingWayPoint, 3);
    EXPECT_EQ(+p->endingWayPoint, 5);
    EXPECT_EQ(+p->routeFlags, +patrolRouteReverse);
    EXPECT_EQ(actorAt(6)->getAssignment(), nullptr);
}

TEST_F(AssignmentTest, CorruptAssignmentsAreReadErrors) {
    const uint16_t end = 3 * kHour;
    ASSERT_TRUE(newHuntToKillAssignment(beast(), end, SpecificActorTarget(kTamrel), true, false));
    const std::string hunt = io.written(saveActors);
    deleteAssignment(beast());
    ASSERT_TRUE(newAttendAssignment(beast(), end, actorAt(0)));
    const std::string attend = io.written(saveActors);
    // The assignment follows the beast's record, the last but the spares.
    const size_t at = 2 + (kBeast + 1) * 179;
    // In the hunt's archive the type is at byte 0, the target's kind at 6 and its id at 8. This is
    // checked first, since words written at the wrong places could raise read errors for another
    // reason and the cases would pass without testing what they name.
    ASSERT_EQ(getLE16(reinterpret_cast<const uint8_t*>(hunt.data()) + at), huntToKillAssignment);
    ASSERT_EQ(getLE16(reinterpret_cast<const uint8_t*>(hunt.data()) + at + 6),
              Target::specificActor);
    auto withWord = [](std::string chunk, size_t offset, uint16_t value) {
        putLE16(reinterpret_cast<uint8_t*>(chunk.data()) + offset, value);
        return chunk;
    };
    // 0xFFFF is a type of -1 when read as signed. The cut at 9 ends the chunk between the two
    // bytes of the target's id.
    const struct {
        const char* what;
        std::string actors;
    } cases[] = {
        {"a type beyond the types", withWord(hunt, at, kAssignmentTypeCount)},
        {"a negative type", withWord(hunt, at, 0xFFFF)},
        {"a hunt of an object", withWord(hunt, at + 8, 5)},
        {"a hunt of the hunter", withWord(hunt, at + 8, actorIDOf(kBeast))},
        {"a hunt of a location", withWord(hunt, at + 6, Target::location)},
        {"cut short", hunt.substr(0, at + 9)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clearGameState();
        EXPECT_THROW(io.read(chunkId("ACTR"), c.actors, loadActors), SaveGameReadError);
    }
    // The objects are read after the actors: an attended object is checked
    // by its kind with the other ids once the whole saved game is in.
    clearGameState();
    // Has to exist before the read, as it gathers the ids that loading leaves to be checked later;
    // the attended id of 0xFFF0 is noted there and raises no error yet.
    DeferredFieldChecks checks;
    io.read(chunkId("ACTR"), withWord(attend, at + 6, 0xFFF0), loadActors);
    EXPECT_TRUE(std::any_of(checks.refs().begin(), checks.refs().end(), [](const DeferredRef& r) {
        return r.kind == FieldKind::Thing && r.id == 0xFFF0;
    }));
}

}  // namespace
