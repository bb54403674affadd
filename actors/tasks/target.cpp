// Targets: their types, archives, equality and the tests of what they seek.
#include "actors/tasks/target.h"

#include "core/files/chunkio.h"
#include "objects/searches/property.h"

namespace {

// The values each type keeps, in archive order.
constexpr int16_t kValueCount[Target::kTypeCount] = {3, 1, 1, 2, 1, 1, 1, 1, 1};

// Values left out become 0, which operator== relies on when it compares all three whatever the
// type.
Target made(Target::Type type, int16_t a, int16_t b = 0, int16_t c = 0) {
    Target target;
    target.type = type;
    target.value[0] = a;
    target.value[1] = b;
    target.value[2] = c;
    return target;
}

// A property of its table, or null for a number outside it: such a property
// holds for nothing.
template <class Thing>
bool holds(const Property<Thing>* property, Thing* thing) {
    return property && (*property)(thing);
}

}  // namespace

// This type and those below add no fields to Target, so copying one into a plain Target loses
// nothing.
LocationTarget::LocationTarget(const TilePoint& loc)
    : Target(made(location, loc.u, loc.v, loc.z)) {}
// Ids above 32767 are kept as negative values and cast back when compared: 40000 is stored as
// -25536 and reads as 40000 again in isTarget.
SpecificTileTarget::SpecificTileTarget(uint16_t tileID)
    : Target(made(specificTile, int16_t(tileID))) {}
TilePropertyTarget::TilePropertyTarget(int16_t tileProp) : Target(made(tileProperty, tileProp)) {}
SpecificMetaTileTarget::SpecificMetaTileTarget(MetaTileID metaID)
    : Target(made(specificMetaTile, metaID.map, metaID.index)) {}
MetaTilePropertyTarget::MetaTilePropertyTarget(int16_t metaProp)
    : Target(made(metaTileProperty, metaProp)) {}
SpecificObjectTarget::SpecificObjectTarget(ObjectID obj)
    : Target(made(specificObject, int16_t(obj))) {}
ObjectPropertyTarget::ObjectPropertyTarget(int16_t objProp)
    : Target(made(objectProperty, objProp)) {}
SpecificActorTarget::SpecificActorTarget(ObjectID actor)
    : Target(made(specificActor, int16_t(actor))) {}
ActorPropertyTarget::ActorPropertyTarget(int16_t actorProp)
    : Target(made(actorProperty, actorProp)) {}

bool Target::operator==(const Target& other) const {
    return type == other.type && value[0] == other.value[0] && value[1] == other.value[1] &&
           value[2] == other.value[2];
}

bool Target::isTarget(const TileSurface& surface) const {
    switch (type) {
        case specificTile:
            return surface.ref.tile == uint16_t(value[0]);
        // The leading :: reaches the property lookup, since the bare name is the enumerator here.
        // A surface without info is turned down before any property sees it.
        case tileProperty:
            return surface.info && holds(::tileProperty(value[0]), surface.info);
        default:
            return false;
    }
}

bool Target::isTarget(MetaTile* metaTile, int16_t mapNum, TileCoords origin) const {
    switch (type) {
        case specificMetaTile:
            return metaTile->thisID(mapNum) == MetaTileID{value[0], value[1]};
        case metaTileProperty: {
            // The property takes the metatile's place in metatiles.
            const Property<MetaTile>* property = ::metaTileProperty(value[0]);
            // A metatile is 8 tiles on a side, so an origin at tile 40, 16 gives place 5, 2.
            const TilePoint place{int16_t(origin.u >> 3), int16_t(origin.v >> 3), 0};
            // The null test is repeated here because this property takes three arguments and
            // cannot go through holds.
            return property && (*property)(metaTile, mapNum, place);
        }
        default:
            return false;
    }
}

bool Target::isTarget(GameObject* obj) const {
    switch (type) {
        case specificObject:
            return obj->thisID() == ObjectID(value[0]);
        case objectProperty:
            return holds(::objectProperty(value[0]), obj);
        case specificActor:
            // An object that is no actor never matches, even with the same id; specificObject has
            // no such test and so accepts actors too.
            return isActor(obj) && obj->thisID() == ObjectID(value[0]);
        case actorProperty:
            // isActor comes first so that an actor property is asked only about actors.
            return isActor(obj) && holds(::actorProperty(value[0]), obj);
        default:
            return false;
    }
}

// The type stays and only the id becomes Nothing, for which the searches find no thing. The type
// test matters because value[0] of other types is a coordinate, a tile id, a map or a property
// number that may happen to equal the id.
void Target::forget(ObjectID gone) {
    if ((type == specificObject || type == specificActor) && ObjectID(value[0]) == gone)
        value[0] = int16_t{Nothing};
}

void describe(ChunkIO& io, Target& target, ObjectID owner) {
    // The values a type does not use read back as 0.
    if (io.reading())
        target = Target();
    io.field(target.type);
    // Must precede the branches below, as the type read from the record indexes kValueCount.
    io.require(target.type >= 0 && target.type < Target::kTypeCount);
    if (target.type == Target::location) {
        // Goes through a point because the place is archived relative to its owner's world; the
        // copy back is what brings a loaded place into the target.
        TilePoint p{target.value[0], target.value[1], target.value[2]};
        io.place(p, owner);
        target.value[0] = p.u;
        target.value[1] = p.v;
        target.value[2] = p.z;
    } else if (target.type == Target::specificObject) {
        target.value[0] = io.ref(FieldKind::Thing, target.value[0], int16_t{Nothing});
    } else if (target.type == Target::specificActor) {
        target.value[0] = io.ref(FieldKind::Actor, target.value[0], int16_t{Nothing});
    } else {
        // Only the values in use are archived: two for a specific metatile, one for a property.
        for (int16_t i = 0; i < kValueCount[target.type]; i++)
            io.field(target.value[i]);
    }
    // The actor's record is found from its id: one that is no actor has none.
    const auto actor = ObjectID(target.value[0]);
    // Nothing is accepted, since a target whose actor was forgotten is still a valid record.
    io.require(target.type != Target::specificActor || actor == Nothing || isActor(actor));
}
