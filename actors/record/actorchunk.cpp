// The actor store in a saved game (chunk ACTR): the count, then each actor's
// object archive, its 151 bytes of actor fields and its assignment when it
// has one. Leader, followers and opponent are kept as ids.
#include "actors/actormodes.h"
#include "actors/actorstate.h"
#include "actors/assignments/assignment.h"
#include "actors/bands/band.h"
#include "actors/party/player.h"
#include "actors/record/actor.h"
#include "actors/record/actorstart.h"
#include "core/errors/errors.h"
#include "core/files/archive.h"
#include "core/files/chunkio.h"
#include "core/files/savefile.h"
#include "objects/neighbours/script.h"
#include "objects/store/objectstate.h"
#include "objects/store/references.h"

namespace {

// The pose the actor was last drawn in: its flags, the body's frame and
// bank, the held objects' frames and their anchors from the body's. By
// value, as the record's other fields: the record is packed.
ActorPose describePose(ChunkIO& io, ActorPose pose) {
    pose.flags = io.value(pose.flags);
    pose.actorFrameIndex = io.value(pose.actorFrameIndex);
    pose.actorFrameBank = io.value(pose.actorFrameBank);
    pose.leftObjectIndex = io.value(pose.leftObjectIndex);
    pose.rightObjectIndex = io.value(pose.rightObjectIndex);
    for (Point16* offset : {&pose.leftObjectOffset, &pose.rightObjectOffset}) {
        offset->x = io.value(offset->x);
        offset->y = io.value(offset->y);
    }
    return pose;
}

// The actor's effective skills, the spare byte, vitality and the mana of
// each colour.
void describeStats(ChunkIO& io, ActorAttributes& stats) {
    for (uint8_t& skill : stats.skills)
        skill = io.value(skill);
    stats.spare = io.value(stats.spare);
    stats.vitality = io.value(stats.vitality);
    for (int i = 0; i < numManaTypes; i++)
        stats.mana[i] = io.value(stats.mana[i]);
}

// The record is packed, so its fields go by value. The references are checked
// once every record is read: the leader must be an actor, the opponent one in
// play, the band one of the slots, what the hands hold and the armour objects.
void describe(ChunkIO& io, Actor& a) {
    // The object archive, as the object store lays it out.
    if (io.reading())
        static_cast<GameObject&>(a) = GameObject();
    a.describe(io, false);
    a.faction = io.value(a.faction);
    a.colorScheme = io.value(a.colorScheme);
    a.appearanceID = io.value(a.appearanceID);
    a.idleStyle = io.value(a.idleStyle);
    a.scriptByte = io.value(a.scriptByte);
    a.disposition = io.value(a.disposition);
    a.currentFacing = io.value(a.currentFacing);
    for (int i = 0; i < 3; i++)
        a.scriptWords[i] = io.value(a.scriptWords[i]);
    a.leftHandObject = io.ref(FieldKind::Object, a.leftHandObject, Nothing);
    a.rightHandObject = io.ref(FieldKind::Object, a.rightHandObject, Nothing);
    for (int i = 0; i < kKnowledgeEntries; i++)
        a.knowledge[i] = io.value(a.knowledge[i]);
    a.schedule = io.value(a.schedule);
    io.bytes(a.scriptBytes, sizeof a.scriptBytes);
    a.currentAnimation = io.value(a.currentAnimation);
    a.currentPose = io.value(a.currentPose);
    a.animationFlags = io.value(a.animationFlags);
    a.flags = io.value(a.flags);
    a.poseInfo = describePose(io, a.poseInfo);
    a.idleCountdown = io.value(a.idleCountdown);
    a.bubbleCounter = io.value(a.bubbleCounter);
    a.enchantmentFlags = io.value(a.enchantmentFlags);
    a.mode = io.value(a.mode);
    a.deactivationCounter = io.value(a.deactivationCounter);
    describeStats(io, a.effStats);
    a.actionCounter = io.value(a.actionCounter);
    a.effectiveResistance = io.value(a.effectiveResistance);
    a.effectiveImmunity = io.value(a.effectiveImmunity);
    a.recoveryRate = io.value(a.recoveryRate);
    a.recoveryPoints = io.value(a.recoveryPoints);
    a.leader = io.refAs<uint16_t>(FieldKind::Actor, a.leader, 0u);
    // The band as its slot, -1 for none.
    a.followers = static_cast<uint32_t>(
        io.refAs<int16_t>(FieldKind::BandSlot, static_cast<int32_t>(a.followers) - 1, -1) + 1);
    for (int i = 0; i < ARMOR_COUNT; i++)
        a.armorObjects[i] = io.ref(FieldKind::Object, a.armorObjects[i], Nothing);
    a.combatTarget = io.refAs<uint16_t>(FieldKind::ActorInPlay, a.combatTarget, 0u);
    for (int i = 0; i < kActorScriptVars; i++)
        a.scriptVars[i] = io.value(a.scriptVars[i]);
    if (a.flags & actorFlagHasAssignment)
        describeAssignment(io, a);
    if (io.reading()) {
        // Handles of this run, which no saved game keeps.
        a.appearance = 0;
        a.moveTask = 0;
        a.curTask = 0;
    }
}

// The count, then each actor's record. A store without the three player
// actors, or reaching into the worlds' ids, is no saved store.
void describeActors(ChunkIO& io) {
    int16_t count = io.value(static_cast<int16_t>(actorCount));
    if (io.reading()) {
        io.require(io.ok() && count >= 3 && count <= WorldBaseID - ActorBaseID);
        allocateActors(count);
    }
    for (int32_t i = 0; i < count; i++) {
        describe(io, *actorAt(i));
        io.require(io.ok());
    }
}

// What the first update of an actor takes for granted: a counter held until
// a motion ends belongs to a moving actor, an actor in a world that can act
// and follows has a leader, and a player actor is not one that the update
// deletes (the panel keeps his views). The game keeps all three: the end of
// a motion clears the counter, an actor that loses its leader re-decides its
// mode unless it cannot act, and does so again once it can, and each player
// actor anchors an active region, which keeps him active.
bool updateStateIsSound(const Actor* a) {
    if (a->actionCounter == kBusyUntilMotionEnds && !(a->objectFlags & isMoving))
        return false;
    if (isBrother(a->thisID()) && !(a->objectFlags & isActivated) && a->expiresInactive())
        return false;
    const bool follows = a->mode == modeFollowLeader || a->mode == modeFollowLeaderAvoidEnemies;
    return !follows || a->leader != 0 || !isWorld(a->parentID) || !actorCanAct(a);
}

// Besides the references: an actor in a world has a prototype, as any record
// in play, and its own script class, which answers its script methods, and
// its schedule, the export its update runs when it has no assignment, must
// be ones the program has.
bool referencesAreSound(const Actor* a) {
    if (!prototypeIsSound(*a, actorProtoCount) || !isRunnableScriptClass(a->script) ||
        !isRunnableScriptClass(static_cast<uint16_t>(a->schedule)))
        return false;
    // Past the player actors' dispositions no actor has base stats to read;
    // a brother's disposition is his own player's, by which the panel, the
    // portraits and his windows find him.
    if (a->disposition >= dispositionPlayer + playerActors)
        return false;
    const ObjectID id = a->thisID();
    if (isBrother(id) && a->disposition != dispositionPlayer + actorIndexOf(id))
        return false;
    // The band and fight code find these records at once; their kinds are
    // checked with the whole file.
    if (a->leader != 0 && !isActor(static_cast<ObjectID>(a->leader)))
        return false;
    if (a->combatTarget != 0 && !isActor(static_cast<ObjectID>(a->combatTarget)))
        return false;
    return a->followers <= static_cast<uint32_t>(numBands) && actorHoldsAreSound(a) &&
           updateStateIsSound(a);
}

}  // namespace

void saveActors(SaveGameWriter& writer) {
    saveChunk(writer, chunkId("ACTR"), "Unable to allocate actor archive buffer", describeActors);
}

// Bytes left over after the records are a failed check of the engine's own,
// not a damaged chunk.
void loadActors(SaveGameReader& reader) {
    cleanupActors();
    ArchiveBuffer buffer(reader, ArchiveBuffer::kAnySize, "Unable to load Actors");
    ChunkReader in(buffer.reader(), reader.getChunkID());
    try {
        describeActors(in);
        for (int32_t i = 0; i < actorCount; i++) {
            if (!referencesAreSound(actorAt(i)))
                badSavedChunk();
        }
        VERIFY_TEXT(in.remaining() == 0,
                    "bufferPtr == &( (char *)archiveBuffer )[ archiveBufSize ]");
    } catch (...) {
        cleanupActors();
        throw;
    }
}
