#include "magic/specials.h"

#include <algorithm>

#include "actors/record/actor.h"
#include "core/errors/errors.h"
#include "core/random.h"
#include "core/resources/resources.h"
#include "magic/enchant.h"
#include "objects/neighbours/motion.h"
#include "objects/prototypes/protos.h"

namespace {

// The kind of death's damage, which only an immunity or resistance to it
// keeps back.
constexpr int8_t kDeathDamage = 14;

// The kinds a script sees in word 10.
constexpr int16_t kScriptLocation = 1;
constexpr int16_t kScriptObject = 2;
constexpr int16_t kScriptTAG = 3;

// The actor target of death, or null: the target must be an object, and
// only an actor is touched.
Actor* actorTarget(const SpellTarget& target) {
    return asActor(target.getObject());
}

// Calls `act` on each enchantment directly inside the holder, in chain
// order; the next content is taken before `act` may delete this one.
template <typename Act>
void forEachEnchantment(GameObject* holder, Act act) {
    for (ObjectID id = holder->childID; id != Nothing;) {
        GameObject* obj = GameObject::objectAddress(id);
        id = obj->siblingID;
        if (isEnchantmentObject(obj))
            act(obj);
    }
}

// The special routines that hand the spell to script routine k of the
// import table; the script's result is not used.
template <int k>
void runSpecialScript(GameObject* caster, const SpellTarget& target) {
    ScriptArgs args;
    buildSpellScriptArgs(caster, target, args);
    runScript(importEntry(k), args);
}

}  // namespace

bool resistsMagic(const Actor* actor) {
    const int32_t vitality = actor->getBaseStats().vitality;
    return qzv2::rand() % 65025 < vitality * vitality;
}

SpecialRoutine specialRoutine(uint16_t sub) {
    switch (sub) {
        case 1:
            return specialDispel;
        case 2:
            return specialCure;
        case 3:
            return specialDeath;
        case 4:
            return runSpecialScript<8>;
        case 5:
            return specialTeleport;
        case 6:
        case 10:
            return runSpecialScript<5>;
        case 7:
            return specialNothing;
        case 8:
            return runSpecialScript<4>;
        case 9:
            return runSpecialScript<3>;
        case 11:
            return runSpecialScript<9>;
        case 12:
            return runSpecialScript<7>;
        default:
            return nullptr;
    }
}

void specialNothing(GameObject*, const SpellTarget&) {}

void specialDeath(GameObject* caster, const SpellTarget& target) {
    Actor* victim = actorTarget(target);
    if (!victim)
        return;
    noteOffensiveAct(victim->thisID(), caster);
    if (resistsMagic(victim) || victim->makeSavingThrow())
        return;
    // The damage's base is a signed byte: a vitality above 127 would wrap
    // to a negative amount, which heals. The byte's largest amount goes.
    const int8_t amount = int8_t(std::min(int(victim->effStats.vitality), 127));
    victim->proto()->acceptDamage(victim->thisID(), caster->thisID(), amount, kDeathDamage, 1, 2,
                                  0);
    victim->die();
}

// The first enchantment of a kind lies at or before the one being looked
// at, so a removal never takes the walk's next content away. The victim is left at its base
// values when no removal re-evaluates it: its harmful enchantments rest until
// its next evaluation.
void specialDispel(GameObject* caster, const SpellTarget& target) {
    Actor* victim = actorTarget(target);
    if (!victim)
        return;
    noteOffensiveAct(victim->thisID(), caster);
    if (resistsMagic(victim))
        return;
    resetActorToBase(victim);
    forEachEnchantment(victim, [victim](GameObject* ench) {
        const uint16_t word = uint16_t(ench->massCount);
        if (!isHarmfulEnchantment(word))
            removeEnchantment(victim->thisID(), word);
    });
}

void specialCure(GameObject*, const SpellTarget& target) {
    Actor* victim = actorTarget(target);
    if (!victim)
        return;
    resetActorToBase(victim);
    forEachEnchantment(victim, [](GameObject* ench) {
        if (isHarmfulEnchantment(uint16_t(ench->massCount)))
            ench->deleteObject();
    });
    victim->evalEnchantments();
}

void specialTeleport(GameObject* caster, const SpellTarget& target) {
    const TilePoint point = target.getPoint();
    // A target without a place (a lost object or TAG) would put the caster
    // at Nowhere's point, off every map; he stays where he is.
    if (point == NowherePoint)
        return;
    // Aimed at no ground (the dark round a room), he lands on the nearest.
    caster->moveWithinParent(groundedPlace(caster, {point, caster->IDParent()}));
}

void buildSpellScriptArgs(GameObject* caster, const SpellTarget& target, ScriptArgs& args) {
    VERIFY_TEXT(caster != nullptr, "go");
    args.word[0] = 0;
    args.word[2] = int16_t(caster->thisID());
    args.word[3] = 0;
    args.word[5] = int16_t(NoActiveItem);
    args.word[10] = 0;
    TilePoint point = NowherePoint;
    switch (target.getType()) {
        case SpellTarget::spellTargetLocation:
        case SpellTarget::spellTargetObjectLocation:
            args.word[10] = kScriptLocation;
            point = target.loc;
            break;
        case SpellTarget::spellTargetObject:
            args.word[10] = kScriptObject;
            args.word[3] = int16_t(target.obj);
            break;
        case SpellTarget::spellTargetTAG:
            args.word[10] = kScriptTAG;
            args.word[5] = int16_t(target.tag);
            break;
        default:
            break;
    }
    args.word[11] = point.u;
    args.word[12] = point.v;
    args.word[13] = point.z;
}
