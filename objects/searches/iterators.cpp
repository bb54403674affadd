/*
 * Walks the objects of a world area, or the contents of a container, one ID per call until
 * Nothing. For an area, the tile bounds become a range of sectors clamped to the map, and the base
 * iterator follows the object chain of each sector in turn. Sectors are coarser than the area
 * asked for, so the radial and rectangular iterators filter what the base finds. The sector and
 * recursive walks start with first(), and their next() reads the links of the last object
 * returned, so moving that object between calls changes the course of the walk.
 */
#include "objects/searches/iterators.h"

#include "core/errors/errors.h"
#include "core/geometry.h"
#include "world/map/tilegeometry.h"

namespace {

// Arithmetic shifts in 32 bits, so that a point near the end of the 16-bit
// range does not wrap before it is clamped.
int16_t sectorLow(int32_t value, int16_t n) {
    // The low edge rounds down and the high edge rounds up, so the range covers every sector the
    // area touches, and its maximum is exclusive. An area wholly off the map clamps to equal
    // edges, which scanSectors takes as empty.
    return static_cast<int16_t>(LimitValue(0, value >> kSectorShift, n));
}
int16_t sectorHigh(int32_t value, int16_t n) {
    // A value of exactly one sector size gives 1, and one tile unit more gives 2.
    return static_cast<int16_t>(LimitValue(0, (value + kSectorSize - 1) >> kSectorShift, n));
}

}  // namespace

void sectorRegionAround(int16_t n, const TilePoint& c, int16_t r, SectorPoint& min,
                        SectorPoint& max) {
    min = {sectorLow(c.u - r, n), sectorLow(c.v - r, n)};
    max = {sectorHigh(c.u + r, n), sectorHigh(c.v + r, n)};
}

// Expects p as the low corner and q as the high one; they are not swapped here.
void sectorRegionBetween(int16_t n, const TilePoint& p, const TilePoint& q, SectorPoint& min,
                         SectorPoint& max) {
    min = {sectorLow(p.u, n), sectorLow(p.v, n)};
    max = {sectorHigh(q.u, n), sectorHigh(q.v, n)};
}

SectorRegionObjectIterator::SectorRegionObjectIterator(GameWorld* world, SectorPoint min,
                                                       SectorPoint max)
    : searchWorld(world), minSector(min), maxSector(max), sectorCoords(min) {
    VERIFY_TEXT(searchWorld != nullptr, "searchWorld != NULL");
    VERIFY_TEXT(isWorld(searchWorld), "isWorld( searchWorld )");
}

// A null world gets an empty range, so that it reaches the checks of the constructor above instead
// of being read here.
SectorRegionObjectIterator::SectorRegionObjectIterator(GameWorld* world)
    : SectorRegionObjectIterator(world, {0, 0},
                                 {world ? world->sectorArraySize : int16_t(0),
                                  world ? world->sectorArraySize : int16_t(0)}) {}

// Each result of the base walk goes through here, which keeps currentObject in step with the ID
// returned and clears it at the end.
ObjectID SectorRegionObjectIterator::found(ObjectID id, GameObject** obj) {
    currentObject = id != Nothing ? GameObject::objectAddress(id) : nullptr;
    if (obj)
        *obj = currentObject;
    return id;
}

// Looks for the first occupied sector from sectorCoords on, with v running fastest.
ObjectID SectorRegionObjectIterator::scanSectors(GameObject** obj) {
    // The loop reads a sector before it tests the bounds, so an empty range has to be caught
    // first.
    if (minSector.u >= maxSector.u || minSector.v >= maxSector.v || !searchWorld->sectors)
        return found(Nothing, obj);
    for (;;) {
        ObjectID id = searchWorld->getSector(sectorCoords.u, sectorCoords.v)->first;
        if (id != Nothing)
            return found(id, obj);
        if (++sectorCoords.v >= maxSector.v) {
            sectorCoords.v = minSector.v;
            // At the end u stays at maxSector.u, so a further next() fails its checks; start again
            // with first().
            if (++sectorCoords.u >= maxSector.u)
                return found(Nothing, obj);
        }
    }
}

ObjectID SectorRegionObjectIterator::first(GameObject** obj) {
    currentObject = nullptr;
    sectorCoords = minSector;
    return scanSectors(obj);
}

ObjectID SectorRegionObjectIterator::next(GameObject** obj) {
    VERIFY_TEXT(sectorCoords.u >= minSector.u, "sectorCoords.u >= minSector.u");
    VERIFY_TEXT(sectorCoords.v >= minSector.v, "sectorCoords.v >= minSector.v");
    VERIFY_TEXT(sectorCoords.u < maxSector.u, "sectorCoords.u < maxSector.u");
    VERIFY_TEXT(sectorCoords.v < maxSector.v, "sectorCoords.v < maxSector.v");
    if (currentObject && currentObject->siblingID != Nothing)
        return found(currentObject->siblingID, obj);
    // The chain of this sector is done. Step past it before scanning, or scanSectors would return
    // its first object again.
    if (++sectorCoords.v >= maxSector.v) {
        sectorCoords.v = minSector.v;
        if (++sectorCoords.u >= maxSector.u)
            return found(Nothing, obj);
    }
    return scanSectors(obj);
}

namespace {

// The base constructor takes both corners as arguments, so this and regionMax each work out the
// whole region and keep one half. A null world gives an empty region and is left to the base
// constructor's check.
SectorPoint regionMin(GameWorld* world, const TilePoint& centre, int16_t radius) {
    SectorPoint min{}, max{};
    if (world)
        sectorRegionAround(world->sectorArraySize, centre, radius, min, max);
    return min;
}
SectorPoint regionMax(GameWorld* world, const TilePoint& centre, int16_t radius) {
    SectorPoint min{}, max{};
    if (world)
        sectorRegionAround(world->sectorArraySize, centre, radius, min, max);
    return max;
}

}  // namespace

RadialObjectIterator::RadialObjectIterator(GameWorld* world, const TilePoint& c, int16_t r)
    : SectorRegionObjectIterator(world, regionMin(world, c, r), regionMax(world, c, r)),
      centre(c),
      radius(r) {}

// Passes over objects until accepts() agrees with the distance. The distance means something only
// when an ID is returned: at the end it is that of the last object refused, or is not set at all
// if there was none.
ObjectID RadialObjectIterator::filter(ObjectID id, GameObject** obj, int16_t& dist) {
    GameObject* object = nullptr;
    while (id != Nothing) {
        object = GameObject::objectAddress(id);
        dist = computeDist(object->location);
        if (accepts(dist))
            break;
        // Names the base class so that the plain walk goes on, without the filter calling itself
        // through its own next().
        id = SectorRegionObjectIterator::next(nullptr);
    }
    if (obj)
        *obj = id != Nothing ? object : nullptr;
    return id;
}

ObjectID RadialObjectIterator::first(GameObject** obj, int16_t& dist) {
    return filter(SectorRegionObjectIterator::first(nullptr), obj, dist);
}
ObjectID RadialObjectIterator::next(GameObject** obj, int16_t& dist) {
    return filter(SectorRegionObjectIterator::next(nullptr), obj, dist);
}
ObjectID RadialObjectIterator::first(GameObject** obj) {
    int16_t dist;
    return first(obj, dist);
}
ObjectID RadialObjectIterator::next(GameObject** obj) {
    int16_t dist;
    return next(obj, dist);
}

int16_t CircularObjectIterator::computeDist(const TilePoint& p) {
    return static_cast<int16_t>(quickMagnitude32(static_cast<int16_t>(p.u - centre.u),
                                                 static_cast<int16_t>(p.v - centre.v)));
}

// Adds the two distances along the axes: offsets of -3 and 4 give 7.
int16_t ManhattanObjectIterator::computeDist(const TilePoint& p) {
    auto du = static_cast<int16_t>(p.u - centre.u);
    auto dv = static_cast<int16_t>(p.v - centre.v);
    return static_cast<int16_t>((du < 0 ? -du : du) + (dv < 0 ? -dv : dv));
}

namespace {

SectorPoint boxMin(GameWorld* world, const TilePoint& p, const TilePoint& q) {
    SectorPoint min{}, max{};
    if (world)
        sectorRegionBetween(world->sectorArraySize, p, q, min, max);
    return min;
}
SectorPoint boxMax(GameWorld* world, const TilePoint& p, const TilePoint& q) {
    SectorPoint min{}, max{};
    if (world)
        sectorRegionBetween(world->sectorArraySize, p, q, min, max);
    return max;
}

}  // namespace

RectangularObjectIterator::RectangularObjectIterator(GameWorld* world, const TilePoint& p,
                                                     const TilePoint& q)
    : SectorRegionObjectIterator(world, boxMin(world, p, q), boxMax(world, p, q)),
      coords1(p),
      maxU(q.u),
      maxV(q.v) {}

// The low corner belongs to the box and the high one does not: from 0 to 2, the coordinates 0 and
// 1 are inside. This matches the exclusive maximum of the sector range.
bool RectangularObjectIterator::inside(const TilePoint& p) const {
    return coords1.u <= p.u && p.u < maxU && coords1.v <= p.v && p.v < maxV;
}

ObjectID RectangularObjectIterator::filter(ObjectID id, GameObject** obj) {
    GameObject* object = nullptr;
    while (id != Nothing) {
        object = GameObject::objectAddress(id);
        if (inside(object->location))
            break;
        id = SectorRegionObjectIterator::next(nullptr);
    }
    if (obj)
        *obj = id != Nothing ? object : nullptr;
    return id;
}

ObjectID RectangularObjectIterator::first(GameObject** obj) {
    return filter(SectorRegionObjectIterator::first(nullptr), obj);
}
ObjectID RectangularObjectIterator::next(GameObject** obj) {
    return filter(SectorRegionObjectIterator::next(nullptr), obj);
}

// At the end *obj keeps its old value, so callers must test the returned ID and not the pointer.
ObjectID ContainerIterator::next(GameObject** obj) {
    ObjectID id = nextID.get();
    if (id == Nothing)
        return Nothing;
    object = GameObject::objectAddress(id);
    nextID = ChainLink::sibling(object);
    if (obj)
        *obj = object;
    return id;
}

// Starts at the first child; the root itself is not returned.
ObjectID RecursiveContainerIterator::first(GameObject** obj) {
    current = GameObject::objectAddress(root)->childID;
    if (obj)
        *obj = current != Nothing ? GameObject::objectAddress(current) : nullptr;
    return current;
}

// Goes down before going on: if the root holds A and C, and A holds B, the order is A, B, C. At
// the end *obj is not written.
ObjectID RecursiveContainerIterator::next(GameObject** obj) {
    if (current == Nothing)
        return Nothing;
    GameObject* object = GameObject::objectAddress(current);
    ObjectID id = object->childID != Nothing ? object->childID : object->siblingID;
    // With no child and no sibling left, climb until a holder has a sibling. The climb stops at
    // the root, because following the root's own sibling would lead out of the container.
    while (id == Nothing) {
        ObjectID holder = object->parentID;
        if (holder == root || holder == Nothing || (!isObject(holder) && !isActor(holder))) {
            current = Nothing;
            return Nothing;
        }
        object = GameObject::objectAddress(holder);
        id = object->siblingID;
    }
    current = id;
    if (obj)
        *obj = GameObject::objectAddress(id);
    return id;
}
