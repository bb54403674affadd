// The spells' definitions and their targets. A definition is what a spell
// may be cast at, how it is delivered, what it costs and the chain of effects
// it carries; the table holds one for every spell number. A target is where a
// spell or an effect goes: a location, the place of an object, an object or
// actor, or a tile activity item (TAG); spell areas chain such targets into
// lists.
#pragma once

#include <cstdint>
#include <memory>

#include "objects/store/objects.h"

struct ActiveItem;
class ProtoEffect;
struct EffectRecord;

// A target names its object and its TAG by identifier, not by address: a
// spell in flight keeps its target over many world steps, in which the object
// can be deleted or the map's records moved; the address is looked up when an
// effect acts. A copy shares the rest of its list with its source, and the
// list lives as long as any target that leads into it.
class SpellTarget {
public:
    enum Type : uint8_t {
        spellTargetNone = 0,
        spellTargetLocation = 1,
        spellTargetObjectLocation = 2,
        spellTargetObject = 3,
        spellTargetTAG = 4,
    };

    SpellTarget() = default;
    SpellTarget(const SpellTarget&) = default;
    SpellTarget& operator=(const SpellTarget&) = default;
    ~SpellTarget();

    static SpellTarget location(const TilePoint& point);
    static SpellTarget objectLocation(const TilePoint& point, ObjectID object);
    static SpellTarget object(ObjectID object);
    static SpellTarget activeItem(ActiveItemID item);

    Type getType() const { return type; }
    // The object of an object target (null for no object) and the TAG of a
    // TAG target; asking a target of another kind fails a check.
    GameObject* getObject() const;
    ActiveItem* getTAG() const;
    // The point a spell aims at: the location of kinds 1 and 2, the middle
    // of an object's height, a TAG's corner; Nowhere's point for anything else.
    TilePoint getPoint() const;

    Type type = spellTargetNone;
    TilePoint loc = {0, 0, 0};
    StoredID obj{Nothing};
    Stored<ActiveItemID> tag{NoActiveItem};
    std::shared_ptr<SpellTarget> next;
};

// An object's point lifted by half its prototype's height; a TAG instance's
// first tile in units at its height. Nowhere's point for null.
TilePoint targetPoint(const GameObject* object);
TilePoint targetPoint(const ActiveItem* item);

// How a spell is delivered, and what it may be cast at.
enum SpellApply : uint8_t { spellApplyLocation = 2, spellApplyTAG = 4, spellApplyObject = 8 };
enum SpellTargetKinds : uint8_t {
    spellTargetsLocations = 0x02,
    spellTargetsTAGs = 0x04,
    spellTargetsObjects = 0x08,
    spellTargetsOthers = 0x10,
    spellTargetsCaster = 0x20,
};

// The fourteen effect kinds of the spells: how a spell's particles look in
// flight and, for a spell implemented at a place, what it reaches there.
enum EffectDisplayKind : uint8_t {
    kindFlash = 0,         // one particle on the target, gone at once; the place
    kindAura = 1,          // a particle on the target; the place
    kindMissile = 2,       // a particle flying to the target; the place
    kindPairs = 3,         // particles flying both ways, in pairs; the place
    kindSpray = 4,         // three lanes of waves; a broad beam from the caster
    kindFan = 5,           // waves spreading; a cone from the caster
    kindBall = 6,          // a missile bursting into a ring; a ball
    kindSquare = 7,        // a missile bursting into a square; a square
    kindWideFan = 8,       // waves spreading wide; a wide cone from the caster
    kindLargeBall = 9,     // a missile bursting slowly into a ring; a large ball
    kindMissileAura = 10,  // a missile, then an aura beside the target; the place
    kindOffsetAura = 11,   // an aura beside the target; the place
    kindLine = 12,         // a flickering line; a narrow beam from the caster
    kindRing = 13,         // a small ring round the target; a ring
};
constexpr int kEffectDisplayKindCount = kindRing + 1;

constexpr int kSpellCount = 112;
constexpr int8_t kManaFree = 6;  // the mana colour of spells that cost nothing

// What a spell may be cast at, how it is delivered, what it costs and
// sounds like, and the chain of effects it carries. The spell data fill one
// per spell number at start-up; a skill prototype of the spell binds to it
// when the prototypes load.
struct SpellDefinition {
    uint8_t spellID = 255;  // 255 while empty
    ProtoObj* proto = nullptr;
    uint8_t castID = 255;
    uint8_t targetKinds = 0;
    uint8_t applyKinds = 0;
    std::unique_ptr<ProtoEffect> effects;
    int8_t manaID = kManaFree;
    int8_t manaCost = 0;
    uint8_t effectKind = 0;  // an EffectDisplayKind; a larger number is bad data
    uint16_t soundNumber = 0;

    SpellDefinition();
    ~SpellDefinition();

    bool shouldTarget(uint8_t apply) const { return (applyKinds & apply) != 0; }
    // Hostile: aimed at others and not at the caster.
    bool targetsOthers() const;
    // Fills the definition from a 32-byte INF record.
    void setup(const uint8_t* record);
    // Appends the effect of a spell's EFF record to the chain.
    void readEffect(const EffectRecord& record);

    // Applies the effect chain to everything the target reaches.
    void implement(GameObject* caster, const SpellTarget& target);
    void implementOnObject(GameObject* caster, GameObject* obj);
    void implementAtLocation(GameObject* caster, const TilePoint& point);
    // The targets an implementation at a location reaches, in the order
    // the area's search finds them: the location alone, or one object
    // target for every object of the area.
    std::shared_ptr<SpellTarget> buildTargetList(GameObject* caster, const SpellTarget& location);
    // The spell's sound at the caster's place in its world.
    void playSound(GameObject* caster) const;
};

extern SpellDefinition spellDefinitions[kSpellCount];

// The definition of a spell number, null outside the table.
SpellDefinition* spellDefinition(int16_t spell);
// Empties every definition, the prototype bindings too.
void resetSpellDefinitions();
