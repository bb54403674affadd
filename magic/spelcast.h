// A spell in flight: its caster, its target, its particles and the timing
// that decides when the spell's effects reach the target. The active spell
// list ages it once a world step, steps its particles and moves its display
// from phase to phase until the last has dissipated.
#pragma once

#include <cstdint>
#include <memory>

#include "core/memory/heapobject.h"
#include "magic/speldefs.h"
#include "world/display/dispnode.h"

struct EffectDisplayPrototype;
struct SpellDisplayPrototype;

constexpr uint16_t kSpellNodes = 100;

class SpellInstance : public HeapObject {
public:
    // A spell at an object or actor, and one at a place.
    SpellInstance(GameObject* newCaster, GameObject* newTarget, int8_t spell);
    SpellInstance(GameObject* newCaster, const TilePoint& point, int8_t spell);
    // An empty instance that the saved game's reader fills field by field.
    static std::unique_ptr<SpellInstance> blank();
    ~SpellInstance();
    SpellInstance(const SpellInstance&) = delete;
    SpellInstance& operator=(const SpellInstance&) = delete;

    // The current phase's particles, started at a point.
    void createParticles(const TilePoint& point);
    void deleteParticles();
    // One world step: ages the spell, implements it at its delay, ends its
    // particles after its lifetime and steps them.
    int update(int16_t ticks);
    // 0 once the last phase has dissipated; else moves on to the next phase
    // when the current one has, and links the shown particles into the
    // frame's draw list.
    int buildEffects();
    EffectParticle* particle(uint16_t i) const { return eList.displayList[i].effect; }
    // Lets go of an object that is gone: as caster or target it is nothing.
    void forget(ObjectID obj);

    int32_t effectDelay = 0;
    EffectDisplayPrototype* effect = nullptr;
    SpellDisplayPrototype* dProto = nullptr;
    // The caster and its world by id: either may go while the spell flies,
    // and a caster that goes is forgotten.
    StoredID caster{Nothing};
    SpellTarget target;
    StoredID world{Nothing};
    int32_t age = 0;
    DisplayNodeList eList{0, nullptr};
    int8_t spellID = 0;
    int32_t lifetime = 0;
    int16_t phase = 0;

private:
    SpellInstance();
    void init(GameObject* newCaster, int8_t spell);
    void implement();

    std::unique_ptr<DisplayNode[]> nodes;
};

// Every spell aimed at an object that lies in another world than the spell
// lets go of it, as of one that is gone: it burns on where it was cast and
// acts on nobody. A spell stays in its world when its caster leaves it.
void forgetSpellTargetsInOtherWorlds();

// While set, a spell destroyed before its delay does not act: the game it
// would act on is being torn down.
extern bool spellsTearingDown;
