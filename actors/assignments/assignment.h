// Assignments: an actor's standing order for a stretch of the day (walk a
// patrol route, stay near a place or an actor, hunt an actor down, wander in
// a rectangle, attend an object). It lives in place in the actor record's
// `assignmentBuf`, so an actor has at most one, and is saved there with the
// actor. While the actor is in the normal mode the assignment builds the
// bottom task of the actor's task stack.
//
// The buffer holds, little-endian and packed: a 32-bit word naming the kind
// (type + 1, where a table of the class's operations would sit), the start
// and end times of day, then the fields of the type.
#pragma once

#include <cstddef>
#include <cstdint>

#include "actors/assignments/patrol.h"
#include "actors/record/actor.h"
#include "actors/tasks/target.h"
#include "actors/tasks/task.h"
#include "world/map/tilegeometry.h"

class ChunkIO;

enum AssignmentType : int16_t {
    patrolRouteAssignment,
    stayNearLocationAssignment,
    stayNearActorAssignment,
    huntToKillAssignment,
    tetheredWanderAssignment,
    attendAssignment,
    kAssignmentTypeCount
};

// The patrol route assignment's own flag: its route was walked to the end.
constexpr uint8_t kRouteCompleted = 0x01;
// The hunt-to-kill assignment's flags.
constexpr uint8_t kHuntTrack = 0x01;
constexpr uint8_t kHuntUntilDead = 0x02;

#pragma pack(push, 1)
class Assignment {
public:
    uint32_t kind;  // type + 1
    uint16_t startTime;
    uint16_t endTime;

    int16_t getType() const { return static_cast<int16_t>(kind - 1); }
    Actor* getActor();
    // Within its window of the day, and not done by its own test.
    bool isValid();
    // Whether the actor has anything to do for it now.
    bool taskNeeded();
    // A new stack of rate 10 running the assignment's task, or null when no
    // task is needed or no stack or task is free; the second form also
    // makes it the actor's stack when the actor is in the normal mode.
    TaskStack* createTaskStack();
    void setActorTaskStack();
    // The end of the task the assignment built.
    void handleTaskCompletion(TaskResult result);
};

struct PatrolRouteAssignment : Assignment {
    int16_t routeNo;
    int16_t startingWayPoint;  // -1: the end of the nearest segment
    int16_t endingWayPoint;    // -1: none
    uint8_t routeFlags;
    uint8_t flags;
};

// A target kept by value in the record, read and written by copy.
struct TargetAssignment : Assignment {
    uint8_t targetMem[10];

    Target target() const;
    void setTarget(const Target& t);
};
struct StayNearLocationAssignment : TargetAssignment {
    int16_t range;
};
struct StayNearActorAssignment : TargetAssignment {
    int16_t range;
    uint8_t track;
};
struct HuntToKillAssignment : TargetAssignment {
    uint8_t flags;
};

struct TetheredWanderAssignment : Assignment {
    int16_t minU, minV, maxU, maxV;
};

struct AttendAssignment : Assignment {
    Stored<uint32_t> obj;  // ObjectID of the object faced, 0 none
};
#pragma pack(pop)
static_assert(sizeof(PatrolRouteAssignment) <= kAssignmentBufSize);
static_assert(sizeof(StayNearLocationAssignment) <= kAssignmentBufSize);
static_assert(sizeof(StayNearActorAssignment) <= kAssignmentBufSize);
static_assert(sizeof(HuntToKillAssignment) <= kAssignmentBufSize);
static_assert(sizeof(TetheredWanderAssignment) <= kAssignmentBufSize);
static_assert(sizeof(AttendAssignment) <= kAssignmentBufSize);

// The waypoint a patrol starts from when it is given none: the end of the
// route's segment nearest to `at` in the walking direction (its start when
// walking backwards); of equal segments the first. -1 for a route that does
// not exist.
int16_t nearestSegmentEnd(const PatrolRouteList* list, int16_t route, uint8_t routeFlags,
                          const TilePoint& at);

// The time of day as assignments count it: calendar frames since midnight.
uint16_t assignmentTimeOfDay();

// Gives the actor an assignment ending at `endTime` and starting now; false
// when the actor already has one. A stay-near-actor or hunt-to-kill target
// must be another actor.
bool newPatrolRouteAssignment(Actor* a, uint16_t endTime, int16_t routeNo, uint8_t routeFlags,
                              int16_t startingWayPoint = -1, int16_t endingWayPoint = -1);
bool newStayNearLocationAssignment(Actor* a, uint16_t endTime, const Target& target, int16_t range);
bool newStayNearActorAssignment(Actor* a, uint16_t endTime, const Target& target, int16_t range,
                                bool track);
bool newHuntToKillAssignment(Actor* a, uint16_t endTime, const Target& target, bool track,
                             bool untilDead);
bool newTetheredWanderAssignment(Actor* a, uint16_t endTime, const TileRegion& region);
bool newAttendAssignment(Actor* a, uint16_t endTime, GameObject* obj);

// Deletes the actor's assignment; in the normal mode its task stack goes
// with it, so no task outlives the order it served.
void deleteAssignment(Actor* a);

// Every assignment lets go of a record that is being deleted: an order to
// stay near or to hunt that actor is deleted, as it can no longer be
// followed; an attended object or a sought one becomes none.
void forgetInAssignments(ObjectID gone);

// Ends the actor's assignment, as a script removes one, when its order is
// places of the world the actor lay in: a patrol route of that world's map,
// a place to stay near, a tether. Called when the actor moves into another
// world, where those places mean nothing; an order about an actor or an
// object stays, since that one may be followed anywhere.
void endAssignmentOfWorldLeft(Actor* a);

// The assignment in a saved actor record that has one: the type word, then
// the fields. Reading builds it in the actor's buffer; an unknown type, a bad
// target or a cut record is a damaged saved game.
void describeAssignment(ChunkIO& io, Actor& a);

// The actor update's expiry check: while the actor's assignment is no longer
// valid it is deleted and `ended` runs (the script's word that it ended),
// which may give the actor a new one; `ended` returns false when the actor
// can no longer act, which ends the check. A script that grants an already
// expired assignment each time is told at most kMaxExpiriesPerCheck times;
// the last one it granted waits for the next check.
constexpr int kMaxExpiriesPerCheck = 8;
void expireAssignments(Actor* a, bool (*ended)(Actor* a));
