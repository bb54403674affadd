// Implementing a spell: its effect chain offered to everything its target
// reaches, target by target, each effect asked first whether it applies.
#include "core/errors/errors.h"
#include "core/resources/resfile.h"
#include "magic/effects.h"
#include "magic/speldefs.h"
#include "world/neighbours/sound.h"

namespace {

// The kinds whose areas start at the caster and point away from it; they
// spare the caster unless the spell may target it.
bool casterOrigin(uint8_t kind) {
    return kind == kindSpray || kind == kindFan || kind == kindWideFan || kind == kindLine;
}

// Each effect of the chain that applies to the target acts on it.
void applyChain(const ProtoEffect* effects, GameObject* caster, const SpellTarget& target) {
    for (const ProtoEffect* e = effects; e; e = e->next.get())
        if (e->applicable(target))
            e->implement(caster, target, 0);
}

}  // namespace

void SpellDefinition::implement(GameObject* caster, const SpellTarget& target) {
    switch (target.type) {
        case SpellTarget::spellTargetLocation:
            implementAtLocation(caster, target.loc);
            break;
        case SpellTarget::spellTargetObjectLocation:
            if (applyKinds == spellApplyObject) {
                if (GameObject* obj =
                        target.obj == Nothing ? nullptr : GameObject::objectAddress(target.obj))
                    implementOnObject(caster, obj);
            } else {
                implementAtLocation(caster, target.loc);
            }
            break;
        case SpellTarget::spellTargetObject:
            if (GameObject* obj = target.getObject())
                implementOnObject(caster, obj);
            break;
        case SpellTarget::spellTargetTAG: {
            applyChain(effects.get(), caster, SpellTarget::activeItem(target.tag));
            break;
        }
        default:
            break;
    }
}

void SpellDefinition::implementOnObject(GameObject* caster, GameObject* obj) {
    if (casterOrigin(effectKind) && obj->thisID() == caster->thisID() &&
        !(targetKinds & spellTargetsCaster))
        return;
    applyChain(effects.get(), caster, SpellTarget::object(obj->thisID()));
}

void SpellDefinition::implementAtLocation(GameObject* caster, const TilePoint& point) {
    const std::shared_ptr<SpellTarget> targets =
        buildTargetList(caster, SpellTarget::location(point));
    if (effects) {
        for (const SpellTarget* t = targets.get(); t; t = t->next.get()) {
            if (casterOrigin(effectKind) && t->type == SpellTarget::spellTargetObject &&
                t->obj == caster->thisID() && !(targetKinds & spellTargetsCaster))
                continue;
            applyChain(effects.get(), caster, *t);
        }
    }
    if (effectKind >= kEffectDisplayKindCount)
        throw EngineError("bad spell");
}

void SpellDefinition::playSound(GameObject* caster) const {
    if (soundNumber != 0)
        playSoundAt(numberedId(MAKE_ID('S', 'P', 'L', 0), uint8_t(soundNumber)),
                    caster->getWorldLocation());
}
