// The brothers' player records: accessors, the living-brother iterators, the
// set-up of a new game and the chunks PLYR (the records) and CNTR (the
// centre actor).
#include <cstring>

#include "actors/actorstate.h"
#include "actors/neighbours/screens.h"
#include "actors/party/player.h"
#include "core/errors/errors.h"
#include "core/files/chunkio.h"
#include "core/files/savefile.h"
#include "objects/neighbours/actors.h"
#include "objects/neighbours/magic.h"
#include "objects/panelviews.h"

// Keeps the brothers' own state beside their actor records: base attributes, mana memory, recovery
// counters and flags live in playerList, while current values are reached through the actor id in
// each entry. Slot i goes with actor ActorBaseID + i and with disposition dispositionPlayer + i.
// The centre brother is held twice, as the slot centerActor and as the id viewCenterObject, and
// whatever sets one here sets the other. A new game runs initPlayerActors and initCenterActor; a
// saved one goes through the load functions, which share their field lists with the save
// functions.
PlayerActor playerList[playerActors] = {
    {ActorBaseID + 0, 0, 0, {}, {}, {}, {}, 0, 0},
    {ActorBaseID + 1, 0, 0, {}, {}, {}, {}, 0, 0},
    {ActorBaseID + 2, 0, 0, {}, {}, {}, {}, 0, 0},
};
int16_t centerActor = 0;

Actor* PlayerActor::getActor() const {
    return actorAddress(actorID);
}

// The result refers into the actor's record and is no copy, so writing through it changes the
// actor.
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

// Precondition: the actor store exists, since getActor gives null without one.
TilePoint getCenterActorLocation() {
    return playerList[centerActor].getActor()->getLocation();
}

// Goes by the disposition, not the id: disposition 3 gives index 1. On false, index keeps its old
// value.
bool isPlayerActor(const Actor* actor, int16_t& index) {
    if (!actsForPlayer(actor))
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

// iter moves on before the test, so it names the slot after the one returned and the next call
// resumes there. With slot 1 dead, the calls give slot 0 (iter 1), slot 2 (iter 3), then null. An
// iter out of range gives null at once.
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

// Each brother is finished before the next is begun, so a throw at slot 2 leaves slots 0 and 1
// already reset and the object images not set up.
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
        // isPlayerActor finds the slot from this value, so it must be in place before anything
        // goes from the actor back to his record.
        a->disposition = static_cast<uint8_t>(dispositionPlayer + i);
        // The brother's current values were made before his base was.
        evalActorEnchantments(a);
        // The flags were cleared above, so a brother without vitality stays unbanded.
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

namespace {

// One brother's record, 73 bytes. The portrait indexes the panel's pictures;
// base vitality never reaches its limit.
void describePlayer(ChunkIO& io, PlayerActor& p) {
    // The same calls write and read the record, so their order is the saved layout: moving one
    // changes the format in both directions.
    io.field(p.portraitType);
    io.field(p.flags);
    io.bytes(p.baseStats.skills, kSkillCount);
    // The attributes are packed, so these fields go by value. 13 skills, the spare byte, 2 bytes
    // of vitality and 12 of mana make 28 bytes.
    p.baseStats.spare = io.value(p.baseStats.spare);
    p.baseStats.vitality = io.value(p.baseStats.vitality);
    for (int i = 0; i < numManaTypes; i++)
        p.baseStats.mana[i] = io.value(p.baseStats.mana[i]);
    io.array(p.manaMemory);
    io.bytes(p.recoveryCtr, kSkillCount);
    io.bytes(p.advanceCtr, kSkillCount);
    io.field(p.vitalityCtr);
    io.field(p.underAttackNotice);
    // Only values just read are checked: a base vitality of 0 or 255 passes, 256 fails.
    if (io.reading()) {
        VERIFY(p.portraitType >= 0 && p.portraitType < kPortraitStates);
        VERIFY(p.baseStats.vitality >= 0 && p.baseStats.vitality < vitalityLimit);
    }
}

void describePlayers(ChunkIO& io) {
    // No count or actor id is stored; a record belongs to a brother by its position alone.
    for (PlayerActor& p : playerList)
        describePlayer(io, p);
}

// The centre brother's index and the actor the view centres on, who must be
// that brother: a file that names another is damaged.
void describeCenter(ChunkIO& io) {
    // Both values are read into locals, so the pair is tested before either global changes.
    const int16_t index = io.ref(FieldKind::PlayerSlot, centerActor);
    const ObjectID id = io.ref(FieldKind::Brother, viewCenterObject);
    if (!io.reading())
        return;
    // The range test comes first because it guards the lookup in playerList. Index 1 passes only
    // with the id ActorBaseID + 1.
    io.require(index >= 0 && index < playerActors && id == playerList[index].actorID);
    centerActor = index;
    viewCenterObject = id;
}

// A chunk of a fixed size, written from and read into a block on the stack.
template <uint32_t kSize, class Describe>
void writeFixed(SaveGameWriter& writer, uint32_t id, Describe describe) {
    // The block starts uninitialised and is written whole, so describe has to fill all kSize
    // bytes.
    uint8_t bytes[kSize];
    ChunkWriter out({bytes, kSize});
    describe(out);
    writer.putChunk(id, bytes, kSize);
}

template <uint32_t kSize, class Describe>
void readFixed(SaveGameReader& saveGame, Describe describe) {
    uint8_t bytes[kSize];
    // Checked before the read, because the block holds exactly kSize bytes.
    VERIFY_TEXT(saveGame.getChunkSize() == kSize, "saveGame.getChunkSize() == sizeof bytes");
    VERIFY_TEXT(saveGame.read(bytes, kSize) == kSize,
                "saveGame.read(bytes, sizeof bytes) == sizeof bytes");
    ChunkReader in({bytes, kSize}, saveGame.getChunkID());
    describe(in);
}

// 3 records of 73 bytes: 219.
constexpr uint32_t kPlayersSize = playerActors * kPlayerArchiveSize;
// A 2-byte slot index and a 2-byte object id.
constexpr uint32_t kCenterSize = 4;

}  // namespace

void savePlayerActors(SaveGameWriter& writer) {
    writeFixed<kPlayersSize>(writer, chunkId("PLYR"), describePlayers);
}

// Dispositions are not set here, unlike in a new game: they come back with the actor records in
// ACTR.
void loadPlayerActors(SaveGameReader& saveGame) {
    readFixed<kPlayersSize>(saveGame, describePlayers);
    initObjectImages();
}

void initCenterActor() {
    centerActor = 0;
    viewCenterObject = playerList[0].actorID;
    updateCenterControls(centerActor);
}

void saveCenterActor(SaveGameWriter& writer) {
    writeFixed<kCenterSize>(writer, chunkId("CNTR"), describeCenter);
}

void loadCenterActor(SaveGameReader& saveGame) {
    readFixed<kCenterSize>(saveGame, describeCenter);
}
