// Spells as the skills know them: the binding of a skill prototype to its
// spell, the test whether a spell may be aimed at a target, and casting in
// two halves: the cast starts an actor's casting motion (or goes straight on
// for any other caster), and the perform, at the motion's end, pays and sets
// the spell in flight.
#include "motion/neighbours/magic.h"
#include "actors/party/player.h"
#include "actors/record/actor.h"
#include "core/errors/errors.h"
#include "core/resources/resfile.h"
#include "magic/spelcast.h"
#include "magic/speldata.h"
#include "magic/speldefs.h"
#include "motion/motion.h"
#include "objects/neighbours/magic.h"
#include "objects/prototypes/protos.h"
#include "objects/searches/sight.h"
#include "world/activeitems/activeitem.h"
#include "world/neighbours/sound.h"
#include "world/view/combatstate.h"

namespace {

SpellDefinition& definitionOf(int16_t spell) {
    SpellDefinition* def = spellDefinition(spell);
    VERIFY_TEXT(def != nullptr, "spell<maxSpells");
    return *def;
}

// The holder in a world that answers for a cast: a wand's wielder, not the
// wand; the caster itself when nothing above it lies in a world.
GameObject* spellCastOrigin(GameObject* caster) {
    for (GameObject* obj = caster; obj; obj = obj->parent())
        if (obj->parentID != Nothing && isWorld(obj->parentID))
            return obj;
    return caster;
}

// Where a cast at an object or TAG goes when the spell is delivered to a
// place: that point in the caster's world.
Location castLocation(GameObject* caster, const TilePoint& point) {
    const Location world = caster->getWorldLocation();
    return {point, world.context};
}

// Pays for a cast: mana from an actor (only player actors have to), a
// charge from anything else. A player actor short of mana hears the
// failure sound.
bool payForSpell(GameObject* caster, const SpellDefinition& def) {
    Actor* actor = asActor(caster);
    if (!actor)
        return caster->deductCharge(def.manaID, def.manaCost);
    if (def.manaID != kManaFree && !actor->takeMana(def.manaID, def.manaCost)) {
        playSoundAt(MAKE_ID('S', 'P', 'L', '*'), {caster->getLocation(), caster->parentID});
        return false;
    }
    int16_t index;
    if (isPlayerActor(actor, index))
        getPlayerActorAddress(index)->skillAdvance(skillIDSpellcraft, uint8_t(def.manaCost / 10),
                                                   1);
    return true;
}

// The common tail of the performs: a ninth spell finds no room and is
// refused before anything is paid or made.
template <class Target>
bool launchSpell(GameObject* caster, SpellDefinition& def, const Target& target) {
    if (activeSpells.full() || !payForSpell(caster, def))
        return false;
    std::unique_ptr<SpellInstance> spell =
        std::make_unique<SpellInstance>(spellCastOrigin(caster), target, int8_t(def.castID));
    activeSpells.add(spell);
    def.playSound(caster);
    return true;
}

bool performAtLocation(GameObject* caster, const Location& loc, SpellDefinition& def) {
    VERIFY_TEXT(def.shouldTarget(spellApplyLocation), "sProto.shouldTarget( spellApplyLocation )");
    return launchSpell(caster, def, TilePoint(loc));
}

bool performAtObject(GameObject* caster, GameObject* target, SpellDefinition& def) {
    if (def.shouldTarget(spellApplyLocation))
        return performAtLocation(caster, castLocation(caster, target->getWorldCoords()), def);
    VERIFY_TEXT(def.shouldTarget(spellApplyObject), "sProto.shouldTarget( spellApplyObject )");
    return launchSpell(caster, def, target);
}

bool performAtTAG(GameObject* caster, ActiveItem* item, SpellDefinition& def) {
    const Location loc = castLocation(caster, targetPoint(item));
    if (def.shouldTarget(spellApplyLocation))
        return performAtLocation(caster, loc, def);
    VERIFY_TEXT(def.shouldTarget(spellApplyTAG), "sProto.shouldTarget( spellApplyTAG )");
    VERIFY_TEXT(item->itemType == activeTypeInstance, "target->itemType==activeTypeInstance");
    // A TAG spell reaches its TAG's place, as a location.
    return launchSpell(caster, def, TilePoint(loc));
}

GameObject* objectOrNull(ObjectID id) {
    return id == Nothing ? nullptr : GameObject::objectAddress(id);
}

// The common path of the casts: an actor starts its casting motion when the
// spell has a prototype to cast with; any other caster performs at once.
template <class Target>
void startCast(GameObject* caster, Target target, SpellDefinition& def,
               bool (*motion)(Actor*, ProtoObj*, Target),
               bool (*perform)(GameObject*, Target, SpellDefinition&)) {
    if (!caster)
        return;
    if (Actor* actor = asActor(caster)) {
        if (def.proto)
            motion(actor, def.proto, target);
        return;
    }
    perform(caster, target, def);
}

}  // namespace

void registerSpellProto(ProtoObj* proto, int16_t spell) {
    const int8_t id = int8_t(spell);
    if (id <= 0 || id >= kSpellCount) {
        MessagePrintf("Spell prototype has invalid spell ID %d (lockType)", id);
        return;
    }
    if (spellDefinitions[id].proto)
        throw EngineError("Duplicate prototype for spell %d", id);
    spellDefinitions[id].proto = proto;
}

void unregisterSpellProtos() {
    for (SpellDefinition& def : spellDefinitions)
        def.proto = nullptr;
}

ProtoObj* getSpellProto(int16_t spell) {
    // Small numbers are spells; larger ones are spell objects.
    if (spell <= 128) {
        const SpellDefinition* def = spellDefinition(spell);
        return def ? def->proto : nullptr;
    }
    return isObjectOrActor(ObjectID(spell)) ? GameObject::protoAddress(ObjectID(spell)) : nullptr;
}

bool spellManaCost(int16_t spell, uint8_t& colour, uint8_t& cost) {
    const SpellDefinition* def = spellDefinition(spell);
    if (!def || def->spellID == 255)
        return false;
    colour = uint8_t(def->manaID);
    cost = uint8_t(def->manaCost);
    return true;
}

bool spellHasNoTargets(int16_t spell) {
    return definitionOf(spell).targetKinds == 0;
}

bool canTargetWithSkill(ObjectID enactor, ObjectID target, ActiveItemID item, int16_t spell) {
    VERIFY_TEXT(enactor != Nothing, "enactor!=NULL");
    const SpellDefinition* def = spellDefinition(spell);
    VERIFY_TEXT(def != nullptr, "skill!=NULL");
    if (target != Nothing) {
        GameObject* caster = GameObject::objectAddress(enactor);
        GameObject* t = GameObject::objectAddress(target);
        if (t->parentID != caster->parentID || !lineOfSight(caster, t, kSightTransparent))
            return false;
        const Actor* seer = asActor(caster);
        if (isActor(t) && static_cast<Actor*>(t)->hasEffect(effectInvisible) &&
            !(seer && seer->hasEffect(effectSeesInvisible)))
            return false;
        return def->targetKinds & (target == enactor ? spellTargetsCaster : spellTargetsObjects);
    }
    if (item != NoActiveItem)
        return def->targetKinds & spellTargetsTAGs;
    return def->targetKinds & spellTargetsLocations;
}

bool canCastSpell(ObjectID caster, int16_t spell) {
    const SpellDefinition& def = definitionOf(spell);
    if (def.manaID == kManaFree)
        return true;
    // An actor pays in mana, as the cast itself does; anything else in charges.
    GameObject* obj = GameObject::objectAddress(caster);
    if (const Actor* actor = asActor(obj))
        return actor->hasMana(def.manaID, def.manaCost);
    return obj->hasCharge(def.manaID, def.manaCost);
}

void castSpellOnSelf(ObjectID enactor, int16_t spell) {
    castSpellAtObject(enactor, enactor, spell);
}

void castSpellAtObject(ObjectID enactor, ObjectID target, int16_t spell) {
    SpellDefinition& def = definitionOf(spell);
    if (def.targetsOthers() && enactor != Nothing && target != Nothing)
        noteCombat(enactor, target);
    GameObject* caster = objectOrNull(enactor);
    if (GameObject* t = objectOrNull(target))
        startCast(caster, t, def, MotionTask::castSpellAtObject, performAtObject);
}

void castSpellAtTAG(ObjectID enactor, ActiveItemID itemID, int16_t spell) {
    SpellDefinition& def = definitionOf(spell);
    GameObject* caster = objectOrNull(enactor);
    if (ActiveItem* item = ActiveItem::activeItemAddress(itemID))
        startCast(caster, item, def, MotionTask::castSpellAtTAG, performAtTAG);
}

void castSpellAtLocation(ObjectID enactor, const Location& loc, int16_t spell) {
    SpellDefinition& def = definitionOf(spell);
    startCast<const Location&>(objectOrNull(enactor), loc, def, MotionTask::castSpellAtLocation,
                               performAtLocation);
}

bool performSpellAtObject(ObjectID enactor, ObjectID target, int16_t spell) {
    GameObject* t = objectOrNull(target);
    return t && performAtObject(GameObject::objectAddress(enactor), t, definitionOf(spell));
}

bool performSpellAtTAG(ObjectID enactor, ActiveItemID itemID, int16_t spell) {
    ActiveItem* item = ActiveItem::activeItemAddress(itemID);
    return item && performAtTAG(GameObject::objectAddress(enactor), item, definitionOf(spell));
}

bool performSpellAtLocation(ObjectID enactor, const Location& loc, int16_t spell) {
    return performAtLocation(GameObject::objectAddress(enactor), loc, definitionOf(spell));
}
