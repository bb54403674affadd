// The active spells in a saved game (chunk SPEL): a count, then each spell
// of the active list in order, its record followed by one record for each
// node of its current phase. Spells are rebuilt field by field, in the
// phase they were saved in, with their particles as they were.
#include "core/errors/errors.h"
#include "core/files/archive.h"
#include "core/files/savefile.h"
#include "magic/magicstate.h"
#include "magic/spelcast.h"
#include "magic/speldata.h"
#include "objects/store/locationio.h"
#include "world/activeitems/activeitem.h"
#include "world/neighbours/magic.h"
#include "world/sprites/sprite.h"

namespace {

// A node's particle. An empty node (its particles ended with the spell's
// lifetime) is saved as a finished particle, so that every node has its
// record and the reader finds the next spell where it begins. A sprite past
// the spell sprites makes the chunk bad.
void describeParticle(ChunkIO& io, EffectParticle& p) {
    io.field(p.flags);
    io.field(p.drawPoint.x);
    io.field(p.drawPoint.y);
    io.field(p.drawRect.x);
    io.field(p.drawRect.y);
    io.field(p.drawRect.width);
    io.field(p.drawRect.height);
    io.field(p.index);
    io.field(p.screenPoint.x);
    io.field(p.screenPoint.y);
    describeVector(io, p.origin);
    describeVector(io, p.targetPoint);
    describeVector(io, p.location);
    describeVector(io, p.velocity);
    describeVector(io, p.auxVector);
    io.field(p.lifetime);
    io.field(p.age);
    p.height = io.as<uint16_t>(p.height);
    p.halfWidth = io.as<uint16_t>(p.halfWidth);
    io.field(p.stepCount);
    io.field(p.sprite);
    io.field(p.timeAccumulator);
}

// The target by its kind, point and ids; a kind, object or TAG that names
// nothing of this game makes the chunk bad. The point lies in the spell's
// world (`world`, which a reader learns after the target: see describeSpell),
// whichever world the caster has gone to. A particle's points are no places:
// a particle may fly past the map.
void describeTarget(ChunkIO& io, SpellTarget& t, ObjectID world) {
    const int16_t kind = io.value(int16_t(int8_t(t.type)));
    TilePoint point = io.reading() ? TilePoint{} : t.getPoint();
    io.place(point, world);
    const ObjectID obj = io.ref(
        FieldKind::Thing, t.type == SpellTarget::spellTargetObject ? t.obj : Nothing, Nothing);
    const ActiveItemID tag =
        io.ref(FieldKind::ActiveItem, t.type == SpellTarget::spellTargetTAG ? t.tag : NoActiveItem,
               NoActiveItem);
    if (!io.reading())
        return;
    io.require(kind >= SpellTarget::spellTargetNone && kind <= SpellTarget::spellTargetTAG);
    io.require(obj == Nothing || isObjectOrActor(obj));
    io.require(tag == NoActiveItem || isInstanceItem(tag));
    t.type = SpellTarget::Type(kind);
    t.loc = point;
    t.obj = obj;
    t.tag = tag;
    t.next = nullptr;
}

// The first stage of the phase chain, walked on to the saved phase.
bool walkToPhase(SpellInstance& spell, int16_t firstStage, int16_t phase) {
    if (firstStage < 0 || firstStage >= int16_t(effectDisplayPrototypes.count) || phase < 0)
        return false;
    spell.effect = effectDisplayPrototypes.get(firstStage);
    for (spell.phase = 0; spell.phase < phase; spell.phase++) {
        if (!spell.effect->next)
            return false;
        spell.effect = spell.effect->next.get();
    }
    return true;
}

void describeSpell(ChunkIO& io, SpellInstance& spell) {
    io.field(spell.effectDelay);
    int16_t firstStage = io.reading() ? 0 : spell.dProto->effectKind;
    io.field(firstStage);
    uint8_t display = io.value(spell.dProto ? spell.dProto->index : uint8_t(0));
    // A caster deleted while his spell flies leaves it acting for nobody.
    spell.caster = io.ref(FieldKind::Thing, spell.caster, Nothing);
    describeTarget(io, spell.target, spell.world);
    spell.world = io.ref(FieldKind::World, spell.world);
    io.ownLastPlace(spell.world);
    io.field(spell.age);
    spell.spellID = int8_t(io.value(uint8_t(spell.spellID)));
    io.field(spell.lifetime);
    int16_t phase = spell.phase;
    io.field(phase);
    uint16_t nodes = io.value(spell.eList.count);
    if (io.reading()) {
        io.require(display < spellDisplayPrototypes.count);
        io.require(isObjectOrActor(spell.caster) && isWorld(spell.world));
        io.require(spell.spellID >= 0 && spell.spellID < kSpellCount);
        io.require(io.ok() && walkToPhase(spell, firstStage, phase));
        io.require(nodes == spell.effect->nodeCount && nodes <= kSpellNodes);
        spell.dProto = spellDisplayPrototypes.get(int8_t(display));
        spell.eList.count = nodes;
    }
    for (uint16_t i = 0; i < nodes; i++) {
        EffectParticle* p = spell.particle(i);
        if (io.reading()) {
            p = new EffectParticle;
            p->spell = &spell;
            spell.eList.displayList[i].effect = p;
        }
        EffectParticle finished;
        finished.flags = particleFinished;
        describeParticle(io, p ? *p : finished);
        if (io.reading())
            io.require(p->sprite < spellSpriteSet().count());
    }
}

void describeActiveSpells(ChunkIO& io) {
    uint16_t count = io.value(activeSpells.count);
    io.require(count <= activeSpells.maxCount);
    for (uint16_t i = 0; i < count; i++) {
        if (!io.reading()) {
            describeSpell(io, *activeSpells.get(i));
            continue;
        }
        std::unique_ptr<SpellInstance> spell = SpellInstance::blank();
        describeSpell(io, *spell);
        activeSpells.add(spell);
    }
}

}  // namespace

void initActiveSpells() {}

void saveActiveSpells(SaveGameWriter& writer) {
    saveChunk(writer, chunkId("SPEL"), "Unable to allocate spell save buffer",
              describeActiveSpells);
}

void loadActiveSpells(SaveGameReader& reader) {
    VERIFY_TEXT(activeSpells.count == 0, "tCount==count");
    // A spell read short or bad must not act when it is thrown away.
    spellsTearingDown = true;
    try {
        loadChunk(reader, ArchiveBuffer::kAnySize, "Unable to allocate spell save buffer",
                  describeActiveSpells);
    } catch (...) {
        activeSpells.cleanup();
        spellsTearingDown = false;
        throw;
    }
    spellsTearingDown = false;
}

void cleanupActiveSpells() {
    spellsTearingDown = true;
    activeSpells.cleanup();
    spellsTearingDown = false;
}
