#include "magic/enchant.h"

#include <algorithm>
#include <cstring>

#include "actors/neighbours/screens.h"
#include "actors/party/player.h"
#include "actors/record/actor.h"
#include "core/errors/errors.h"
#include "magic/effects.h"
#include "objects/neighbours/actors.h"
#include "objects/neighbours/magic.h"
#include "objects/prototypes/protos.h"

namespace {

// Weapons, shields and armour: what passes its enchantments and its
// resistances on to the actor that holds it in hand or wears it.
constexpr uint16_t kEquipment = 0x10 | isWeapon | 0x40;
// Enchantments of an object by their type and index: invisibility and the
// lock.
constexpr uint16_t kInvisibleWord = 0xB000;
constexpr uint16_t kLockedWord = 0xA200;
constexpr int kMaxSkill = 100;
// The masks that a resistance or immunity bit can reach.
constexpr int16_t kDamageTypeBits = 16;

bool isEquipmentInUse(GameObject* obj) {
    return (obj->containmentSet() & kEquipment) && obj->proto()->isInUse(obj->thisID());
}

// The first of the holder's own enchantments whose word has the type and
// index of `word`; null when there is none.
GameObject* firstOfKind(ObjectID holder, uint16_t word) {
    for (ObjectID id = GameObject::objectAddress(holder)->childID; id != Nothing;) {
        GameObject* obj = GameObject::objectAddress(id);
        id = obj->siblingID;
        if (isEnchantmentObject(obj) && (uint16_t(obj->massCount) & 0xFF00) == (word & 0xFF00))
            return obj;
    }
    return nullptr;
}

uint16_t withBit(uint16_t mask, int16_t bit, bool on) {
    if (bit >= kDamageTypeBits)
        return mask;  // past the mask: no damage type of its own
    return on ? uint16_t(mask | 1u << bit) : uint16_t(mask & ~(1u << bit));
}

// One enchantment's change to the current values. A skill's sum is taken
// whole and clamped at once, so no amount wraps it.
void applyEnchantment(Actor* a, uint16_t word) {
    const int16_t index = enchantmentIndex(word), amount = enchantmentAmount(word);
    switch (enchantmentType(word)) {
        case effectSkill:
            // The index names one of the 13 skill bytes; higher ones would
            // reach vitality and mana, and do nothing.
            if (index < kSkillCount)
                a->effStats.skills[index] =
                    uint8_t(std::clamp(a->effStats.skills[index] + amount, 0, kMaxSkill));
            break;
        case effectResistance:
            a->effectiveResistance = withBit(a->effectiveResistance, index, amount != 0);
            break;
        case effectImmunity:
            a->effectiveImmunity = withBit(a->effectiveImmunity, index, amount != 0);
            break;
        case effectFlag:
            if (amount != 0)
                a->enchantmentFlags |= 1u << index;
            else
                a->enchantmentFlags &= ~(1u << index);
            break;
        default:
            break;
    }
}

// A duration keeps one byte. One past it would wear off at once and a
// negative one last for ever: both keep to the nearest that lasts.
uint8_t durationByte(int32_t duration) {
    if (duration < 0)
        return 0;
    return duration > kPermanentEnchantment ? kPermanentEnchantment - 1 : uint8_t(duration);
}

}  // namespace

ObjectID makeEnchantment(ObjectID holder, uint16_t word, int32_t duration) {
    VERIFY(enchantmentProto >= 0);
    VERIFY(enchantmentProto < objectProtoCount);
    GameObject* ench = GameObject::newObject();
    if (!ench)
        return Nothing;
    ench->script = 0;
    ench->objectFlags &= 0xFF00;
    ench->hitPoints = durationByte(duration);
    ench->massCount = int16_t(word);
    ench->setProtoNum(enchantmentProto);
    TilePoint place;
    if (!GameObject::placeInContainer(holder, ench, place, false, nullptr)) {
        // Left out of every chain, the record would never come back.
        ench->deleteObject();
        return Nothing;
    }
    ench->move({place, holder});
    GameObject::objectAddress(holder)->evalEnchantments();
    ProtoObj* enchProto = objectProto(enchantmentProto);
    VERIFY_TEXT(enchProto->containmentSet() & isEnchantment,
                "enchProto->containmentSet() & ProtoObj::isEnchantment");
    VERIFY_TEXT((GameObject::protoAddress(ench->thisID()))->containmentSet() & isEnchantment,
                "(ench->protoAddress(ench->thisID()))->containmentSet() & ProtoObj::isEnchantment");
    return ench->thisID();
}

bool isEnchantmentObject(const GameObject* obj) {
    return (obj->containmentSet() & isEnchantment) != 0;
}

ObjectID findEnchantment(ObjectID holder, uint16_t word) {
    GameObject* ench = firstOfKind(holder, word);
    return ench ? ench->thisID() : Nothing;
}

bool removeEnchantment(ObjectID holder, uint16_t word) {
    GameObject* ench = firstOfKind(holder, word);
    if (!ench)
        return false;
    ench->deleteObject();
    GameObject::objectAddress(holder)->evalEnchantments();
    return true;
}

void resetActorToBase(Actor* a) {
    // The records are packed: the base attributes are copied as bytes.
    std::memcpy(a->effStats.skills, a->getBaseStats().skills, kSkillCount);
    a->enchantmentFlags = a->baseEffectFlags();
    a->effectiveResistance = a->baseResistances();
    a->effectiveImmunity = a->baseImmunities();
    a->recoveryRate = a->baseRecovery();
}

ObjectID EnchantmentIterator::first(GameObject** obj) {
    current_ = holder_->childID;
    inside_ = nullptr;
    return next(obj);
}

ObjectID EnchantmentIterator::next(GameObject** obj) {
    for (;;) {
        if (current_ == Nothing) {
            if (!inside_)
                return Nothing;
            current_ = inside_->siblingID;
            inside_ = nullptr;
            continue;
        }
        GameObject* o = GameObject::objectAddress(current_);
        if (!inside_ && isEquipmentInUse(o)) {
            inside_ = o;
            current_ = o->childID;
            continue;
        }
        current_ = o->siblingID;
        if (isEnchantmentObject(o)) {
            if (obj)
                *obj = o;
            return o->thisID();
        }
    }
}

void evalActorEnchantments(GameObject* obj) {
    // Called for actors only.
    Actor* a = static_cast<Actor*>(obj);
    resetActorToBase(a);
    EnchantmentIterator iter(a);
    GameObject* ench;
    for (ObjectID id = iter.first(&ench); id != Nothing; id = iter.next(&ench))
        applyEnchantment(a, uint16_t(ench->massCount));
    // What equipment gives, no enchantment takes away.
    for (ObjectID id = a->childID; id != Nothing;) {
        GameObject* item = GameObject::objectAddress(id);
        id = item->siblingID;
        if (isEquipmentInUse(item)) {
            a->effectiveResistance |= item->proto()->resistances;
            a->effectiveImmunity |= item->proto()->immunities;
        }
    }
    int16_t player;
    if (isPlayerActor(a, player))
        recalcPortraitType(player);
    if (getCenterActor() == a)
        updateEnchantmentIndicator();
}

void evalObjectEnchantments(GameObject* obj) {
    const ObjectID id = obj->thisID();
    if (firstOfKind(id, kInvisibleWord))
        obj->objectFlags |= isInvisible;
    else
        obj->objectFlags &= uint16_t(~isInvisible);
    // A lock that an enchantment closed stays closed when it goes.
    if (firstOfKind(id, kLockedWord))
        obj->objectFlags |= isLocked;
}
