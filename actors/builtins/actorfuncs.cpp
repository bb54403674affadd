// The actor built-ins of scripts that read and change the receiving actor's
// record: its script words, disposition, attributes, schedule, switches and
// facing.
#include "actors/assignments/assignment.h"
#include "actors/builtins/actorbuiltin.h"
#include "actors/neighbours/screens.h"
#include "actors/party/player.h"
#include "core/errors/errors.h"
#include "objects/neighbours/world.h"
#include "objects/store/references.h"
#include "script/builtinargs.h"

#undef VERIFY_MODULE
#define VERIFY_MODULE "vaskfunc"

namespace {

// Indexes from scripts must lie inside their arrays.
int checkedIndex(int16_t index, int count, const char* check) {
    VERIFY_TEXT(index >= 0 && index < count, check);
    return index;
}

int skillIndex(int16_t index) {
    return checkedIndex(index, kSkillCount, "args[ 0 ] < numSkills");
}

int manaIndex(int16_t index) {
    return checkedIndex(index, numManaTypes, "args[ 0 ] < numManaTypes");
}

// A player actor's own base attributes, which scripts may change; null for
// other actors, whose base attributes are their prototype's.
ActorAttributes* playerBaseStats(const Actor* a) {
    // The player record is found through the actor's index, which is narrowed from its id. The
    // pointer leads into that record, so writing through it changes the stored attributes.
    const ObjectID id = a->thisID();
    return isBrother(id) ? &getPlayerActorAddress(int16_t(actorIndexOf(id)))->baseStats : nullptr;
}

// Does nothing for other actors, so setters may call it without testing whose value they changed.
void refreshPlayerControls(const Actor* a) {
    if (isBrother(a->thisID()))
        updateBrotherControls(a->thisID());
}

}  // namespace

// The built-ins here and in the sibling files get their receiver through this, so they share one
// rule for a receiver that is no actor.
Actor* builtinActor() {
    return asActor(builtinSelf());
}

int16_t scriptActorGetScriptVar(int16_t* args) {
    const Actor* a = builtinActor();
    if (a == nullptr)
        return 0;
    // The index is checked after the receiver, so a call on something other than an actor answers
    // 0 even with a bad index.
    return a->scriptVars[checkedIndex(args[0], kActorScriptVars, "args[ 0 ] < 4")];
}

int16_t scriptActorSetScriptVar(int16_t* args) {
    Actor* a = builtinActor();
    if (a == nullptr)
        return 0;
    const int i = checkedIndex(args[0], kActorScriptVars, "args[ 0 ] < 4");
    // The old value is read before the write because the setter answers it, which lets a script
    // put it back later. The other setters of this file that answer an old value follow the same
    // pattern.
    const int16_t old = a->scriptVars[i];
    a->scriptVars[i] = args[1];
    return old;
}

int16_t scriptActorGetDisposition(int16_t*) {
    const Actor* a = builtinActor();
    return a != nullptr ? a->disposition : 0;
}

// Scripts may make an actor friendly or hostile, never a player actor.
int16_t scriptActorSetDisposition(int16_t* args) {
    Actor* a = builtinActor();
    if (a == nullptr)
        return 0;
    const int16_t old = a->disposition;
    // `dispositionPlayer` is the first value refused. A value out of range changes nothing, and
    // the script still gets the current disposition as its answer.
    if (args[0] >= 0 && args[0] < dispositionPlayer)
        a->disposition = static_cast<uint8_t>(args[0]);
    return old;
}

int16_t scriptActorGetSkill(int16_t* args) {
    const Actor* a = builtinActor();
    // These are the effective skills, the actor's own working values; the base skills are read
    // separately through `getBaseStats`.
    return a != nullptr ? a->effStats.skills[skillIndex(args[0])] : 0;
}

int16_t scriptActorSetSkill(int16_t* args) {
    Actor* a = builtinActor();
    if (a == nullptr)
        return 0;
    const int i = skillIndex(args[0]);
    const int16_t old = a->effStats.skills[i];
    // Skills are stored as bytes, so the value is cut to its low eight bits: 256 is stored as 0.
    a->effStats.skills[i] = static_cast<uint8_t>(args[1]);
    return old;
}

int16_t scriptActorGetBaseSkill(int16_t* args) {
    const Actor* a = builtinActor();
    return a != nullptr ? a->getBaseStats().skills[skillIndex(args[0])] : 0;
}

int16_t scriptActorSetBaseSkill(int16_t* args) {
    Actor* a = builtinActor();
    if (a == nullptr)
        return 0;
    const int i = skillIndex(args[0]);
    const int16_t old = a->getBaseStats().skills[i];
    // The old value is read through `getBaseStats`, which serves every actor, but the write needs
    // a player's own record. For other actors nothing changes and the answer is still their base
    // skill.
    if (ActorAttributes* base = playerBaseStats(a))
        base->skills[i] = static_cast<uint8_t>(args[1]);
    return old;
}

int16_t scriptActorGetVitality(int16_t*) {
    const Actor* a = builtinActor();
    return a != nullptr ? a->effStats.vitality : 0;
}

int16_t scriptActorSetVitality(int16_t* args) {
    Actor* a = builtinActor();
    if (a == nullptr)
        return 0;
    const int16_t old = a->effStats.vitality;
    // Stored as given, with no comparison against the base vitality.
    a->effStats.vitality = args[0];
    // The refresh comes after the write, so that a player's controls are updated from the new
    // value.
    refreshPlayerControls(a);
    return old;
}

int16_t scriptActorGetBaseVitality(int16_t*) {
    const Actor* a = builtinActor();
    return a != nullptr ? a->getBaseStats().vitality : 0;
}

int16_t scriptActorSetBaseVitality(int16_t* args) {
    Actor* a = builtinActor();
    if (a == nullptr)
        return 0;
    const int16_t old = a->getBaseStats().vitality;
    // Writing and refreshing both depend on the player's record, so for other actors this is just
    // a read of the base vitality.
    if (ActorAttributes* base = playerBaseStats(a)) {
        base->vitality = args[0];
        refreshPlayerControls(a);
    }
    return old;
}

int16_t scriptActorGetMana(int16_t* args) {
    const Actor* a = builtinActor();
    return a != nullptr ? a->effStats.mana[manaIndex(args[0])] : 0;
}

int16_t scriptActorSetMana(int16_t* args) {
    Actor* a = builtinActor();
    if (a == nullptr)
        return 0;
    // One check serves both the read and the write, so the mana type is known to be valid before
    // anything changes.
    const int i = manaIndex(args[0]);
    const int16_t old = a->effStats.mana[i];
    a->effStats.mana[i] = args[1];
    refreshPlayerControls(a);
    return old;
}

int16_t scriptActorGetBaseMana(int16_t* args) {
    const Actor* a = builtinActor();
    return a != nullptr ? a->getBaseStats().mana[manaIndex(args[0])] : 0;
}

int16_t scriptActorSetBaseMana(int16_t* args) {
    Actor* a = builtinActor();
    if (a == nullptr)
        return 0;
    const int i = manaIndex(args[0]);
    const int16_t old = a->getBaseStats().mana[i];
    if (ActorAttributes* base = playerBaseStats(a))
        base->mana[i] = args[1];
    // Runs even if nothing was written, which is harmless: without a player's record the refresh
    // does nothing either.
    refreshPlayerControls(a);
    return old;
}

int16_t scriptActorGetActionScript(int16_t*) {
    const Actor* a = builtinActor();
    return a != nullptr ? a->schedule : 0;
}

int16_t scriptActorSetActionScript(int16_t* args) {
    Actor* a = builtinActor();
    if (a == nullptr)
        return 0;
    const int16_t old = a->schedule;
    // The argument goes through `builtinScriptClass` and the result is what is stored, so the
    // value answered is in that stored form, not in the form of the argument.
    a->schedule = static_cast<int16_t>(builtinScriptClass(args[0]));
    // The current assignment is dropped with the old schedule, so the actor does not go on with it
    // under the new one.
    if (a->getAssignment() != nullptr)
        deleteAssignment(a);
    return old;
}

int16_t scriptActorSuspend(int16_t*) {
    if (Actor* a = builtinActor())
        a->disable();
    return 0;
}

int16_t scriptActorResume(int16_t*) {
    if (Actor* a = builtinActor())
        a->enable();
    return 0;
}

int16_t scriptActorResurrect(int16_t*) {
    if (Actor* a = builtinActor())
        a->resurrect();
    return 0;
}

int16_t scriptActorSetFacing(int16_t* args) {
    Actor* a = builtinActor();
    if (a == nullptr)
        return 0;
    const int16_t old = a->currentFacing;
    // Keeps the facing in 0 to 7 by wrapping: 9 becomes 1 and -1 becomes 7.
    a->currentFacing = static_cast<uint8_t>(args[0] & 7);
    return old;
}

int16_t scriptActorFaceObject(int16_t* args) {
    Actor* a = builtinActor();
    if (a == nullptr)
        return 0;
    const auto id = static_cast<ObjectID>(args[0]);
    // The id must name an object or an actor before its address is taken, because the location is
    // read straight through that address.
    VERIFY_TEXT(isObject(id) || isActor(id), "isObject( args[ 0 ] ) || isActor( args[ 0 ] )");
    const TilePoint to = GameObject::objectAddress(id)->location;
    const int16_t old = a->currentFacing;
    // Sets the facing at once, without a turning motion, and answers the facing held before.
    a->currentFacing = directionToward(a, to);
    return old;
}
