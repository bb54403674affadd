#include "script/missions.h"

#include <algorithm>
#include <cstring>

#include "core/errors/errors.h"
#include "core/files/archive.h"
#include "core/files/savefile.h"
#include "script/neighbours/actors.h"
#include "script/scriptres.h"
#include "script/scriptstate.h"

// Failed checks here name the module of the active missions.
#undef VERIFY_MODULE
#define VERIFY_MODULE "mission"

ActiveMission activeMissions[kMissionCount];

namespace {

constexpr uint32_t kMissId = chunkId("MISS");

// Removes entry i of an array of n entries, moving the later ones down.
template <class T>
void removeAt(T* entries, uint16_t& count, int i) {
    std::memmove(entries + i, entries + i + 1, (count - i - 1) * sizeof(T));
    // The slot let go holds nothing, so that no saved game names a record
    // the mission no longer holds.
    entries[count - 1] = T{};
    --count;
}

}  // namespace

ActiveMission* ActiveMission::newMission(ObjectID generator, uint16_t classNum) {
    VERIFY(GameObject::objectAddress(generator) != nullptr);
    for (int16_t i = 0; i < kMissionCount; ++i) {
        ActiveMission& mission = activeMissions[i];
        if (mission.inUse()) {
            continue;
        }
        mission.id = i;
        mission.generator = generator;
        mission.classNum = classNum;
        mission.flags |= kMissionInUse;
        mission.objectCount = 0;
        mission.pairCount = 0;
        std::memset(mission.vars, 0, sizeof mission.vars);
        return &mission;
    }
    return nullptr;
}

ActiveMission* ActiveMission::missionAddress(int16_t index) {
    VERIFY(index >= 0);
    VERIFY_TEXT(index < kMissionCount, "index < elementsof( activeMissions )");
    return &activeMissions[index];
}

bool ActiveMission::addObject(ObjectID objId) {
    if (objectCount >= kMissionObjects) {
        return false;
    }
    objects[objectCount++] = objId;
    return true;
}

bool ActiveMission::removeObject(ObjectID objId) {
    for (int i = 0; i < objectCount; ++i) {
        if (objects[i] == objId) {
            removeAt(objects, objectCount, i);
            return true;
        }
    }
    return false;
}

bool ActiveMission::addKnowledgePair(ObjectID actor, uint16_t knowledge) {
    if (!isActor(actor) || GameObject::objectAddress(actor) == nullptr ||
        pairCount >= kMissionPairs || !addKnowledge(actor, knowledge)) {
        return false;
    }
    pairs[pairCount++] = {StoredID(actor), knowledge};
    return true;
}

bool ActiveMission::removeKnowledgePair(ObjectID actor, uint16_t knowledge) {
    for (int i = 0; i < pairCount; ++i) {
        if (pairs[i].actor == actor && pairs[i].classNum == knowledge) {
            removeAt(pairs, pairCount, i);
            return true;
        }
    }
    return false;
}

void ActiveMission::end() {
    for (int i = 0; i < pairCount; ++i) {
        removeKnowledge(pairs[i].actor, pairs[i].classNum);
    }
    // Each object leaves the list before it goes, in the list's order: a
    // deletion takes the deleted record out of every mission's list, the
    // contents of an object deleted before them included.
    while (objectCount > 0) {
        const ObjectID id = objects[0];
        removeAt(objects, objectCount, 0);
        GameObject::objectAddress(id)->deleteObjectRecursive();
    }
    pairCount = 0;
    flags &= static_cast<uint16_t>(~kMissionInUse);
}

int16_t findMission(ObjectID generator) {
    for (int16_t i = 0; i < kMissionCount; ++i) {
        if (activeMissions[i].inUse() && activeMissions[i].generator == generator) {
            return i;
        }
    }
    return -1;
}

ScriptSpan missionSpan(uint16_t index) {
    ActiveMission* mission = ActiveMission::missionAddress(static_cast<int16_t>(index));
    return {reinterpret_cast<uint8_t*>(mission), sizeof(ActiveMission)};
}

// Whole records: what a previous game's missions left in them names records
// of that game, which a saved game of this one may not name.
void clearActiveMissions() {
    std::memset(activeMissions, 0, sizeof activeMissions);
}

namespace {

// A record as it lies in memory: every field, little-endian, no padding. The
// generator is any record (only compared, never followed); what the mission
// made is an object or an actor, which its end deletes; a pair's actor is
// one. Entries past the counts keep what they last held, 0 when never used,
// so 0 is none there and only the counted entries must name records.
void describeMission(ChunkIO& io, ActiveMission& m) {
    m.id = io.ref(FieldKind::MissionSlot, m.id);
    m.generator = io.ref(FieldKind::Holder, m.generator, Nothing);
    m.classNum = io.value(m.classNum);
    m.flags = io.value(m.flags);
    for (int i = 0; i < kMissionVars; ++i)
        m.vars[i] = io.value(m.vars[i]);
    for (StoredID& object : m.objects)
        object = io.ref(FieldKind::Thing, object, Nothing);
    for (KnowledgePair& pair : m.pairs) {
        pair.actor = io.ref(FieldKind::Actor, pair.actor, Nothing);
        pair.classNum = io.value(pair.classNum);
    }
    m.objectCount = io.value(m.objectCount);
    m.pairCount = io.value(m.pairCount);
    // Counts beyond the lists would reach past them.
    io.require(m.objectCount <= kMissionObjects && m.pairCount <= kMissionPairs);
    if (!io.reading() || !io.ok())
        return;
    io.require(std::none_of(m.objects, m.objects + m.objectCount,
                            [](ObjectID id) { return id == Nothing; }));
    io.require(std::none_of(m.pairs, m.pairs + m.pairCount,
                            [](const KnowledgePair& p) { return p.actor == Nothing; }));
}

void describeMissions(ChunkIO& io, ActiveMission (&missions)[kMissionCount]) {
    for (ActiveMission& m : missions)
        describeMission(io, m);
}

}  // namespace

void saveActiveMissions(SaveGameWriter& writer) {
    uint8_t bytes[sizeof activeMissions];
    ChunkWriter out({bytes, sizeof bytes});
    describeMissions(out, activeMissions);
    writer.putChunk(kMissId, bytes, sizeof bytes);
}

// The table is replaced whole: a chunk of another size would keep records of
// the previous game.
void loadActiveMissions(SaveGameReader& saveGame) {
    ActiveMission loaded[kMissionCount] = {};
    loadChunk(saveGame, sizeof activeMissions, nullptr,
              [&](ChunkIO& io) { describeMissions(io, loaded); });
    std::memcpy(activeMissions, loaded, sizeof activeMissions);
}

void forgetInMissions(ObjectID gone) {
    for (ActiveMission& mission : activeMissions) {
        if (!mission.inUse())
            continue;
        mission.removeObject(gone);
        // A record made anew in the generator's place started no mission.
        if (mission.generator == gone)
            mission.generator = Nothing;
        for (int i = mission.pairCount - 1; i >= 0; --i)
            if (mission.pairs[i].actor == gone)
                removeAt(mission.pairs, mission.pairCount, i);
    }
}
