// A deleted record is named by nothing that outlives it. Each row makes one
// kind of field name a record, deletes the record as the game does, or
// recycles it for a new object or actor, then saves: the save holds no field
// and names it in no id field (the store's own chains aside, which hold a
// recycled record anew, and a mission's generator, which is checked apart),
// the load accepts it, and the game plays on, saves and loads again.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "actors/assignments/assignment.h"
#include "actors/combat/hunttokill.h"
#include "actors/tasks/goawaytasks.h"
#include "actors/tasks/tasktypes.h"
#include "core/files/chunkfields.h"
#include "core/files/savefile.h"
#include "game/saveload.h"
#include "magic/speldata.h"
#include "media/speech/speech.h"
#include "motion/motion.h"
#include "objects/neighbours/magic.h"
#include "objects/neighbours/screens.h"
#include "objects/store/references.h"
#include "screens/containers/containernode.h"
#include "script/missions.h"
#include "tests/support/demo/play_screen_test.h"
#include "tests/support/demo/play_states.h"
#include "tests/support/motion/ground.h"

namespace {

constexpr Location kNearVillager{{360, 360, 0}, WorldBaseID};
// The frames played after each load.
constexpr uint32_t kTicksPlayed = 64;

// A new temporary actor beside the first villager.
ObjectID newTemporaryActor() {
    Actor* a = newActor(0, 0, 0, 0, 0, 0, 0);
    if (!a)
        return Nothing;
    a->move(kNearVillager);
    return a->thisID();
}

// The villager in the fighting mode, working at `task` alone.
void villagerWorksAt(Task* (*make)(TaskStack*, ObjectID), ObjectID victim) {
    Actor* villager = actorAddress(DemoIds::kVillager);
    villager->setMode(modeAttack);
    TaskStack* stack = newTaskStack(villager, kTaskEvalRate);
    setActorTaskStack(villager, stack);
    stack->setTask(make(stack, victim));
}

// The record's own timer and sensor, a sensor of the villager that seeks it,
// his task of going away from it, and a mission's list of what it made.
void namedInEveryWay(ObjectID victim) {
    GameObject* record = GameObject::objectAddress(victim);
    ASSERT_TRUE(record->addTimer(1, 20));
    ASSERT_TRUE(record->addProtagonistSensor(2, 40));
    GameObject* villager = GameObject::objectAddress(DemoIds::kVillager);
    ASSERT_TRUE(isActor(victim) ? villager->addSpecificActorSensor(1, 80, victim)
                                : villager->addSpecificObjectSensor(1, 80, victim));
    villagerWorksAt(
        [](TaskStack* s, ObjectID v) -> Task* {
            return new GoAwayFromObjectTask(s, GameObject::objectAddress(v), false);
        },
        victim);
    ActiveMission* mission = ActiveMission::newMission(DemoIds::kChest, 1);
    ASSERT_NE(mission, nullptr);
    ASSERT_TRUE(mission->addObject(victim));
}

// The house's door, which the demo's fixture finds.
ActiveItem* houseDoor() {
    struct Demo : DemoGameTest {
        using DemoGameTest::instanceAt;
    };
    return Demo::instanceAt(27, 17, ActiveItem::kindDoor);
}

// The villager's schedule gives way to an order of the row's.
Actor* villagerFreeOfOrders() {
    Actor* villager = actorAddress(DemoIds::kVillager);
    deleteAssignment(villager);
    return villager;
}

struct Row {
    const char* name;
    // The victim: a new temporary actor beside the villager, the rock beside
    // the chest, the chest itself for its window, or for a spell's caster the
    // beast beside Tamrel.
    enum Victim { temporaryActor, rock, chest, beast } victim;
    void (*nameIt)(ObjectID victim);
    // How the record goes: as the script built-in deletes, with all it
    // holds; by the actor update, away from the active regions; or taken,
    // lying idle, for a new object or actor when no free record is left.
    enum End { deleted, expires, reused } end = deleted;
};

const Row kRows[] = {
    {"aHuntToKillWhosePreyExpires", Row::temporaryActor,
     [](ObjectID victim) {
         actorAddress(DemoIds::kVillager)->setCombatTarget(actorAddress(victim));
         villagerWorksAt(
             [](TaskStack* s, ObjectID) -> Task* {
                 return new HuntToKillTask(s, ActorPropertyTarget(2), false);
             },
             victim);
     },
     Row::expires},
    {"aHuntToBeNearAnActorWalkingToIt", Row::temporaryActor,
     [](ObjectID victim) {
         actorAddress(victim)->move({{600, 400, 0}, WorldBaseID});
         villagerWorksAt(
             [](TaskStack* s, ObjectID v) {
                 return newHuntToBeNearActorTask(s, SpecificActorTarget(v), 20, true);
             },
             victim);
         for (int call = 0; call < 20; call++)
             updateActorTasks();
     }},
    {"aGoAwayFromAnObject", Row::rock,
     [](ObjectID victim) {
         villagerWorksAt(
             [](TaskStack* s, ObjectID v) -> Task* {
                 return new GoAwayFromObjectTask(s, GameObject::objectAddress(v), false);
             },
             victim);
     }},
    {"anAttendAssignmentAndItsTask", Row::rock,
     [](ObjectID victim) {
         Actor* villager = villagerFreeOfOrders();
         ASSERT_TRUE(newAttendAssignment(villager, 17999, GameObject::objectAddress(victim)));
         villager->getAssignment()->setActorTaskStack();
     }},
    {"aHuntToKillAssignment", Row::temporaryActor,
     [](ObjectID victim) {
         Actor* villager = villagerFreeOfOrders();
         ASSERT_TRUE(
             newHuntToKillAssignment(villager, 17999, SpecificActorTarget(victim), true, false));
         villager->getAssignment()->setActorTaskStack();
     }},
    {"aStayNearLocationAssignmentSeekingAnObject", Row::rock,
     [](ObjectID victim) {
         Actor* villager = villagerFreeOfOrders();
         ASSERT_TRUE(
             newStayNearLocationAssignment(villager, 17999, SpecificObjectTarget(victim), 10));
         villager->getAssignment()->setActorTaskStack();
     }},
    {"aSensorSeekingAnActor", Row::temporaryActor,
     [](ObjectID victim) {
         ASSERT_TRUE(
             GameObject::objectAddress(DemoIds::kVillager)->addSpecificActorSensor(1, 80, victim));
     }},
    {"aSensorSeekingAnObject", Row::rock,
     [](ObjectID victim) {
         ASSERT_TRUE(
             GameObject::objectAddress(DemoIds::kVillager)->addSpecificObjectSensor(1, 80, victim));
     }},
    {"theTimersAndSensorsOfTheRecord", Row::rock,
     [](ObjectID victim) {
         GameObject* rock = GameObject::objectAddress(victim);
         ASSERT_TRUE(rock->addTimer(1, 20));
         ASSERT_TRUE(rock->addProtagonistSensor(2, 40));
     }},
    {"anOpponent", Row::temporaryActor,
     [](ObjectID victim) { actorAddress(DemoIds::kBeast)->setCombatTarget(actorAddress(victim)); }},
    {"aBandMember", Row::temporaryActor,
     [](ObjectID victim) { actorAddress(victim)->bandWith(actorAddress(DemoIds::kVillager)); }},
    {"aMissionsObjectAndKnowledge", Row::temporaryActor,
     [](ObjectID victim) {
         ActiveMission* mission = ActiveMission::newMission(DemoIds::kChest, 1);
         ASSERT_NE(mission, nullptr);
         ASSERT_TRUE(mission->addObject(victim));
         ASSERT_TRUE(mission->addKnowledgePair(victim, 1));
     }},
    {"aSpellInFlightOfTheCaster", Row::beast,
     [](ObjectID victim) {
         Actor* tamrel = actorAddress(DemoIds::kTamrel);
         Actor* beast = actorAddress(victim);
         beast->move({onGround(20, 20, beast), WorldBaseID});
         tamrel->move({onGround(19, 20, tamrel), WorldBaseID});
         castSpellAtObject(victim, DemoIds::kTamrel, DemoIds::kSpit);
         for (int tick = 0; tick < 400 && activeSpells.count == 0; tick++)
             playTicks(1);
         ASSERT_GT(activeSpells.count, 0);
     }},
    {"aSpellInFlightAtTheTarget", Row::temporaryActor,
     [](ObjectID victim) {
         Actor* tamrel = actorAddress(DemoIds::kTamrel);
         tamrel->move({onGround(19, 20, tamrel), WorldBaseID});
         actorAddress(victim)->move({onGround(21, 20, actorAddress(victim)), WorldBaseID});
         castSpellAtObject(DemoIds::kTamrel, victim, DemoIds::kBolt);
         for (int tick = 0; tick < 400 && activeSpells.count == 0; tick++)
             playTicks(1);
         ASSERT_GT(activeSpells.count, 0);
     }},
    {"theMotionsOfOthersAimedAtItOrShotByIt", Row::temporaryActor,
     [](ObjectID victim) {
         GameObject* it = GameObject::objectAddress(victim);
         Actor* villager = actorAddress(DemoIds::kVillager);
         ASSERT_NE(MotionTask::oneHandedSwing(actorAddress(DemoIds::kBeast), it), nullptr);
         ASSERT_NE(MotionTask::acceptHit(villager, it), nullptr);
         ASSERT_NE(MotionTask::shootAt(GameObject::objectAddress(DemoIds::kRock), it, villager, 16),
                   nullptr);
     }},
    {"theMotionsOfOthersUsingItOrDroppingOnIt", Row::rock,
     [](ObjectID victim) {
         GameObject* it = GameObject::objectAddress(victim);
         Actor* villager = actorAddress(DemoIds::kVillager);
         Actor* beast = actorAddress(DemoIds::kBeast);
         MotionTask::useObjectOnObject(villager, it, GameObject::objectAddress(DemoIds::kChest));
         MotionTask::dropObjectOnObject(beast, GameObject::objectAddress(DemoIds::kKey), it, 1);
         ASSERT_EQ(actorMoveTask(villager)->directObject, it);
         ASSERT_EQ(actorMoveTask(beast)->indirectObject, it);
     }},
    {"theLinesItSpeaksAndWillSpeak", Row::temporaryActor,
     [](ObjectID victim) {
         for (const bool active : {true, false}) {
             SpeechTask* line = speechList.newSpeech(victim, 0);
             ASSERT_NE(line, nullptr);
             ASSERT_TRUE(line->appendText("Farewell.", 0));
             if (active)
                 line->activate();
         }
     }},
    {"aDropLandingInIt", Row::chest,
     [](ObjectID victim) {
         Actor* tamrel = actorAddress(DemoIds::kTamrel);
         ASSERT_NE(MotionTask::dropObject(tamrel, GameObject::objectAddress(DemoIds::kBlade),
                                          {{0, 0, 0}, victim}, 1),
                   nullptr);
     }},
    {"aDropOnAnItemLandingInIt", Row::chest,
     [](ObjectID victim) {
         ActiveItem* door = houseDoor();
         ASSERT_NE(door, nullptr);
         Actor* tamrel = actorAddress(DemoIds::kTamrel);
         ASSERT_NE(MotionTask::dropObjectOnTAG(tamrel, GameObject::objectAddress(DemoIds::kBlade),
                                               door, {{0, 0, 0}, victim}),
                   nullptr);
     }},
    {"aMissionItGenerated", Row::rock,
     [](ObjectID victim) { ASSERT_NE(ActiveMission::newMission(victim, 1), nullptr); }},
    {"anObjectRecycledForANewOne", Row::rock, namedInEveryWay, Row::reused},
    {"aTemporaryActorUsedAgain", Row::temporaryActor, namedInEveryWay, Row::reused},
    {"anOpenContainerWindow", Row::chest,
     [](ObjectID victim) {
         Actor* tamrel = actorAddress(DemoIds::kTamrel);
         tamrel->move({onGround(18, 19, tamrel), WorldBaseID});
         requestContainerOpen(victim);
         playTicks(16);
         ASSERT_NE(globalContainerList.find(victim), nullptr);
     }},
};

void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

std::string slotFile(int16_t slot) {
    char name[16];
    std::snprintf(name, sizeof name, "%3.3d.SAV", slot);
    return name;
}

// The data of each chunk of a saved game, by chunk id.
std::map<uint32_t, std::string> chunkData(const std::string& file) {
    std::map<uint32_t, std::string> chunks;
    for (size_t at = kSaveHeaderSize; at + kChunkHeaderSize <= file.size();) {
        uint32_t id, size;
        std::memcpy(&id, file.data() + at, 4);
        std::memcpy(&size, file.data() + at + 4, 4);
        chunks[id] = file.substr(at + kChunkHeaderSize, size);
        at += kChunkHeaderSize + size;
    }
    return chunks;
}

bool namesARecord(FieldKind kind) {
    switch (kind) {
        case FieldKind::Actor:
        case FieldKind::ActorInPlay:
        case FieldKind::Brother:
        case FieldKind::Object:
        case FieldKind::Thing:
        case FieldKind::Landing:
            return true;
        default:
            return false;
    }
}

// The victim's record, lying idle, taken for a new object or actor while no
// free record is left (the free records' chain is set aside meanwhile): a
// copy of the far rock, or a new temporary actor, beside the villager.
void useAgain(ObjectID victim) {
    GameObject* record = GameObject::objectAddress(victim);
    record->objectFlags &= ~isActivated;
    record->objectFlags |= isExpendable;
    GameObject* limbo = GameObject::objectAddress(isActor(victim) ? ActorLimbo : ObjectLimbo);
    const ObjectID freeRecords = limbo->childID;
    limbo->childID = Nothing;
    ObjectID made = Nothing;
    if (isActor(victim)) {
        if (Actor* a = newActor(0, 0, 0, 0, 0, 0, 0)) {
            a->move(kNearVillager);
            made = a->thisID();
        }
    } else {
        made = GameObject::objectAddress(DemoIds::kFarRock)->copy(kNearVillager);
    }
    limbo->childID = freeRecords;
    ASSERT_EQ(made, victim);
}

class RecordDeletionTest : public PlayScreenTest, public ::testing::WithParamInterface<Row> {
protected:
    RecordDeletionTest() : PlayScreenTest({.savesHere = true, .bufferedMessages = true}) {}

    // The fields of the slot's file that name `id`, each as "CHNK+offset";
    // the slot is loaded, which must succeed.
    std::vector<std::string> fieldsNaming(int16_t slot, ObjectID id) {
        std::vector<ChunkField> fields;
        setChunkFieldLog(&fields);
        readSavedGame(slot);
        setChunkFieldLog(nullptr);
        const auto chunks = chunkData(dir.read(slotFile(slot)));
        std::vector<std::string> naming;
        for (const ChunkField& field : fields) {
            const std::string& data = chunks.at(field.chunk);
            uint32_t value = 0;
            std::memcpy(&value, data.data() + field.offset, field.width);
            if (namesARecord(field.kind) && value == id)
                naming.push_back(std::string(reinterpret_cast<const char*>(&field.chunk), 4) + "+" +
                                 std::to_string(field.offset));
        }
        return naming;
    }
};

TEST_P(RecordDeletionTest, ADeletedRecordIsNamedByNothingAndTheGameSavesLoadsAndPlays) {
    const Row& row = GetParam();
    const ObjectID victim = row.victim == Row::temporaryActor ? newTemporaryActor()
                            : row.victim == Row::rock         ? kRock
                            : row.victim == Row::chest        ? kChest
                                                              : kBeast;
    ASSERT_NE(victim, Nothing);
    row.nameIt(victim);
    if (HasFatalFailure())
        return;

    GameObject* record = object(victim);
    if (row.end == Row::reused) {
        useAgain(victim);
        if (HasFatalFailure())
            return;
    } else {
        if (row.end == Row::expires) {
            record->objectFlags &= ~isActivated;
            actor(victim)->deactivate();
            while (actorUpdateState(record)) {
            }
        } else {
            record->deleteObjectRecursive();
        }
        ASSERT_TRUE(isLimbo(record->IDParent()));
    }
    EXPECT_EQ(globalContainerList.find(victim), nullptr);
    for (const ActiveMission& mission : activeMissions) {
        if (mission.inUse()) {
            EXPECT_NE(mission.generator, victim);
        }
        for (int i = 0; i < mission.objectCount; i++)
            EXPECT_NE(mission.objects[i], victim);
        for (int i = 0; i < mission.pairCount; i++)
            EXPECT_NE(mission.pairs[i].actor, victim);
    }

    writeSavedGame(1, "deleted");
    EXPECT_EQ(describeHeldFields(fieldsHeldInLastSave()), "");
    EXPECT_EQ(fieldsNaming(1, victim), std::vector<std::string>{});
    playTicks(kTicksPlayed);
    writeSavedGame(2, "played on");
    readSavedGame(2);
    playTicks(kTicksPlayed);
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfReference, RecordDeletionTest, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
