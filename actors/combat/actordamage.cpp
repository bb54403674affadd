// An actor on the receiving end of a fight: whether a strike lands, is
// blocked or misses; the damage a hit does after immunity, resistance and
// armour; pain, death and the kill message; wounds; fear; healing; and the
// growth of the player characters who deal the blows.
#include <algorithm>
#include <cctype>
#include <cstring>

#include "actors/actormodes.h"
#include "actors/bands/band.h"
#include "actors/combat/actorcombat.h"
#include "actors/neighbours/motion.h"
#include "actors/neighbours/screens.h"
#include "actors/neighbours/sound.h"
#include "actors/party/player.h"
#include "core/errors/errors.h"
#include "core/errors/messager.h"
#include "core/random.h"
#include "core/services/screens.h"
#include "core/time/gamerate.h"
#include "objects/prototypes/protos.h"

namespace {

constexpr int16_t kLeastHitChance = 5;
constexpr int16_t kDodgePenalty = 10;
// Points of shield or weapon skill that blocking a blow teaches the
// defender, and of weapon skill that landing one teaches the attacker.
constexpr int16_t kBlockPractice = 5;
constexpr int16_t kHitPractice = 1;
// A heavy actor shrugs off hits the more often the heavier it is.
constexpr int kShrugMass = 100;
constexpr int kShrugRange = 156;
// The physical damage types, which armour reduces.
constexpr int8_t kFirstPhysicalDamage = 1;
constexpr int8_t kLastPhysicalDamage = 3;
// Prototype flags: the actor always cries out when hurt.
constexpr uint16_t kAlwaysHurtSound = 0x2000;
constexpr int8_t kKillTally = 0;
// The debug status line that shows each blow and each healing.
constexpr int kDamageLine = 5;

PlayerActor* playerOf(const Actor* a) {
    int16_t index;
    return a && isPlayerActor(a, index) ? getPlayerActorAddress(index) : nullptr;
}

bool hasType(uint16_t mask, int8_t type) {
    return type >= 0 && type < 16 && ((mask >> type) & 1);
}

// The blow before armour: nothing for an immune actor, else the amount and
// the dice; halved for a resistant one.
int32_t rollDamage(const Actor* a, int8_t amount, int8_t type, int8_t dice, uint8_t sides) {
    if (hasType(a->effectiveImmunity, type))
        return 0;
    int32_t damage = amount;
    for (int i = 0; i < std::abs(dice); i++) {
        // A die without sides rolls 1 instead of dividing by zero.
        const int32_t roll = (sides != 0 ? qzv2::rand() % sides : 0) + 1;
        damage += dice > 0 ? roll : -roll;
    }
    if (damage > 0 && hasType(a->effectiveResistance, type))
        damage /= 2;
    return damage;
}

// How many times stronger the attacker was born than the victim, 1 to 4: a
// victim of no base vitality counts as the weakest.
int32_t strengthRatio(const Actor* attacker, const Actor* victim) {
    const int32_t victimBase = victim->getBaseStats().vitality;
    if (victimBase == 0)
        return 4;
    return std::clamp<int32_t>(attacker->getBaseStats().vitality / victimBase, 1, 4);
}

void playPain(Actor* a, int32_t damage) {
    const ActorProtoPart& part = actorProtoPart(a->actorProto());
    if (part.hurtSound == 0)
        return;
    if ((a->proto()->flags & kAlwaysHurtSound) ||
        (damage > 2 && qzv2::rand() % a->effStats.vitality < 2 * damage))
        playHurtSound(part.hurtSound, a->getWorldLocation());
}

void killedBy(Actor* victim, Actor* attacker) {
    startActorMotion(ActorMotion::die, victim);
    addFactionTally(victim->faction, kKillTally, 1);
    PlayerActor* player = playerOf(attacker);
    if (!player || attacker == victim)
        return;
    player->vitalityAdvance(uint8_t(
        std::max<int32_t>(victim->getBaseStats().vitality / strengthRatio(attacker, victim), 0)));
    statusMsg("%s has killed %s%s.", attacker->objName(), victimArticle(victim), victim->objName());
}

void reportWounds(Actor* a, int32_t damage) {
    updateBrotherControls(a->thisID());
    if (a->isDead())
        return;
    const int32_t base = a->getBaseStats().vitality;
    const int32_t now = a->effStats.vitality, before = now + damage;
    if (3 * now <= base && base < 3 * before)
        statusMsg("%s is badly wounded!", a->objName());
    else if (3 * now <= 2 * base && 2 * base < 3 * before)
        statusMsg("%s is hurt.", a->objName());
}

}  // namespace

int16_t hitChance(Actor* defender, const GameObject* attacker, uint8_t strikeLevel) {
    ArmorAttributes armour;
    defender->totalArmorAttributes(armour);
    const int16_t agility = defender->effStats.skills[skillIDAgility] / 5 + 1;
    int16_t chance = int16_t(3 * (strikeLevel - agility) + 50 - armour.defenseBonus);
    if (actorIsDodging(defender, attacker))
        chance -= kDodgePenalty;
    return std::max(chance, kLeastHitChance);
}

const char* victimArticle(const GameObject* victim) {
    if (victim->nameIndex != 0)
        return "";
    const char first = char(std::toupper(static_cast<unsigned char>(victim->objName()[0])));
    return first != '\0' && std::strchr("AEIOU", first) ? "an " : "a ";
}

void Actor::handleOffensiveAct(Actor* attacker) {
    ProtoObj::runStdMethodWithValue(kMethodAttacked, thisID(), thisID(),
                                    attacker ? attacker->thisID() : Nothing, 0);
    if (disposition == dispositionFriendly && attacker && actsForPlayer(attacker)) {
        disposition = dispositionEnemy;
        evaluateMode();
    }
}

void Actor::checkFear(int16_t damage) {
    // The dead fear nothing (and the chance divides by the vitality left).
    const uint8_t behaviour = actorProtoPart(actorProto()).combatBehavior;
    if (behaviour == 0 || isDead())
        return;
    // Unarmed and without a fighting stance: nothing to fight with.
    if (offensiveObject() == this && !isAnimationAvailable(kOneHandedStance) &&
        !isAnimationAvailable(kTwoHandedStance) && !hasEffect(effectIgnoresUnarmed)) {
        flags |= actorFlagAfraid;
        return;
    }
    if (isPermanent() || hasEffect(effectAfraid) || hasEffect(effectFearless))
        return;
    if (flags & actorFlagAfraid) {
        if (qzv2::rand() <= 0x3FFF)
            flags &= uint8_t(~actorFlagAfraid);
        return;
    }
    const uint32_t x = uint32_t((damage & 0xFF) * 65536 / effStats.vitality) / 3;
    int64_t chance = behaviour == 1 ? x + x / 2 : behaviour == 2 ? x - x / 2 : x;
    const Actor* bandLeader = getLeader() ? getLeader() : this;
    const Band* band = bandLeader->getFollowers();
    const int64_t w = bandSupport(band ? band->memberCount : 0);
    chance -= w * chance / 65536;
    if (qzv2::rand() <= chance)
        flags |= actorFlagAfraid;
}

bool ActorProto::acceptStrikeAction(ObjectID dObj, ObjectID enactor, ObjectID strikingObj,
                                    uint8_t skillLevel) {
    VERIFY_TEXT(isActor(enactor), "isActor( enactor )");
    ProtoObj* weapon = GameObject::protoAddress(strikingObj);
    VERIFY_TEXT(weapon->containmentSet() & isWeapon,
                "weapon->proto()->containmentSet() & ProtoObj::isWeapon");
    Actor* a = actorCast(dObj);
    if (a->isDead())
        return weapon->damage(strikingObj, enactor, dObj);
    Actor* attacker = actorCast(enactor);
    a->handleOffensiveAct(attacker);
    if (qzv2::rand() % 100 < hitChance(a, attacker, skillLevel)) {
        if (GameObject* block = a->blockingObject(attacker)) {
            uint8_t remainder;
            const int16_t blockLevel = block->proto()->weaponSkillLevel(dObj, remainder);
            if (qzv2::rand() % 100 >= 3 * (skillLevel - blockLevel) + 50) {
                block->proto()->acceptStrike(block->thisID(), enactor, strikingObj, skillLevel);
                block->proto()->afterStrike(dObj, kBlockPractice);
                return true;
            }
        }
        weapon->damage(strikingObj, enactor, dObj);
        weapon->afterStrike(enactor, kHitPractice);
        if (!a->isDead()) {
            const int mass = a->proto()->mass;
            const bool shrugged =
                mass > kShrugMass && qzv2::rand() % kShrugRange < mass - kShrugMass;
            if (!shrugged)
                startActorMotion(
                    (qzv2::rand() & 7) == 0 ? ActorMotion::stagger : ActorMotion::acceptHit, a,
                    attacker);
        }
        return true;
    }
    if (PlayerActor* player = playerOf(a))
        player->skillAdvance(skillIDAgility, 1, 1);
    return false;
}

bool ActorProto::acceptDamageAction(ObjectID dObj, ObjectID enactor, int8_t amount, int8_t kind,
                                    int8_t dice, uint8_t sides, int8_t) {
    VERIFY_TEXT(isActor(dObj), "isActor( dObj )");
    VERIFY_TEXT(isObjectOrActor(enactor), "isObject( enactor ) || isActor( enactor )");
    Actor* a = actorCast(dObj);
    int32_t damage = rollDamage(a, amount, kind, dice, sides);
    if (damage < 0)
        return acceptHealing(dObj, enactor, int8_t(-damage), 0, 0, 0);
    if (kind >= kFirstPhysicalDamage && kind <= kLastPhysicalDamage) {
        ArmorAttributes armour;
        a->totalArmorAttributes(armour);
        damage = std::max(damage / armour.divisor - armour.absorption, 0);
    }
    if (damage == 0)
        return false;
    Actor* attacker = isActor(enactor)
                          ? actorCast(enactor)
                          : actorAddress(GameObject::objectAddress(enactor)->possessor());
    if (a->isDead())
        return true;
    playPain(a, damage);
    if (PlayerActor* player = playerOf(attacker)) {
        const int8_t grown = int8_t(std::min<int32_t>(damage, a->effStats.vitality));
        player->vitalityAdvance(uint8_t(std::max(grown / strengthRatio(attacker, a), 0)));
    }
    if (damage >= a->effStats.vitality)
        killedBy(a, attacker);
    else
        a->checkFear(int16_t(damage));
    a->effStats.vitality = int16_t(a->effStats.vitality - damage);
    if (playerOf(a))
        reportWounds(a, damage);
    if (Messager* line = statusLines[kDamageLine])
        line->print("Damage: %d", int(damage));
    return true;
}

bool ActorProto::acceptHealingAction(ObjectID dObj, ObjectID, int8_t amount) {
    Actor* a = actorCast(dObj);
    if (a->isDead() || a->hasEffect(effectDiseased))
        return false;
    const int32_t healed =
        std::min<int32_t>(a->effStats.vitality + amount, a->getBaseStats().vitality);
    a->effStats.vitality = int16_t(std::max<int32_t>(healed, 0));
    if (playerOf(a))
        updateBrotherControls(dObj);
    if (Messager* line = statusLines[kDamageLine])
        line->print("Healing: %d", int(amount));
    return true;
}
