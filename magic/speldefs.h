// Where a spell or an effect goes: a location, the place of an object, an
// object or actor, or a tile activity item (TAG); spell areas chain such
// targets into lists.
#pragma once

#include <cstdint>
#include <memory>

#include "objects/store/objects.h"

struct ActiveItem;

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
    ObjectID obj = Nothing;
    ActiveItemID tag = NoActiveItem;
    std::shared_ptr<SpellTarget> next;
};

// An object's point lifted by half its prototype's height; a TAG instance's
// first tile in units at its height. Nowhere's point for null.
TilePoint targetPoint(const GameObject* object);
TilePoint targetPoint(const ActiveItem* item);
