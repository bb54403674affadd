// The actor's side of a fight: the chance to hit, the damage pipeline with
// immunity, resistance and armour (records of zero or negative divisors
// included), death and wounds, fear, healing and the kill message's article.
#include "actors/combat/actorcombat.h"
#include "actors/party/player.h"
#include "core/files/savefile.h"
#include "game/globals.h"
#include "media/audio/audio.h"
#include "motion/motion.h"
#include "objects/neighbours/world.h"
#include "objects/prototypes/protoclasses.h"
#include "objects/prototypes/protos.h"
#include "tests/actors/actormodes_fixture.h"
#include "tests/support/core/chunkfixture.h"
#include "tests/support/core/failed_check.h"

namespace {

class ActorCombatTest : public ActorModesTest {
protected:
    void SetUp() override {
        ActorModesTest::SetUp();
        protos[0] = beast()->actorProto();
        protos[1] = GameObject::protoAddress(kChest);
        protos[2] = GameObject::protoAddress(kKey);
        for (int i = 0; i < 3; i++)
            kept[i] = *protos[i];
        keptPart = part();
    }
    void TearDown() override {
        for (int i = 0; i < 3; i++)
            static_cast<ProtoRecord&>(*protos[i]) = kept[i];
        part() = keptPart;
        ActorModesTest::TearDown();
    }

    ActorProtoPart& part() {
        return *reinterpret_cast<ActorProtoPart*>(static_cast<ActorProto*>(protos[0])->actorPart);
    }
    static void setArmour(ProtoObj* p, uint8_t absorption, uint8_t divisor, uint8_t bonus = 0) {
        p->damageAbsorption = absorption;
        p->damageDivisor = divisor;
        p->defenceBonus = bonus;
    }
    // Damage dealt to the beast by the first brother.
    bool hit(int8_t amount, int8_t kind, int8_t dice = 0, uint8_t sides = 0) {
        return beast()->proto()->acceptDamageAction(beast()->thisID(), kTamrel, amount, kind, dice,
                                                    sides, 0);
    }

    ProtoObj* protos[3];
    ProtoRecord kept[3];
    ActorProtoPart keptPart;
};

TEST_F(ActorCombatTest, TheChanceToHitComesFromSkillAgilityArmourAndDodging) {
    const struct {
        uint8_t strike, agility, bonus;
        bool dodging;
        int16_t chance;
    } cases[] = {
        {1, 100, 0, false, 5},   {21, 0, 0, false, 110}, {11, 50, 0, false, 50},
        {11, 50, 20, false, 30}, {11, 50, 0, true, 40},  {5, 0, 60, false, 5},
    };
    for (const auto& c : cases) {
        beast()->effStats.skills[skillIDAgility] = c.agility;
        setArmour(beast()->proto(), 0, 1, c.bonus);
        if (c.dodging)
            MotionTask::dodge(beast(), actorAt(0));
        EXPECT_EQ(hitChance(beast(), actorAt(0), c.strike), c.chance)
            << int(c.strike) << " " << int(c.agility) << " " << int(c.bonus);
        // A dodge counts only against the attacker dodged.
        EXPECT_EQ(hitChance(beast(), actorAt(1), c.strike), c.chance + (c.dodging ? 10 : 0));
        if (MotionTask* t = actorMoveTask(beast()))
            t->remove();
    }
}

TEST_F(ActorCombatTest, DamagePassesImmunityResistanceAndArmourWithoutDividingByZero) {
    struct Armour {
        uint8_t absorption, divisor;
    };
    const struct {
        const char* name;
        int8_t kind, amount, dice;
        uint8_t sides;
        uint16_t immune, resistant;
        Armour own;
        std::vector<Armour> worn;
        bool done;
        int16_t taken;
    } cases[] = {
        {"plain", 0, 5, 0, 0, 0, 0, {0, 1}, {}, true, 5},
        {"immune", 2, 15, 0, 0, 1 << 2, 0, {0, 1}, {}, false, 0},
        {"resistant", 4, 15, 0, 0, 0, 1 << 4, {0, 1}, {}, true, 7},
        {"natural armour", 1, 15, 0, 0, 0, 0, {3, 2}, {}, true, 4},
        {"armour takes all", 3, 5, 0, 0, 0, 0, {3, 2}, {}, false, 0},
        {"armour spares other kinds", 5, 15, 0, 0, 0, 0, {3, 2}, {}, true, 15},
        {"zeroed record", 1, 15, 0, 0, 0, 0, {0, 0}, {}, true, 15},
        {"negative divisor", 1, 15, 0, 0, 0, 0, {0, 0xFC}, {}, true, 15},
        {"worn armour", 2, 15, 0, 0, 0, 0, {0, 1}, {{1, 2}, {1, 0}}, true, 5},
        {"negative worn divisor", 1, 15, 0, 0, 0, 0, {0, 2}, {{0, 0xFC}}, true, 7},
        {"divisors past 8 bits", 1, 120, 0, 0, 0, 0, {0, 1}, {{0, 16}, {0, 16}}, false, 0},
        {"dice without sides", 0, 0, 3, 0, 0, 0, {0, 1}, {}, true, 3},
        {"negative dice", 0, 10, -3, 0, 0, 0, {0, 1}, {}, true, 7},
        {"a kind outside the masks", 20, 5, 0, 0, 0xFFFF, 0xFFFF, {0, 1}, {}, true, 5},
        {"a negative kind", -1, 5, 0, 0, 0xFFFF, 0xFFFF, {0, 1}, {}, true, 5},
    };
    const ObjectID wornIds[] = {kKey, kChest};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Actor* a = beast();
        a->effStats.vitality = 20;
        a->effectiveImmunity = c.immune;
        a->effectiveResistance = c.resistant;
        setArmour(a->proto(), c.own.absorption, c.own.divisor);
        for (int i = 0; i < 2; i++) {
            a->armorObjects[i] = i < int(c.worn.size()) ? wornIds[i] : Nothing;
            if (i < int(c.worn.size()))
                setArmour(GameObject::protoAddress(wornIds[i]), c.worn[i].absorption,
                          c.worn[i].divisor);
        }
        EXPECT_EQ(hit(c.amount, c.kind, c.dice, c.sides), c.done);
        EXPECT_EQ(20 - a->effStats.vitality, c.taken);
    }
}

TEST_F(ActorCombatTest, ANegativeRollHealsUpToTheBase) {
    Actor* a = beast();
    const int16_t base = a->getBaseStats().vitality;
    a->effStats.vitality = int16_t(base - 8);
    EXPECT_TRUE(hit(-5, 0));
    EXPECT_EQ(+a->effStats.vitality, base - 3);
    EXPECT_TRUE(hit(-5, 0));
    EXPECT_EQ(+a->effStats.vitality, base);
    // No healing for the dead nor under the spell that forbids it.
    a->enchantmentFlags = 1u << effectDiseased;
    a->effStats.vitality = 1;
    EXPECT_FALSE(hit(-5, 0));
    a->enchantmentFlags = 0;
    a->effStats.vitality = 0;
    EXPECT_FALSE(a->proto()->acceptHealingAction(a->thisID(), a->thisID(), 5));
    EXPECT_EQ(+a->effStats.vitality, 0);
}

// A blow of exactly the vitality left kills: the death motion starts and the
// faction's kill tally rises; one less leaves a point.
TEST_F(ActorCombatTest, ABlowOfTheVitalityLeftKills) {
    Actor* a = beast();
    setArmour(a->proto(), 0, 1);
    const int16_t tally = getFactionTally(a->faction, 0);
    a->effStats.vitality = 6;
    EXPECT_TRUE(hit(5, 0));
    EXPECT_EQ(+a->effStats.vitality, 1);
    EXPECT_EQ(actorMoveTask(a), nullptr);
    EXPECT_EQ(getFactionTally(a->faction, 0), tally);
    EXPECT_TRUE(hit(1, 0));
    EXPECT_TRUE(a->isDead());
    ASSERT_NE(actorMoveTask(a), nullptr);
    EXPECT_EQ(actorMoveTask(a)->motionType, motionDie);
    EXPECT_EQ(getFactionTally(a->faction, 0), tally + 1);
    // The dead take no more.
    EXPECT_TRUE(hit(5, 0));
    EXPECT_EQ(+a->effStats.vitality, 0);
}

// A brother's blow on an actor born with no vitality at all: his growth is
// reckoned without dividing by the victim's base.
TEST_F(ActorCombatTest, AKillOfAnActorOfNoBaseVitalityGrowsTheBrother) {
    Actor* v = villager();
    ASSERT_EQ(+v->getBaseStats().vitality, 0);
    ASSERT_EQ(+v->effStats.vitality, 1);
    EXPECT_TRUE(v->proto()->acceptDamageAction(v->thisID(), kTamrel, 3, 0, 0, 0, 0));
    EXPECT_TRUE(v->isDead());
}

// The demo's sound file holds grunt 1, which the beast cries out where the
// brothers hear it.
TEST_F(ActorCombatTest, APainfulBlowCriesOut) {
    part().hurtSound = 1;
    beast()->proto()->flags = 0x2000;
    beast()->effStats.vitality = 20;
    const RES_ID grunt = MAKE_ID('G', 'N', 'T', 1);
    ASSERT_NE(audio, nullptr);
    ASSERT_NE(audio->channelLastId[AudioInterface::kFirstSoundChannel], grunt);
    EXPECT_TRUE(hit(1, 0));
    EXPECT_EQ(audio->channelLastId[AudioInterface::kFirstSoundChannel], grunt);
}

// The chance of fright falls with the vitality left after the blow's low
// byte, the combat behaviour and the band that stands by the actor.
TEST_F(ActorCombatTest, FearComesWithTheBlowAndTheBandSteadies) {
    const struct {
        const char* name;
        uint8_t behaviour, flags;
        uint32_t effects;
        int16_t damage;
        int members;
        int roll;
        bool afraid;
    } cases[] = {
        {"never panics", 0, actorFlagTemporary, 0, 10, 0, 0, false},
        {"unarmed", 3, 0, 0, 10, 0, 32767, true},
        {"permanent", 1, 0, 1u << effectIgnoresUnarmed, 10, 0, 0, false},
        {"fearless", 1, actorFlagTemporary, (1u << effectIgnoresUnarmed) | (1u << effectFearless),
         10, 0, 0, false},
        {"panics easily", 1, actorFlagTemporary, 1u << effectIgnoresUnarmed, 10, 0, 16383, true},
        {"just short", 1, actorFlagTemporary, 1u << effectIgnoresUnarmed, 10, 0, 16384, false},
        {"panics least", 2, actorFlagTemporary, 1u << effectIgnoresUnarmed, 10, 0, 5461, true},
        {"least, short", 2, actorFlagTemporary, 1u << effectIgnoresUnarmed, 10, 0, 5462, false},
        {"low byte only", 3, actorFlagTemporary, 1u << effectIgnoresUnarmed, 266, 0, 10922, true},
        {"steadied by one", 1, actorFlagTemporary, 1u << effectIgnoresUnarmed, 10, 1, 15361, false},
        {"steadied, still afraid", 1, actorFlagTemporary, 1u << effectIgnoresUnarmed, 10, 1, 15360,
         true},
        {"calms down", 1, actorFlagTemporary | actorFlagAfraid, 1u << effectIgnoresUnarmed, 10, 0,
         0x3FFF, false},
        {"stays afraid", 1, actorFlagTemporary | actorFlagAfraid, 1u << effectIgnoresUnarmed, 10, 0,
         0x4000, true},
    };
    Actor* a = beast();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        part().combatBehavior = c.behaviour;
        a->flags = c.flags;
        a->enchantmentFlags = c.effects;
        a->effStats.vitality = 20;
        if (c.members > 0)
            follow(actorAt(kOtherVillager), a);
        seedNextRoll([&](int r) { return r == c.roll; });
        a->checkFear(c.damage);
        EXPECT_EQ((a->flags & actorFlagAfraid) != 0, c.afraid);
        a->disband();
    }
}

TEST_F(ActorCombatTest, TheKillMessageNamesAVictimWithItsArticle) {
    Actor* v = villager();
    v->nameIndex = 0;
    const char first = v->objName()[0];
    EXPECT_STREQ(victimArticle(v), std::strchr("AEIOUaeiou", first) ? "an " : "a ");
    ASSERT_NE(+beast()->nameIndex, 0);
    EXPECT_STREQ(victimArticle(beast()), "");
}

// The right hand must hold a weapon; the left one is used only when it does.
TEST_F(ActorCombatTest, TheOffensiveObjectIsAWeaponInHandOrTheBody) {
    Actor* a = actorAt(0);
    EXPECT_EQ(a->offensiveObject(), a);
    a->leftHandObject = kKey;
    EXPECT_EQ(a->offensiveObject(), a);
    a->rightHandObject = kKey;
    EXPECT_NE(failedCheckText([&] {
                  a->offensiveObject();
              }).find("obj->containmentSet() & ProtoObj::isWeapon"),
              std::string::npos);
}

// What a fight leaves in the actors (vitality, fear, hostility, modes, the
// pose) and in the switches and tallies saves, loads and saves again
// identical.
TEST_F(ActorCombatTest, WhatAFightLeavesSavesLoadsAndSavesAgainIdentical) {
    ChunkFixture io;
    part().combatBehavior = 1;
    part().hurtSound = 0;
    beast()->enchantmentFlags = 1u << effectIgnoresUnarmed;
    beast()->flags |= actorFlagTemporary;
    setArmour(beast()->proto(), 1, 2, 3);
    // A blow by a villager: no brother's growth takes a roll before the fear.
    seedNextRoll([](int r) { return r == 0; });
    EXPECT_TRUE(beast()->proto()->acceptDamageAction(beast()->thisID(), villager()->thisID(), 9, 1,
                                                     0, 0, 0));
    EXPECT_TRUE(beast()->flags & actorFlagAfraid);
    villager()->proto()->acceptDamageAction(villager()->thisID(), kTamrel, 3, 0, 0, 0, 0);
    actorAt(kOtherVillager)->handleOffensiveAct(actorAt(1));
    giveAnimations(actorAt(1), {{0, 3}});
    actorAt(1)->setAnimation(0, animPingPong | animLoop);
    actorAt(1)->nextAnimationFrame();
    setCombatMode(true);
    pauseActors();
    ASSERT_EQ(actorAt(kOtherVillager)->disposition, dispositionEnemy);

    const std::string actors = io.written(saveActors);
    const std::string tallies = io.written(saveFactionTallies);
    const std::string globals = io.written(writeGlobalsChunk);
    clearGameState();
    io.read(chunkId("ACTR"), actors, loadActors);
    io.read(chunkId("FACT"), tallies, loadFactionTallies);
    io.read(chunkId("GLOB"), globals, readGlobalsChunk);
    EXPECT_EQ(io.written(saveActors), actors);
    EXPECT_EQ(io.written(saveFactionTallies), tallies);
    EXPECT_EQ(io.written(writeGlobalsChunk), globals);
    EXPECT_EQ(actorsPaused, 1);
    EXPECT_EQ(combatModeOn, 1);
    EXPECT_EQ(+beast()->effStats.vitality, 20 - 3);
    EXPECT_TRUE(beast()->flags & actorFlagAfraid);
    EXPECT_EQ(actorAt(1)->currentPose, 1);
}

// A death ends the actor's motion and its place in its leader's band; what
// it carried is dropped beside it.
TEST_F(ActorCombatTest, TheDeadLeaveTheirBandAndDropWhatTheyCarry) {
    Actor* a = beast();
    follow(a, villager());
    follow(actorAt(kOtherVillager), a);
    MotionTask::wait(a);
    a->die();
    EXPECT_EQ(a->getLeader(), villager()) << "the living do not die";
    a->effStats.vitality = 0;
    a->die();
    EXPECT_EQ(a->getLeader(), nullptr);
    EXPECT_EQ(villager()->getFollowers(), nullptr);
    EXPECT_EQ(actorMoveTask(a), nullptr);
    EXPECT_EQ(actorAt(kOtherVillager)->getLeader(), a) << "its own followers stay";

    GameObject* key = GameObject::objectAddress(kKey);
    key->move({{0, 0, 0}, a->thisID()});
    a->dropInventory();
    EXPECT_EQ(+key->parentID, +a->parentID);
    EXPECT_EQ(+a->childID, Nothing);
}

// The key is made a shield for the test (its class is rebuilt in place and
// given back afterwards): it covers the front and the front right, so a
// swing from relative directions 7, 0, 1 and 2 meets it; from the others the
// beast dodges when it can, and while busy it does nothing.
TEST_F(ActorCombatTest, TheDefenderBlocksFromTheSidesItsShieldCoversElseDodges) {
    ProtoObj* p = GameObject::protoAddress(kKey);
    const ProtoRecord record = *p;
    p->~ProtoObj();
    new (p) ShieldProto(record);
    Actor* a = beast();
    EXPECT_FALSE(a->hasBlocker());
    a->holdInLeftHand(kKey);
    // The shield in hand blocks while its holder lives.
    EXPECT_TRUE(a->hasBlocker());
    const auto vitality = a->effStats.vitality;
    a->effStats.vitality = 0;
    EXPECT_FALSE(a->hasBlocker());
    a->effStats.vitality = vitality;
    a->currentFacing = 0;
    for (bool canDodge : {false, true}) {
        giveAnimations(a, canDodge ? std::map<int16_t, uint16_t>{{0, 1}, {kDodgeAnimation, 2}}
                                   : std::map<int16_t, uint16_t>{{0, 1}});
        for (int16_t dir = 0; dir < 8; dir++) {
            const TilePoint& step = kDirectionVectors[dir];
            standBeside(villager(), a, int16_t(step.u * 24), int16_t(step.v * 24));
            a->defendAgainst(villager());
            MotionTask* t = actorMoveTask(a);
            const bool covered = dir <= 2 || dir == 7;
            const uint8_t expected = covered ? motionShieldParry : canDodge ? motionDodge : 0;
            EXPECT_EQ(t ? t->motionType : 0, expected) << dir << " " << canDodge;
            if (t)
                t->remove();
        }
    }
    a->actionCounter = 3;
    a->defendAgainst(villager());
    EXPECT_EQ(actorMoveTask(a), nullptr);
    a->holdInLeftHand(Nothing);
    p->~ProtoObj();
    constructProto(p, record);
}

// With shields in both hands, both covering the blow, the right-hand one
// takes it one time in four (a roll whose low two bits are 0).
TEST_F(ActorCombatTest, TheSecondShieldBlocksOneTimeInFour) {
    ProtoObj* shields[] = {GameObject::protoAddress(kKey), GameObject::protoAddress(kChest)};
    ProtoRecord records[2];
    for (int i = 0; i < 2; i++) {
        records[i] = *shields[i];
        shields[i]->~ProtoObj();
        new (shields[i]) ShieldProto(records[i]);
    }
    Actor* a = beast();
    a->holdInLeftHand(kKey);
    a->holdInRightHand(kChest);
    a->currentFacing = 0;
    const TilePoint& ahead = kDirectionVectors[0];
    standBeside(villager(), a, int16_t(ahead.u * 24), int16_t(ahead.v * 24));
    for (const bool second : {true, false}) {
        seedNextRoll([&](int r) { return ((r & 3) == 0) == second; });
        a->defendAgainst(villager());
        MotionTask* t = actorMoveTask(a);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->motionType, motionShieldParry);
        EXPECT_EQ(t->indirectObject, GameObject::objectAddress(second ? kChest : kKey)) << second;
        t->remove();
    }
    a->holdInLeftHand(Nothing);
    a->holdInRightHand(Nothing);
    for (int i = 0; i < 2; i++) {
        shields[i]->~ProtoObj();
        constructProto(shields[i], records[i]);
    }
}

// A villager's fist on the beast: a sure hit staggers or jolts it, a miss
// leaves it be (and teaches a brother missed agility), and a shield held up
// against this villager takes the blow.
TEST_F(ActorCombatTest, AStrikeLandsMissesOrMeetsTheShield) {
    ProtoObj* p = GameObject::protoAddress(kKey);
    const ProtoRecord record = *p;
    p->~ProtoObj();
    new (p) ShieldProto(record);
    Actor* a = beast();
    a->proto()->mass = 0;
    a->effStats.skills[skillIDAgility] = 0;
    const ObjectID fist = villager()->thisID();
    auto strike = [&](uint8_t level) {
        return a->proto()->acceptStrikeAction(a->thisID(), fist, fist, level);
    };

    EXPECT_TRUE(strike(21));
    ASSERT_NE(actorMoveTask(a), nullptr);
    const uint8_t jolt = actorMoveTask(a)->motionType;
    EXPECT_TRUE(jolt == motionAcceptHit || jolt == motionStagger);
    actorMoveTask(a)->remove();

    a->effStats.skills[skillIDAgility] = 100;
    seedNextRoll([](int r) { return r % 100 >= 5; });
    EXPECT_FALSE(strike(1));
    EXPECT_EQ(actorMoveTask(a), nullptr);
    // A brother missed counts a use toward his agility (sure at a base of
    // 0): the first brother, whose disposition is the first a player has.
    PlayerActor* player = getPlayerActorAddress(0);
    Actor* brother = player->getActor();
    player->baseStats.skills[skillIDAgility] = 0;
    player->advanceCtr[skillIDAgility] = 0;
    brother->effStats.skills[skillIDAgility] = 100;
    seedNextRoll([](int r) { return r % 100 >= 5; });
    EXPECT_FALSE(brother->proto()->acceptStrikeAction(brother->thisID(), fist, fist, 1));
    EXPECT_EQ(player->advanceCtr[skillIDAgility], 1);

    // The shield skill of 255 gives a level no strike gets through.
    // Holding it re-evaluates the actor from its base: the skills come after.
    a->holdInLeftHand(kKey);
    a->effStats.skills[skillIDAgility] = 0;
    a->effStats.skills[skillIDShieldcraft] = 255;
    MotionTask* parry = MotionTask::shieldParry(a, GameObject::objectAddress(kKey), villager());
    parry->defenceFlags |= 1;
    EXPECT_TRUE(strike(21));
    EXPECT_EQ(actorMoveTask(a), parry);
    EXPECT_EQ(parry->motionType, motionShieldParry);
    // Against another attacker the shield is not up.
    const ObjectID other = actorAt(kOtherVillager)->thisID();
    EXPECT_TRUE(a->proto()->acceptStrikeAction(a->thisID(), other, other, 21));
    EXPECT_NE(actorMoveTask(a)->motionType, motionShieldParry);
    actorMoveTask(a)->remove();
    a->holdInLeftHand(Nothing);
    p->~ProtoObj();
    constructProto(p, record);
}

}  // namespace
