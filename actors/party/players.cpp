// The brothers' player records: accessors, the living-brother iterators, the
// set-up of a new game and the chunks PLYR (the records) and CNTR (the
// centre actor).
#include <cstring>

#include "actors/actorstate.h"
#include "actors/neighbours/screens.h"
#include "actors/party/player.h"
#include "core/errors/errors.h"
#include "core/files/bytestream.h"
#include "core/files/savefile.h"
#include "objects/neighbours/actors.h"
#include "objects/panelviews.h"

PlayerActor playerList[playerActors] = {
    {ActorBaseID + 0, 0, 0, {}, {}, {}, {}, 0, 0},
    {ActorBaseID + 1, 0, 0, {}, {}, {}, {}, 0, 0},
    {ActorBaseID + 2, 0, 0, {}, {}, {}, {}, 0, 0},
};
int16_t centerActor = 0;

Actor* PlayerActor::getActor() const {
    return actorAddress(actorID);
}

ActorAttributes& PlayerActor::getEffStats() const {
    Actor* a = getActor();
    VERIFY_TEXT(a != nullptr, "effStats");
    return a->effStats;
}

PlayerActor* getPlayerActorAddress(int16_t index) {
    VERIFY_TEXT(index >= 0 && index < playerActors, "id >= 0 && id < elementsof( playerList )");
    return &playerList[index];
}

ObjectID getCenterActorID() {
    return viewCenterObject;
}

int16_t getCenterActorPlayerID() {
    return centerActor;
}

TilePoint getCenterActorLocation() {
    return playerList[centerActor].getActor()->getLocation();
}

bool isPlayerActor(const Actor* actor, int16_t& index) {
    if (actor->disposition < dispositionPlayer)
        return false;
    index = static_cast<int16_t>(actor->disposition - dispositionPlayer);
    return true;
}

bool actorIDToPlayerID(ObjectID id, int16_t& index) {
    Actor* a = actorAddress(id);
    return a && isPlayerActor(a, index);
}

bool isAggressive(int16_t index) {
    VERIFY_TEXT(index >= 0 && index < playerActors, "player >= 0 && player < playerActors");
    return playerList[index].flags & playerAggressive;
}

bool isBanded(int16_t index) {
    VERIFY_TEXT(index >= 0 && index < playerActors, "player >= 0 && player < playerActors");
    return playerList[index].flags & playerBanded;
}

int16_t getPortraitType(int16_t index) {
    return getPlayerActorAddress(index)->portraitType;
}

PlayerActor* nextLivingPlayerActor(int16_t& iter) {
    while (iter >= 0 && iter < playerActors) {
        PlayerActor* p = &playerList[iter++];
        Actor* a = p->getActor();
        if (a && a->effStats.vitality > 0)
            return p;
    }
    return nullptr;
}

PlayerActor* firstLivingPlayerActor(int16_t& iter) {
    iter = 0;
    return nextLivingPlayerActor(iter);
}

void initPlayerActors() {
    for (int16_t i = 0; i < playerActors; i++) {
        PlayerActor& p = playerList[i];
        Actor* a = p.getActor();
        // Fewer than three resource actors leave a brother without one.
        if (!a || !a->actorProto())
            throw EngineError("Unable to load Actors");
        p.portraitType = 0;
        p.flags = 0;
        p.baseStats = actorProtoPart(a->actorProto()).baseStats;
        std::memset(p.manaMemory, 0, sizeof p.manaMemory);
        std::memset(p.recoveryCtr, 0, sizeof p.recoveryCtr);
        std::memset(p.advanceCtr, 0, sizeof p.advanceCtr);
        p.vitalityCtr = 0;
        p.underAttackNotice = 0;
        a->disposition = static_cast<uint8_t>(dispositionPlayer + i);
        if (a->effStats.vitality > 0) {
            p.flags |= playerBanded;
            rebandBrother(i);
            updateBandingButton(i, true);
        }
    }
    initObjectImages();
}

void cleanupPlayerActors() {
    cleanupObjectImages();
    // The next game's banding asks for the centre before its CNTR step.
    centerActor = 0;
    viewCenterObject = playerList[0].actorID;
}

void savePlayerActors(SaveGameWriter& writer) {
    uint8_t bytes[playerActors * kPlayerArchiveSize];
    ByteWriter out(bytes, sizeof bytes);
    for (const PlayerActor& p : playerList) {
        out.u16(static_cast<uint16_t>(p.portraitType));
        out.u16(static_cast<uint16_t>(p.flags));
        out.bytes(p.baseStats.skills, kSkillCount);
        out.u8(p.baseStats.spare);
        out.u16(static_cast<uint16_t>(p.baseStats.vitality));
        for (int i = 0; i < numManaTypes; i++)
            out.u16(static_cast<uint16_t>(p.baseStats.mana[i]));
        for (int16_t memory : p.manaMemory)
            out.u16(static_cast<uint16_t>(memory));
        out.bytes(p.recoveryCtr, kSkillCount);
        out.bytes(p.advanceCtr, kSkillCount);
        out.u8(p.vitalityCtr);
        out.u16(static_cast<uint16_t>(p.underAttackNotice));
    }
    writer.putChunk(chunkId("PLYR"), bytes, sizeof bytes);
}

void loadPlayerActors(SaveGameReader& saveGame) {
    uint8_t bytes[playerActors * kPlayerArchiveSize];
    VERIFY(saveGame.getChunkSize() == sizeof bytes);
    VERIFY(saveGame.read(bytes, sizeof bytes) == sizeof bytes);
    ByteReader in(bytes, sizeof bytes);
    for (PlayerActor& p : playerList) {
        p.portraitType = in.s16();
        p.flags = in.s16();
        in.bytes(p.baseStats.skills, kSkillCount);
        p.baseStats.spare = in.u8();
        p.baseStats.vitality = in.s16();
        for (int i = 0; i < numManaTypes; i++)
            p.baseStats.mana[i] = in.s16();
        for (int16_t& memory : p.manaMemory)
            memory = in.s16();
        in.bytes(p.recoveryCtr, kSkillCount);
        in.bytes(p.advanceCtr, kSkillCount);
        p.vitalityCtr = in.u8();
        p.underAttackNotice = in.s16();
        // The portrait indexes the panel's pictures; base vitality never
        // reaches its limit.
        VERIFY(p.portraitType >= 0 && p.portraitType < kPortraitStates);
        VERIFY(p.baseStats.vitality >= 0 && p.baseStats.vitality < vitalityLimit);
    }
    initObjectImages();
}

void initCenterActor() {
    centerActor = 0;
    viewCenterObject = playerList[0].actorID;
    updateCenterControls(centerActor);
}

void saveCenterActor(SaveGameWriter& writer) {
    uint8_t bytes[4];
    ByteWriter out(bytes, sizeof bytes);
    out.u16(static_cast<uint16_t>(centerActor));
    out.u16(viewCenterObject);
    writer.putChunk(chunkId("CNTR"), bytes, sizeof bytes);
}

void loadCenterActor(SaveGameReader& saveGame) {
    uint8_t bytes[4];
    VERIFY(saveGame.getChunkSize() == sizeof bytes);
    VERIFY(saveGame.read(bytes, sizeof bytes) == sizeof bytes);
    ByteReader in(bytes, sizeof bytes);
    const int16_t index = in.s16();
    const ObjectID id = in.u16();
    // Both index the player records and the actor store.
    VERIFY(index >= 0 && index < playerActors && id == playerList[index].actorID);
    centerActor = index;
    viewCenterObject = id;
}
