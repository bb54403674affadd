/*
 * Turns effect records into effect objects and carries them out on spell targets. makeProtoEffect
 * picks the class from the record's type, and the constructors narrow the record's words to the
 * sizes the arithmetic uses. applicable tells whether a target may be offered, and implement acts
 * on it: damage and vitality drains go through the victim prototype's acceptDamage, mana is
 * changed directly, enchantments are packed into a word for makeEnchantment. Hostile effects on
 * actors also report the attacker through noteOffensiveAct.
 */
#include "magic/effects.h"

#include <algorithm>
#include <cstdlib>

#include "actors/party/player.h"
#include "actors/record/actor.h"
#include "core/errors/errors.h"
#include "core/files/lebytes.h"
#include "core/random.h"
#include "core/services/screens.h"
#include "magic/enchant.h"
#include "magic/specials.h"
#include "objects/neighbours/actors.h"
#include "objects/prototypes/protos.h"
#include "world/activeitems/activeitem.h"

namespace {

// The target's object of a damage, drainage or enchantment: its kind is
// checked when it acts, not when it is offered.
bool reachesObject(const SpellTarget& target) {
    return target.type == SpellTarget::spellTargetObject ||
           target.type == SpellTarget::spellTargetObjectLocation;
}

uint8_t sidesOf(const EffectRecord& record) {
    return uint8_t(record.sides == 0 ? 6 : record.sides);
}

// The most that can be drained from the actor. An unknown quantity yields 0, which makes the clamp
// in ProtoDrainage::implement reduce the drain to nothing.
int16_t drainValue(const Actor* actor, uint8_t quantity) {
    if (quantity >= ProtoDrainage::drainManaRed && quantity <= ProtoDrainage::drainManaViolet)
        return actor->effStats.mana[quantity - ProtoDrainage::drainManaRed];
    if (quantity == ProtoDrainage::drainBaseVitality)
        return actor->getBaseStats().vitality;
    if (quantity == ProtoDrainage::drainVitality)
        return actor->effStats.vitality;
    return 0;
}

// A non-player actor's base attributes are its prototype's, which every
// actor of that kind shares: only a player actor's base vitality can change.
void changeBaseVitality(Actor* actor, int16_t amount) {
    int16_t index;
    if (!isPlayerActor(actor, index))
        return;
    // The records are packed: their fields are read and written as values.
    PlayerActor* player = getPlayerActorAddress(index);
    // A negative amount raises the value: 250 with -10 would reach 260 and is held at 255.
    player->baseStats.vitality = int16_t(std::clamp(player->baseStats.vitality - amount, 0, 255));
}

// A positive amount takes from the actor and a negative one gives, so ProtoDrainage::implement
// uses it for both victim and receiver. Mana stays between 0 and the actor's base: 8 of 10 with
// amount -5 would be 13 and ends at 10.
void drainActor(GameObject* enactor, Actor* actor, uint8_t quantity, int16_t amount) {
    ProtoObj* proto = actor->proto();
    const ObjectID enactorID = enactor->thisID();
    if (quantity >= ProtoDrainage::drainManaRed && quantity <= ProtoDrainage::drainManaViolet) {
        const int colour = quantity - ProtoDrainage::drainManaRed;
        actor->effStats.mana[colour] = int16_t(std::clamp(actor->effStats.mana[colour] - amount, 0,
                                                          int(actor->getBaseStats().mana[colour])));
    } else if (quantity == ProtoDrainage::drainBaseVitality) {
        changeBaseVitality(actor, amount);
        proto->acceptDamage(actor->thisID(), enactorID, amount > 0 ? 1 : -1, 0, 0, 1, 0);
    } else if (quantity == ProtoDrainage::drainVitality) {
        proto->acceptDamage(actor->thisID(), enactorID, int8_t(amount), 0, 0, 1, 0);
    }
    updateIndicators();
}

}  // namespace

// Reads eleven little-endian words, so bytes must point to at least 22 readable bytes. The first
// four stay unsigned; the other seven are reinterpreted as signed.
EffectRecord EffectRecord::fromBytes(const uint8_t* bytes) {
    auto word = [bytes](int i) { return getLE16(bytes + 2 * i); };
    return {word(0),          word(1),          word(2),          word(3),
            int16_t(word(4)), int16_t(word(5)), int16_t(word(6)), int16_t(word(7)),
            int16_t(word(8)), int16_t(word(9)), int16_t(word(10))};
}

// Sums one throw of 1 to |sides| for each die. The signs of count and sides are ignored, so -2
// dice of 6 still give 2 to 12.
int32_t RandomDice::roll() const {
    int32_t total = 0;
    // Without this return, the remainder below would divide by zero.
    if (sides == 0)
        return 0;
    for (int i = 0; i < std::abs(count); i++)
        total += qzv2::rand() % std::abs(sides) + 1;
    return total;
}

// Packs the type into the top three bits, the index into the next five and the amount plus 128
// into the low byte, which keeps negative amounts out of the other fields. Type 2, index 3, amount
// 5 gives 0x4000 + 0x0300 + 0x85 = 0x4385.
uint16_t makeEnchantmentWord(int16_t type, int16_t index, int16_t amount) {
    VERIFY_TEXT(type < 8, "type<8");
    VERIFY_TEXT(index < 32, "damtyp<32");
    VERIFY_TEXT(amount < 128 && amount > -128, "damamt<128 && damamt>-128");
    return uint16_t(type << 13 | index << 8 | (amount + 128));
}

// Decides whether ProtoEnchantment::implement reports an offence and lets the target resist. Only
// skill penalties and flags 8 to 15 count; a lowered resistance, for example, does not.
bool isHarmfulEnchantment(uint16_t word) {
    const int16_t type = enchantmentType(word), index = enchantmentIndex(word);
    return (type == effectSkill && enchantmentAmount(word) < 0) ||
           (type == effectFlag && index >= 8 && index <= 15);
}

// Types 1 to 3 grow with brawn and 4 to 11 with spellcraft, one level for each five full points: a
// skill of 23 gives 23 / 5 + 1 = 5, and a skill of 0 still gives 1. Other types, and casters that
// are no actors, give 0.
int16_t damageLevel(const GameObject* caster, int16_t damageType) {
    if (!caster || !isActor(caster))
        return 0;
    const ActorAttributes& stats = static_cast<const Actor*>(caster)->effStats;
    if (damageType >= 1 && damageType <= 3)
        return int16_t(stats.skills[skillIDBrawn] / 5 + 1);
    if (damageType >= 4 && damageType <= 11)
        return int16_t(stats.skills[skillIDSpellcraft] / 5 + 1);
    return 0;
}

// The actor to blame for an effect: the caster itself, or whoever possesses it when the caster is
// an object. Null when nobody holds the object; a possessor that is not an actor fails the check.
GameObject* effectAttacker(GameObject* caster) {
    if (isActor(caster))
        return caster;
    const ObjectID p = caster->possessor();
    if (p == Nothing)
        return nullptr;
    VERIFY_TEXT(isActor(p), "isActor(p)");
    return GameObject::objectAddress(p);
}

// Does nothing for targets that are not actors or when no attacker can be found, so callers need
// not test either first.
void noteOffensiveAct(ObjectID targetID, GameObject* caster) {
    if (targetID == Nothing || !isActor(targetID))
        return;
    if (GameObject* attacker = effectAttacker(caster))
        actorAddress(targetID)->handleOffensiveAct(asActor(attacker));
}

// Left to the default, destroying next would nest one destructor call per effect in the chain.
// Moving the tail up first leaves the effect being deleted with an empty next, so the depth stays
// constant.
ProtoEffect::~ProtoEffect() {
    // Takes the rest of the chain apart one effect at a time.
    while (next)
        next = std::move(next->next);
}

// The fixed amounts are taken from weapon records only; for other owners they are 0 and the damage
// comes from dice alone.
ProtoDamage::ProtoDamage(const EffectRecord& record, bool weapon)
    : damageType(uint8_t(record.sub)),
      dice(int8_t(record.dice)),
      sides(sidesOf(record)),
      dicePerLevel(int8_t(record.dicePerLevel)),
      base(weapon ? int8_t(record.base) : 0),
      basePerLevel(weapon ? int8_t(record.basePerLevel) : 0),
      self(uint8_t(record.flags & kEffectOnSelf)) {}

bool ProtoDamage::applicable(const SpellTarget& target) const {
    return reachesObject(target);
}

// Passes a fixed amount and a dice count to the victim's acceptDamage instead of rolling here.
// With 2 dice, 1 more per level and a brawn of 20, a type 1 hit has level 5 and so 2 + 5 * 1 = 7
// dice. A caster that is no actor uses the plain dice and base.
void ProtoDamage::implement(GameObject* caster, const SpellTarget& target, int8_t reduction) const {
    // Counts and amounts are bytes, and wrap as the game's own arithmetic.
    int8_t count = dice, amount = int8_t(base - reduction);
    if (isActor(caster)) {
        const int16_t level = damageLevel(caster, damageType);
        count = int8_t(dice + level * dicePerLevel);
        amount = int8_t(base + level * basePerLevel - reduction);
    }
    if (count > 0)
        noteOffensiveAct(target.obj, caster);
    VERIFY_TEXT(target.getType() == SpellTarget::spellTargetObject,
                "trg->getType() == SpellTarget::spellTargetObject");
    GameObject* victim = self ? caster : target.getObject();
    if (victim)
        victim->proto()->acceptDamage(victim->thisID(), caster->thisID(), amount,
                                      int8_t(damageType), count, sides, 0);
}

ProtoDrainage::ProtoDrainage(const EffectRecord& record, bool weapon)
    : quantity(uint8_t(record.sub)),
      dice(int8_t(record.dice)),
      sides(sidesOf(record)),
      dicePerLevel(int8_t(record.dicePerLevel)),
      base(weapon ? int8_t(record.base) : 0),
      self(uint8_t(record.flags & kEffectOnSelf)) {}

bool ProtoDrainage::applicable(const SpellTarget& target) const {
    return reachesObject(target) && target.obj != Nothing && isActor(target.obj);
}

// Rolls an amount, cuts it to what the victim has, takes it from the victim and gives the same
// amount to the caster if that is an actor.
void ProtoDrainage::implement(GameObject* caster, const SpellTarget& target, int8_t) const {
    Actor* receiver = asActor(caster);
    // The whole spellcraft skill multiplies the dice here, not the level from damageLevel: 1 die,
    // 1 per level and a skill of 10 make 11 dice. Casters that are no actors get six extra dice
    // instead.
    const int8_t count =
        receiver ? int8_t(dice + receiver->effStats.skills[skillIDSpellcraft] * dicePerLevel)
                 : int8_t(dice + 6);
    if (count > 0)
        noteOffensiveAct(target.obj, caster);
    // Six-sided dice, whatever the record says; the sum wraps in a byte.
    const int8_t rolled = int8_t(RandomDice{count, 6}.roll());
    if (target.getType() != SpellTarget::spellTargetObject)
        return;
    Actor* drainee = asActor(self ? caster : target.getObject());
    if (!drainee || drainee->hasEffect(effectNoDrain))
        return;
    int16_t amount = rolled;
    if (amount > 0 && drainee->proto()->effectQuery())
        amount = int16_t(amount / 2);
    // A roll that wrapped to a negative byte becomes 0, and the victim cannot lose more than it
    // has: a halved roll of 10 against 7 mana takes 7. The inner max keeps the upper bound from
    // falling below 0, as std::clamp requires.
    amount = int16_t(std::clamp(int(amount), 0, std::max(0, int(drainValue(drainee, quantity)))));
    drainActor(caster, drainee, quantity, amount);
    if (receiver)
        drainActor(caster, receiver, quantity, int16_t(-amount));
}

// A weapon word stores the low byte of base as it is, without the 128 offset of
// makeEnchantmentWord. Skills take their amount from base, the other types from basePerLevel. The
// duration is one die over the range: a minimum of 10 and a maximum of 15 roll 1 to 5 and last 11
// to 15, while equal bounds have no sides, roll 0 and last exactly the minimum.
ProtoEnchantment::ProtoEnchantment(const EffectRecord& record)
    : enchantment(record.type == effectWeaponWord
                      ? uint16_t(0xC000 | (record.base & 0xFF))
                      : makeEnchantmentWord(
                            int16_t(record.type), int16_t(record.sub),
                            record.type == effectSkill ? record.base : record.basePerLevel)),
      minDuration(record.minDuration),
      duration{1, int8_t(record.maxDuration - record.minDuration)} {}

// Objects that are no actors accept only enchantments with index 18.
bool ProtoEnchantment::applicable(const SpellTarget& target) const {
    return reachesObject(target) && target.obj != Nothing &&
           (isActor(target.obj) || enchantmentIndex(enchantment) == 18);
}

void ProtoEnchantment::implement(GameObject* caster, const SpellTarget& target, int8_t) const {
    VERIFY_TEXT(target.type == SpellTarget::spellTargetObject, "type==spellTargetObject");
    GameObject* obj = target.getObject();
    if (!obj)
        return;
    const bool harmful = isHarmfulEnchantment(enchantment);
    if (Actor* actor = asActor(obj)) {
        // The offence is reported before the tests that may stop the enchantment, so a resisted
        // attempt still counts as hostile.
        if (harmful)
            noteOffensiveAct(actor->thisID(), caster);
        if (harmful && actor->hasEffect(effectNoHarm))
            return;
        // Magic resistance is asked only for harmful flags; a skill penalty skips this test but
        // not the one before or after it.
        if (harmful && enchantmentType(enchantment) == effectFlag && resistsMagic(actor))
            return;
    }
    // Stands outside the actor block so that harmful enchantments on other objects are tested too.
    if (harmful && obj->proto()->effectQuery())
        return;
    makeEnchantment(obj->thisID(), enchantment, minDuration + duration.roll());
}

ProtoTAGEffect::ProtoTAGEffect(const EffectRecord& record)
    : action(uint8_t(record.sub)), value(record.basePerLevel), value2(record.base) {}

bool ProtoTAGEffect::applicable(const SpellTarget& target) const {
    return target.type == SpellTarget::spellTargetTAG;
}

void ProtoTAGEffect::implement(GameObject* caster, const SpellTarget& target, int8_t) const {
    VERIFY_TEXT(target.type == SpellTarget::spellTargetTAG, "type==spellTargetTAG");
    ActiveItem* item = target.getTAG();
    VERIFY_TEXT(item != nullptr, "tag");
    const ObjectID enactor = caster->thisID();
    if (action == tagLock) {
        // The masked bit is compared with value directly, so value has to be 0 or the kLocked bit
        // itself. An item already in the wanted state is left alone; otherwise the toggle is given
        // the key bits from the item's own flags.
        const uint16_t flags = item->instance.flags;
        if ((flags & ActiveItem::kLocked) != value)
            item->acceptLockToggle(enactor, uint8_t(flags & ActiveItem::kKeyMask));
    } else if (action == tagTrigger) {
        item->triggerEnter(enactor, ObjectID(value));
    }
}

ProtoLocationEffect::ProtoLocationEffect(const EffectRecord& record)
    : subKind(uint8_t(record.sub)), value(record.base) {}

ProtoSpecialEffect::ProtoSpecialEffect(const EffectRecord& record, SpecialRoutine routine)
    : value(record.base), handler(routine) {}

void ProtoSpecialEffect::implement(GameObject* caster, const SpellTarget& target, int8_t) const {
    VERIFY_TEXT(handler != nullptr, "handler");
    handler(caster, target);
}

// Null means the record holds no effect and is not an error; a record that cannot be turned into
// an effect throws EngineError. The caller owns the result.
std::unique_ptr<ProtoEffect> makeProtoEffect(const EffectRecord& record, EffectOwner owner) {
    const bool weapon = owner == EffectOwner::weapon;
    switch (record.type) {
        case effectNone:
            return nullptr;
        case effectWeaponWord:
            // A weapon word in a record of another owner leaves the switch and reaches the throw.
            if (!weapon)
                break;
            [[fallthrough]];
        case effectSkill:
        case effectResistance:
        case effectImmunity:
        case effectFlag:
        case effectObject:
            return std::make_unique<ProtoEnchantment>(record);
        case effectDamage:
            return std::make_unique<ProtoDamage>(record, weapon);
        case effectDrainage:
            return std::make_unique<ProtoDrainage>(record, weapon);
        case effectTAG:
            return std::make_unique<ProtoTAGEffect>(record);
        case effectLocation:
            return std::make_unique<ProtoLocationEffect>(record);
        case effectSpecial:
            // Weapons get specialNothing whatever sub says. For other owners a null routine falls
            // through to the throw, so the handler check in ProtoSpecialEffect::implement holds
            // for effects made here.
            if (SpecialRoutine routine = weapon ? specialNothing : specialRoutine(record.sub))
                return std::make_unique<ProtoSpecialEffect>(record, routine);
            break;
        default:
            break;
    }
    throw EngineError("failed to alloc protoEffect");
}
