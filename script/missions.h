// Active missions: 32 records of script-driven undertakings, each with the
// object that started it, its script class, 16 variables for its script, the
// objects it made and the knowledge it gave to actors. Ending a mission
// deletes what it made and takes the knowledge back. Scripts reach a mission
// as the built-in object of segment -4 whose index is its id.
#pragma once

#include <cstddef>
#include <cstdint>

#include "objects/store/objects.h"

constexpr int kMissionCount = 32;
constexpr int kMissionObjects = 32;
constexpr int kMissionPairs = 32;
constexpr int kMissionVars = 16;
constexpr uint16_t kMissionInUse = 0x1;

#pragma pack(push, 1)
struct KnowledgePair {
    StoredID actor;
    uint16_t classNum;
};

struct ActiveMission {
    int16_t id;
    StoredID generator;
    uint16_t classNum;
    uint16_t flags;
    int16_t vars[kMissionVars];
    StoredID objects[kMissionObjects];
    KnowledgePair pairs[kMissionPairs];
    uint16_t objectCount;
    uint16_t pairCount;

    // The first free record, taken for the generator (which must exist);
    // null when all are in use.
    static ActiveMission* newMission(ObjectID generator, uint16_t classNum);
    static ActiveMission* missionAddress(int16_t index);

    bool inUse() const { return (flags & kMissionInUse) != 0; }
    bool addObject(ObjectID id);
    bool removeObject(ObjectID id);
    bool addKnowledgePair(ObjectID actor, uint16_t classNum);
    bool removeKnowledgePair(ObjectID actor, uint16_t classNum);
    // Takes back the knowledge, deletes the objects and frees the record.
    void end();
};
#pragma pack(pop)

static_assert(sizeof(ActiveMission) == 236);
static_assert(offsetof(ActiveMission, classNum) == 4);
static_assert(offsetof(ActiveMission, vars) == 8);
static_assert(offsetof(ActiveMission, objects) == 40);
static_assert(offsetof(ActiveMission, pairs) == 104);
static_assert(offsetof(ActiveMission, objectCount) == 232);

extern ActiveMission activeMissions[kMissionCount];

// The index of the first mission in use with this generator, else -1.
int16_t findMission(ObjectID generator);

// Every mission lets go of a record that is being deleted: an object it made
// is no longer its to delete, and knowledge it gave to an actor is no longer
// its to take back.
void forgetInMissions(ObjectID gone);
