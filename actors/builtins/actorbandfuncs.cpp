// The actor built-ins of scripts for the receiving actor's band, its
// knowledge and the knowledge that missions give it.
#include "actors/bands/band.h"
#include "actors/builtins/actorbuiltin.h"
#include "core/errors/errors.h"
#include "script/builtinargs.h"
#include "script/missions.h"

#undef VERIFY_MODULE
#define VERIFY_MODULE "vaskfunc"

namespace {

// Mission `index` when it is in use; null for a free record, whose pairs
// no one would take back.
ActiveMission* missionInUse(int16_t index) {
    // The index comes from the script and is passed on without a range test here; just the
    // record's in-use state is looked at.
    ActiveMission* mission = ActiveMission::missionAddress(index);
    return mission->inUse() ? mission : nullptr;
}

}  // namespace

// An actor cannot follow itself, nor one of its own followers.
int16_t scriptActorJoinBand(int16_t* args) {
    Actor* a = builtinActor();
    if (a == nullptr)
        return 0;
    VERIFY_TEXT(isActor(static_cast<ObjectID>(args[0])), "isActor( args[ 0 ] )");
    Actor* leader = actorAddress(static_cast<ObjectID>(args[0]));
    // Looks one step up: the head is the new leader's own leader, or the new leader itself if it
    // follows no one. If A leads B and A is told to join B, the head is A and the check below
    // stops it; so does A joining itself.
    const Actor* head = leader->leader != 0 ? leader->getLeader() : leader;
    VERIFY_TEXT(head != a, "newLeader != this");
    a->bandWith(leader);
    return 0;
}

int16_t scriptActorLeaveBand(int16_t*) {
    if (Actor* a = builtinActor())
        a->disband();
    return 0;
}

int16_t scriptActorGetLeader(int16_t*) {
    const Actor* a = builtinActor();
    const Actor* leader = a != nullptr ? a->getLeader() : nullptr;
    // 0 stands for no leader, and is also the answer when the receiver is no actor.
    return leader != nullptr ? static_cast<int16_t>(leader->thisID()) : 0;
}

int16_t scriptActorGetFollowerCount(int16_t*) {
    const Actor* a = builtinActor();
    const Band* band = a != nullptr ? a->getFollowers() : nullptr;
    // An actor without a band answers 0, so a script can count safely before it asks for a
    // follower by index.
    return band != nullptr ? band->memberCount : 0;
}

int16_t scriptActorGetFollower(int16_t* args) {
    const Actor* a = builtinActor();
    if (a == nullptr)
        return 0;
    const Band* band = a->getFollowers();
    // Unlike the count, this requires a band to exist. Valid indexes run from 0 to the count less
    // one, and they follow the band's order, which closes up when a member leaves.
    VERIFY_TEXT(band != nullptr, "a->followers != NULL");
    VERIFY_TEXT(args[0] >= 0 && args[0] < band->memberCount, "args[ 0 ] < a->followers->size()");
    return static_cast<int16_t>(band->members[args[0]]->thisID());
}

int16_t scriptActorEvaluateKnowledge(int16_t*) {
    Actor* a = builtinActor();
    if (a == nullptr)
        return 0;
    // The actor's knowledge works on the running thread's own variables, and the answer is read
    // back from entry 14 after the call, so whatever the script kept in that entry is what it gets
    // if nothing writes there.
    a->consultKnowledge(currentThread->threadVars);
    return currentThread->threadVars[14];
}

int16_t scriptActorAddKnowledge(int16_t* args) {
    if (Actor* a = builtinActor())
        a->addKnowledge(args[0]);
    return 0;
}

int16_t scriptActorRemoveKnowledge(int16_t* args) {
    Actor* a = builtinActor();
    if (a == nullptr)
        return 0;
    // 0 is not looked up as a knowledge id here: it clears the actor's whole knowledge.
    if (args[0] == 0)
        a->clearKnowledge();
    else
        a->removeKnowledge(args[0]);
    return 0;
}

int16_t scriptActorAddMissionKnowledge(int16_t* args) {
    const Actor* a = builtinActor();
    ActiveMission* mission = a != nullptr ? missionInUse(args[0]) : nullptr;
    // The pair is filed with the mission under the actor's id, not on the actor. The answer is 1
    // when it was added, and 0 when it was not or the mission is not in use.
    return mission != nullptr && mission->addKnowledgePair(a->thisID(), uint16_t(args[1]));
}

int16_t scriptActorRemoveMissionKnowledge(int16_t* args) {
    const Actor* a = builtinActor();
    ActiveMission* mission = a != nullptr ? missionInUse(args[0]) : nullptr;
    // Takes the same actor id and value that `scriptActorAddMissionKnowledge` was given.
    return mission != nullptr && mission->removeKnowledgePair(a->thisID(), uint16_t(args[1]));
}
