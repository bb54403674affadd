// The actor store: built from the resource actors for a new game, with spare
// records behind them that new actors fill; torn down with the game.
#include <cstring>
#include <vector>

#include "actors/actorstate.h"
#include "actors/record/actor.h"
#include "actors/record/actorstart.h"
#include "core/errors/errors.h"
#include "core/files/lebytes.h"
#include "core/resources/resources.h"
#include "objects/neighbours/magic.h"
#include "objects/neighbours/script.h"
#include "objects/store/objectstate.h"
#include "objects/store/references.h"
#include "world/neighbours/actors.h"

namespace {

// Keeps the actors in one block of fixed-size records: those read from the resource come first,
// then the spares. Building the store allocates and clears the block, then fills and checks each
// resource record; a failure throws, and a store already allocated is torn down first. A new actor
// takes a record from limbo or, failing that, from an inactive temporary actor. Both ways of
// making an actor set its own fields first and then share the same start values.
constexpr RES_ID kActorResource = MAKE_ID('A', 'C', 'T', 'O');
// The ids of the store end below the worlds'.
constexpr int32_t kMostResourceActors = (WorldBaseID - ActorBaseID) - kSpareActors;

[[noreturn]] void cannotLoadActors() {
    throw EngineError("Unable to load Actors");
}

void buildFromResource(Actor* a, const uint8_t* r) {
    a->constructFromResource(r);
    // The start values are read through the prototype, so a record without one has to be refused
    // before they are set.
    if (!a->actorProto())
        cannotLoadActors();
    a->faction = r[19];
    a->colorScheme = r[20];
    a->appearanceID = getLE32(r + 21);
    a->idleStyle = r[25];
    a->scriptByte = r[26];
    a->disposition = r[27];
    a->currentFacing = r[28];
    // Three 16-bit words at offsets 29, 31 and 33; the left hand follows at 35.
    for (int i = 0; i < 3; i++)
        a->scriptWords[i] = static_cast<int16_t>(getLE16(r + 29 + 2 * i));
    a->leftHandObject = getLE16(r + 35);
    a->rightHandObject = getLE16(r + 37);
    for (int i = 0; i < kKnowledgeEntries; i++)
        a->knowledge[i] = static_cast<int16_t>(getLE16(r + 39 + 2 * i));
    a->schedule = static_cast<int16_t>(getLE16(r + 71));
    // Its own script class answers its script methods and its schedule runs
    // when it has no assignment: as in a saved game, both must be the
    // program's.
    if (!isRunnableScriptClass(a->script) ||
        !isRunnableScriptClass(static_cast<uint16_t>(a->schedule)))
        cannotLoadActors();
    // Without actorFlagTemporary a resource actor is not taken by reusableTemporary for a new one.
    a->flags = 0;
    setActorStartValues(a);
}

// The first inactive temporary actor in a world, past the brothers.
Actor* reusableTemporary() {
    // Starting at playerActors keeps the player characters' records from being reused.
    for (int32_t i = playerActors; i < actorCount; i++) {
        Actor* a = actorAt(i);
        if ((a->flags & actorFlagTemporary) && !(a->objectFlags & isActivated) &&
            isWorld(a->parentID))
            return a;
    }
    return nullptr;
}

}  // namespace

void setActorStartValues(Actor* a) {
    std::memset(a->scriptBytes, 0, sizeof a->scriptBytes);
    a->currentAnimation = 0;
    a->currentPose = 0;
    a->animationFlags = 0;
    a->poseInfo = {};
    a->appearance = 0;
    a->idleCountdown = 0;
    a->bubbleCounter = 0;
    a->enchantmentFlags = 0;
    a->moveTask = 0;
    a->curTask = 0;
    a->mode = 0;
    a->deactivationCounter = 0;
    std::memset(a->assignmentBuf, 0, sizeof a->assignmentBuf);
    // Needs protoNum to be set already, since the stats are copied from the prototype it selects.
    a->effStats = actorProtoPart(a->actorProto()).baseStats;
    if (a->effStats.vitality < 1)
        a->effStats.vitality = 1;
    a->actionCounter = 0;
    a->effectiveResistance = 0;
    a->effectiveImmunity = 0;
    a->recoveryRate = 1;
    a->recoveryPoints = 0;
    a->leader = 0;
    a->followers = 0;
    for (int i = 0; i < ARMOR_COUNT; i++)
        a->armorObjects[i] = Nothing;
    a->combatTarget = 0;
    std::memset(a->scriptVars, 0, sizeof a->scriptVars);
    // Comes last, so that the resets above cannot wipe out what the enchantments set.
    evalActorEnchantments(a);
}

void allocateActors(int32_t count) {
    actorListSize = count * kActorRecordSize;
    actorList = static_cast<uint8_t*>(RMemAllocPtrClear(actorListSize, nullptr, "actor list"));
    if (!actorList) {
        // Keeps the recorded size in step with the null list when the allocation fails.
        actorListSize = 0;
        cannotLoadActors();
    }
    actorCount = static_cast<int16_t>(count);
    // Constructs only the GameObject part in each record; the actor's own fields stay at the zeros
    // of the cleared block until they are filled.
    for (int32_t i = 0; i < count; i++)
        new (actorAt(i)) GameObject();
}

void initActors() {
    const int32_t n = listRes->size(kActorResource) / kActorResourceSize;
    // The upper limit leaves room for the spares, so that no actor's ID runs into the worlds' IDs.
    if (n < 1 || n > kMostResourceActors)
        cannotLoadActors();
    std::vector<uint8_t> records(static_cast<size_t>(n) * kActorResourceSize);
    if (!listRes->seek(kActorResource))
        cannotLoadActors();
    const bool read = listRes->read(records.data(), static_cast<int32_t>(records.size()));
    // Called before the result is tested, so that a failed read is finished too.
    listRes->finishRead();
    if (!read)
        cannotLoadActors();
    allocateActors(n + kSpareActors);
    try {
        for (int32_t i = 0; i < n; i++)
            buildFromResource(actorAt(i), records.data() + i * kActorResourceSize);
    } catch (...) {
        // Frees the partly filled store before the error goes on to the caller.
        cleanupActors();
        throw;
    }
    // Replaces the disposition read from the resource: player actor 0 gets dispositionPlayer,
    // actor 1 one more, and so on.
    for (int32_t i = 0; i < playerActors && i < n; i++)
        actorAt(i)->disposition = static_cast<uint8_t>(dispositionPlayer + i);
}

void cleanupActors() {
    // With no store there is nothing to free, so a repeated call does nothing.
    if (!actorList)
        return;
    for (int32_t i = 0; i < actorCount; i++) {
        Actor* a = actorAt(i);
        // Appearances are released one by one while the records that refer to them still exist.
        if (a->appearance != 0)
            releaseActorAppearance(a);
        a->flags &= ~actorFlagHasAssignment;
    }
    RMemFreePtr(actorList);
    actorList = nullptr;
    actorCount = 0;
    actorListSize = 0;
}

bool actorsLoaded() {
    return actorList != nullptr;
}

// Returns null when limbo is empty and no temporary actor can be reused, so the caller must check
// the result.
Actor* newActor(int16_t protoIndex, uint16_t nameIndex, uint16_t script, uint32_t appearanceID,
                uint8_t colorScheme, uint8_t faction, uint8_t flags) {
    Actor* a = nullptr;
    if (GameObject* limbo = GameObject::objectAddress(ActorLimbo); limbo->childID != Nothing) {
        a = actorAddress(limbo->childID);
        actorLimboCount--;
    } else if ((a = reusableTemporary()) != nullptr) {
        // Must run before protoNum and flags are overwritten, because it takes the old actor off
        // the count of its old prototype. A record from limbo went through the same step when it
        // was deleted.
        releaseActorForReuse(a);
    } else {
        return nullptr;
    }
    // Done while parentID and siblingID still tell where the record hangs; they are set to Nothing
    // only afterwards.
    a->setLocation(Nowhere);
    a->nameIndex = nameIndex;
    a->script = script;
    a->protoNum = protoIndex;
    a->parentID = a->siblingID = a->childID = Nothing;
    a->objectFlags = 0;
    a->hitPoints = 0;
    a->massCount = 0;
    a->currentTAG = NoActiveItem;

    a->faction = faction;
    a->colorScheme = colorScheme;
    a->appearanceID = appearanceID;
    a->idleStyle = 0;
    a->scriptByte = 0;
    a->disposition = 0;
    a->currentFacing = 4;
    std::memset(a->scriptWords, 0, sizeof a->scriptWords);
    a->leftHandObject = a->rightHandObject = Nothing;
    a->schedule = 0;
    std::memset(a->knowledge, 0, sizeof a->knowledge);
    // Bit 0 of the argument makes the actor permanent: 1 stores no flags, 0 stores
    // actorFlagTemporary.
    a->flags = (flags & 1) ? 0 : actorFlagTemporary;
    setActorStartValues(a);
    // Only temporary actors are counted, matching leavePlay, which lowers the count only for them.
    if (a->flags & actorFlagTemporary)
        incActorCount(protoIndex);
    return a;
}
