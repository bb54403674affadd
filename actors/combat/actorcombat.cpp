// What fights ask of an actor: whether it can fight back, what it strikes
// and blocks with, its armour, its reach, and the scores by which a hunter
// rates it as an opponent.
#include <algorithm>

#include "actors/actormodes.h"
#include "actors/neighbours/motion.h"
#include "core/errors/errors.h"
#include "objects/prototypes/protos.h"

namespace {

// A held object that can block; null for an empty hand or one that cannot.
GameObject* blocker(ObjectID id) {
    if (id == Nothing || !isObject(id))
        return nullptr;
    GameObject* obj = GameObject::objectAddress(id);
    return obj->proto()->canBlock() ? obj : nullptr;
}

int16_t range(const GameObject* obj) {
    return std::max<int16_t>(kActorReach, obj->proto()->range);
}

}  // namespace

bool Actor::isIncapacitated() const {
    return isDead() || hasEffect(effectConstrained) || hasEffect(effectAsleep) ||
           hasEffect(effectParalysed);
}

GameObject* Actor::offensiveObject() {
    if (rightHandObject != Nothing) {
        VERIFY_TEXT(isObject(rightHandObject), "isObject( rightHandObject )");
        GameObject* obj = GameObject::objectAddress(rightHandObject);
        VERIFY_TEXT(obj->containmentSet() & isWeapon, "obj->containmentSet() & ProtoObj::isWeapon");
        return obj;
    }
    if (leftHandObject != Nothing) {
        VERIFY_TEXT(isObject(leftHandObject), "isObject( leftHandObject )");
        GameObject* obj = GameObject::objectAddress(leftHandObject);
        if (obj->containmentSet() & isWeapon)
            return obj;
    }
    return this;
}

GameObject* Actor::defensiveObjects(GameObject** secondary) {
    GameObject* left = blocker(leftHandObject);
    GameObject* right = blocker(rightHandObject);
    if (secondary)
        *secondary = left && right ? right : nullptr;
    return left ? left : right;
}

// A defence covers the directions its prototype gives; it blocks a blow
// from one direction next to a covered one too.
bool Actor::canBlockFrom(GameObject* defensiveObj, int16_t relativeDir) {
    VERIFY_TEXT(defensiveObj->proto()->canBlock(), "defenseObj->proto()->canBlock()");
    VERIFY_TEXT(relativeDir >= 0 && relativeDir < 8, "relativeDir >= 0 && relativeDir < 8");
    const uint8_t mask = uint8_t((1 << relativeDir) | (1 << ((relativeDir + 1) & 7)) |
                                 (1 << ((relativeDir + 7) & 7)));
    return (defensiveObj->proto()->defenseDirections() & mask) != 0;
}

bool Actor::hasBlocker() {
    return !isDead() && defensiveObjects(nullptr) != nullptr;
}

GameObject* Actor::blockingObject(GameObject* attacker) {
    return actorBlockingObject(this, attacker);
}

// The divisor is a product of bytes held in 8 bits; it stops at 255 rather
// than wrap, since a wrap to 0 would divide by zero and a wrap to a small
// value would make the heaviest armour the weakest. A worn piece whose byte
// is 0 or negative, like the actor's own, divides by nothing.
void Actor::totalArmorAttributes(ArmorAttributes& out) const {
    const ProtoObj* own = proto();
    out.absorption = own->damageAbsorption;
    out.divisor = uint8_t(std::max<int>(int8_t(own->damageDivisor), 1));
    out.defenseBonus = own->defenceBonus;
    for (int place = 0; place < ARMOR_COUNT; place++) {
        const ObjectID id = armorObjects[place];
        if (id == Nothing)
            continue;
        const ProtoObj* armour = isObject(id) ? GameObject::protoAddress(id) : nullptr;
        VERIFY_TEXT(armour != nullptr, "armorProto != NULL");
        out.absorption = uint8_t(out.absorption + armour->damageAbsorption);
        if (int8_t(armour->damageDivisor) > 0)
            out.divisor = uint8_t(std::min(out.divisor * armour->damageDivisor, 255));
        out.defenseBonus = uint8_t(out.defenseBonus + armour->defenceBonus);
    }
}

int16_t Actor::offenseScore() {
    const ProtoObj* weapon = offensiveObject()->proto();
    int32_t mana = 0;
    for (int colour = 0; colour < numManaTypes; colour++)
        mana += effStats.mana[colour];
    return int16_t(weapon->range / 16 + weapon->weaponEffect + mana / 6 +
                   effStats.skills[skillIDSpellcraft] + effStats.skills[skillIDBrawn]);
}

int16_t Actor::defenseScore() {
    ArmorAttributes armour;
    totalArmorAttributes(armour);
    const GameObject* primary = defensiveObjects(nullptr);
    const int16_t shield = primary ? int8_t(primary->proto()->defenceBonus) : 0;
    return int16_t(effStats.vitality + effStats.skills[skillIDAgility] + shield +
                   (armour.defenseBonus + armour.absorption) * armour.divisor);
}

bool Actor::inReach(const TilePoint& loc) const {
    return inRange(loc, kActorReach);
}

bool Actor::inUseRange(const TilePoint& loc, GameObject* obj) const {
    return inRange(loc, range(obj));
}

bool Actor::inAttackRange(const TilePoint& loc) {
    return inRange(loc, range(offensiveObject()));
}
