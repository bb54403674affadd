// Spell instances: made by a cast with their first phase's particles at the
// caster, aged and stepped by the active spell list, implemented at their
// effect delay, and moved from phase to phase until the last has dissipated.
#include "magic/spelcast.h"

#include <limits>

#include "core/errors/errors.h"
#include "core/mainloop.h"
#include "magic/speldata.h"
#include "magic/speldraw.h"
#include "objects/neighbours/magic.h"
#include "objects/prototypes/protos.h"
#include "objects/store/references.h"

bool spellsTearingDown = false;

SpellInstance::SpellInstance() : nodes(new DisplayNode[kSpellNodes]) {
    eList.displayList = nodes.get();
    eList.init(kSpellNodes);
    eList.count = 0;
}

SpellInstance::SpellInstance(GameObject* newCaster, GameObject* newTarget, int8_t spell)
    : SpellInstance() {
    VERIFY_TEXT(newCaster != nullptr, "newCaster");
    VERIFY_TEXT(newTarget != nullptr, "newTarget");
    target = SpellTarget::object(newTarget->thisID());
    init(newCaster, spell);
}

SpellInstance::SpellInstance(GameObject* newCaster, const TilePoint& point, int8_t spell)
    : SpellInstance() {
    VERIFY_TEXT(newCaster != nullptr, "newCaster");
    target = SpellTarget::location(point);
    init(newCaster, spell);
}

std::unique_ptr<SpellInstance> SpellInstance::blank() {
    return std::unique_ptr<SpellInstance>(new SpellInstance());
}

void SpellInstance::init(GameObject* newCaster, int8_t spell) {
    caster = newCaster->thisID();
    GameObject* w = newCaster->world();
    world = w ? w->thisID() : Nothing;
    spellID = spell;
    dProto = spellDisplayPrototypes.get(spellID);
    // Every spell's display starts at the middle of its caster's height.
    TilePoint centre = newCaster->getWorldCoords();
    centre.z = int16_t(centre.z + newCaster->proto()->height / 2);
    age = effectDelay = phase = 0;
    VERIFY_TEXT(dProto != nullptr, "dProto");
    effect = effectDisplayPrototypes.get(dProto->effectKind);
    VERIFY_TEXT(effect != nullptr, "effect");
    effectDelay = dProto->displayDelay;
    lifetime = dProto->displayLifetime;
    createParticles(centre);
    if (effectDelay == 0)
        implement();
}

SpellInstance::~SpellInstance() {
    // A spell cut short still takes effect, unless the game is ending or
    // being torn down.
    if (effectDelay > age && gameRunning && !spellsTearingDown)
        implement();
    deleteParticles();
}

void SpellInstance::implement() {
    SpellDefinition* def = spellDefinition(spellID);
    if (def && caster != Nothing)
        def->implement(GameObject::objectAddress(caster), target);
}

void SpellInstance::forget(ObjectID obj) {
    if (caster == obj)
        caster = Nothing;
    if (target.obj == obj)
        target.obj = Nothing;
}

void forgetSpellObject(ObjectID obj) {
    for (uint16_t i = 0; i < activeSpells.count; i++)
        activeSpells.get(i)->forget(obj);
}

void forgetSpellTargetsInOtherWorlds() {
    for (uint16_t i = 0; i < activeSpells.count; i++) {
        SpellInstance* spell = activeSpells.get(i);
        const ObjectID aimedAt = spell->target.obj;
        if (spell->target.type != SpellTarget::spellTargetObject || aimedAt == Nothing)
            continue;
        const GameWorld* there = worldHolding(aimedAt);
        if (!there || there->thisID() != ObjectID(spell->world))
            spell->target.obj = Nothing;
    }
}

void SpellInstance::createParticles(const TilePoint& point) {
    eList.count = uint16_t(effect->nodeCount);
    for (uint16_t i = 0; i < eList.count; i++) {
        auto* p = new EffectParticle;
        p->stepCount = uint32_t(i) << 16;
        p->spell = this;
        p->origin = p->location = point;
        p->index = int16_t(i);
        eList.displayList[i].effect = p;
        effect->init(*p);
    }
}

void SpellInstance::deleteParticles() {
    for (uint16_t i = 0; i < eList.count; i++) {
        delete eList.displayList[i].effect;
        eList.displayList[i].effect = nullptr;
    }
}

int SpellInstance::update(int16_t ticks) {
    // An age at the largest value (only a damaged saved game holds one) stays
    // there, and what it reached is not done again.
    const bool aged = age < std::numeric_limits<int32_t>::max();
    if (aged)
        age++;
    if ((aged && age == effectDelay) || effectDelay == -1)
        implement();
    if (lifetime > 0 && age > lifetime)
        deleteParticles();
    eList.updateEffects(ticks);
    return 1;
}

int SpellInstance::buildEffects() {
    if (eList.dissipated()) {
        deleteParticles();
        if (!effect->next)
            return 0;
        effect = effect->next.get();
        phase++;
        createParticles(target.getPoint());
    }
    eList.buildEffects();
    return 1;
}
