// The actor store in a saved game (chunk ACTR): the count, then each actor's
// object archive, its 151 bytes of actor fields and its assignment when it
// has one. Leader, followers and opponent are kept as ids.
#include "actors/actorstate.h"
#include "actors/assignments/assignment.h"
#include "actors/bands/band.h"
#include "actors/record/actor.h"
#include "actors/record/actorstart.h"
#include "core/errors/errors.h"
#include "core/files/archive.h"
#include "core/files/savefile.h"

namespace {

void writeActor(const Actor* a, ByteWriter& out) {
    uint8_t record[GameObject::kArchiveSize];
    a->archive(record);
    out.bytes(record, sizeof record);
    out.u8(a->faction);
    out.u8(a->colorScheme);
    out.u32(a->appearanceID);
    out.u8(a->idleStyle);
    out.u8(a->scriptByte);
    out.u8(a->disposition);
    out.u8(a->currentFacing);
    for (int i = 0; i < 3; i++)
        out.u16(static_cast<uint16_t>(a->scriptWords[i]));
    out.u16(a->leftHandObject);
    out.u16(a->rightHandObject);
    for (int i = 0; i < kKnowledgeEntries; i++)
        out.u16(static_cast<uint16_t>(a->knowledge[i]));
    out.u16(static_cast<uint16_t>(a->schedule));
    out.bytes(a->scriptBytes, sizeof a->scriptBytes);
    out.u8(a->currentAnimation);
    out.u8(a->currentPose);
    out.u8(a->animationFlags);
    out.u8(a->flags);
    out.bytes(&a->poseInfo, sizeof a->poseInfo);
    out.u16(static_cast<uint16_t>(a->idleCountdown));
    out.u16(static_cast<uint16_t>(a->bubbleCounter));
    out.u32(a->enchantmentFlags);
    out.u8(a->mode);
    out.u8(a->deactivationCounter);
    out.bytes(&a->effStats, sizeof a->effStats);
    out.u8(a->actionCounter);
    out.u16(a->effectiveResistance);
    out.u16(a->effectiveImmunity);
    out.u16(static_cast<uint16_t>(a->recoveryRate));
    out.u16(static_cast<uint16_t>(a->recoveryPoints));
    out.u16(static_cast<uint16_t>(a->leader));
    out.u16(static_cast<uint16_t>(static_cast<int32_t>(a->followers) - 1));
    for (int i = 0; i < ARMOR_COUNT; i++)
        out.u16(a->armorObjects[i]);
    out.u16(static_cast<uint16_t>(a->combatTarget));
    for (int i = 0; i < kActorScriptVars; i++)
        out.u16(static_cast<uint16_t>(a->scriptVars[i]));
    if (a->flags & actorFlagHasAssignment)
        writeAssignmentArchive(a, out);
}

// The references are checked once every record is read: the leader and the
// opponent must be actors, the band one of the slots.
void readActor(Actor* a, ByteReader& in) {
    uint8_t record[GameObject::kArchiveSize];
    in.bytes(record, sizeof record);
    a->constructFromArchive(record);
    a->faction = in.u8();
    a->colorScheme = in.u8();
    a->appearanceID = in.u32();
    a->idleStyle = in.u8();
    a->scriptByte = in.u8();
    a->disposition = in.u8();
    a->currentFacing = in.u8();
    for (int i = 0; i < 3; i++)
        a->scriptWords[i] = in.s16();
    a->leftHandObject = in.u16();
    a->rightHandObject = in.u16();
    for (int i = 0; i < kKnowledgeEntries; i++)
        a->knowledge[i] = in.s16();
    a->schedule = in.s16();
    in.bytes(a->scriptBytes, sizeof a->scriptBytes);
    a->currentAnimation = in.u8();
    a->currentPose = in.u8();
    a->animationFlags = in.u8();
    a->flags = in.u8();
    in.bytes(&a->poseInfo, sizeof a->poseInfo);
    a->appearance = 0;
    a->idleCountdown = in.s16();
    a->bubbleCounter = in.s16();
    a->enchantmentFlags = in.u32();
    a->moveTask = 0;
    a->curTask = 0;
    a->mode = in.u8();
    a->deactivationCounter = in.u8();
    in.bytes(&a->effStats, sizeof a->effStats);
    a->actionCounter = in.u8();
    a->effectiveResistance = in.u16();
    a->effectiveImmunity = in.u16();
    a->recoveryRate = in.s16();
    a->recoveryPoints = in.s16();
    a->leader = in.u16();
    a->followers = static_cast<uint32_t>(in.s16() + 1);
    for (int i = 0; i < ARMOR_COUNT; i++)
        a->armorObjects[i] = in.u16();
    a->combatTarget = in.u16();
    for (int i = 0; i < kActorScriptVars; i++)
        a->scriptVars[i] = in.s16();
    if (a->flags & actorFlagHasAssignment) {
        a->flags &= ~actorFlagHasAssignment;
        if (!constructAssignment(a, in))
            badSavedChunk();
    }
}

bool referencesAreSound(const Actor* a) {
    if (a->protoNum < -1 || a->protoNum >= actorProtoCount)
        return false;
    if (a->leader != 0 && !isActor(static_cast<ObjectID>(a->leader)))
        return false;
    if (a->combatTarget != 0 && !isActor(static_cast<ObjectID>(a->combatTarget)))
        return false;
    return a->followers <= static_cast<uint32_t>(numBands);
}

}  // namespace

void saveActors(SaveGameWriter& writer) {
    uint32_t size = 2;
    for (int32_t i = 0; i < actorCount; i++) {
        const Actor* a = actorAt(i);
        size += GameObject::kArchiveSize + kActorArchiveSize;
        if (a->flags & actorFlagHasAssignment)
            size += static_cast<uint32_t>(assignmentArchiveSize(a));
    }
    ArchiveBuffer buffer(size, "Unable to allocate actor archive buffer");
    ByteWriter out = buffer.writer();
    out.u16(static_cast<uint16_t>(actorCount));
    for (int32_t i = 0; i < actorCount; i++)
        writeActor(actorAt(i), out);
    buffer.put(writer, chunkId("ACTR"), out);
}

// A store without the three player actors, or reaching into the worlds'
// ids, is no saved store.
void loadActors(SaveGameReader& reader) {
    cleanupActors();
    ArchiveBuffer buffer(reader, ArchiveBuffer::kAnySize, "Unable to load Actors");
    ByteReader in = buffer.reader();
    const int16_t count = in.s16();
    if (!in.ok() || count < 3 || count > WorldBaseID - ActorBaseID)
        badSavedChunk();
    allocateActors(count);
    try {
        for (int32_t i = 0; i < count; i++) {
            readActor(actorAt(i), in);
            if (!in.ok())
                badSavedChunk();
        }
        for (int32_t i = 0; i < count; i++) {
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
