// The damage the terrain does: hazards underfoot, deep water and hard
// landings. Each operation tests the immunity, draws one random number for
// its chance, and hands the damage to the object's prototype, the object
// being both target and enactor.
#include <algorithm>

#include "core/random.h"
#include "objects/neighbours/actors.h"
#include "objects/neighbours/world.h"
#include "objects/prototypes/protos.h"
#include "world/map/terrain.h"
#include "world/neighbours/actors.h"

namespace {

// Damage types of the hazards, and bits of the immunities to them.
constexpr int8_t kPlainDamage = 0;
constexpr uint16_t kImmuneToHazardA = 0x40;
constexpr uint16_t kImmuneToHazardB = 0x80;

// The prototype's damage operation receives a signed byte.
constexpr int32_t kMostDamage = 127;

struct Damage {
    int32_t amount;
    int8_t type;
    int8_t dice;
    uint8_t sides;
};

void inflict(GameObject* obj, const Damage& d) {
    const ObjectID id = obj->thisID();
    obj->proto()->acceptDamage(id, id, int8_t(std::min(d.amount, kMostDamage)), d.type, d.dice,
                               d.sides, 0);
}

bool actorHasEffect(GameObject* obj, ActorEffectBit bit) {
    return (actorEffectFlags(obj) & effectMask(bit)) != 0;
}

bool actorIsImmune(GameObject* obj, uint16_t bit) {
    return isActor(obj) && (actorImmunity(obj) & bit) != 0;
}

}  // namespace

void submergedDamage(GameObject* obj) {
    if (!isActor(obj) || actorHasEffect(obj, effectSeawalk))
        return;
    if (qzv2::rand() % 4 == 3)
        inflict(obj, {1, kPlainDamage, 0, 1});
}

void hazardDamageA(GameObject* obj) {
    if (actorIsImmune(obj, kImmuneToHazardA))
        return;
    if (qzv2::rand() % 4 == 3)
        inflict(obj, {1, 6, 1, 6});
}

void hazardDamageB(GameObject* obj) {
    if (actorIsImmune(obj, kImmuneToHazardB))
        return;
    if (qzv2::rand() % 16 == 15)
        inflict(obj, {1, 7, 0, 6});
}

void hazardDamageC(GameObject* obj) {
    if (qzv2::rand() & 1)
        inflict(obj, {1, 2, 2, 6});
}

void hazardDamageD(GameObject* obj) {
    if (qzv2::rand() & 1)
        inflict(obj, {1, 1, 2, 6});
}

void fallingDamage(GameObject* obj, int16_t speed) {
    if (!isActor(obj) || actorHasEffect(obj, effectCushionOfAir))
        return;
    // A landing always hurts, yet draws its number like the others, so that
    // the random sequence runs as it always has.
    qzv2::rand();
    inflict(obj, {2 * std::max(0, speed - 16), kPlainDamage, 0, 1});
}
