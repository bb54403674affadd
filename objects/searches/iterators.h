// Object searches: iterators built on the stack and walked with first and
// next. World iterators walk the sector chains of a sector rectangle; the
// container iterators walk a holder's contents. A walk stays valid while the
// chains it walks do not change.
#pragma once

#include <cstdint>

#include "objects/store/objects.h"

class ObjectIterator {
public:
    virtual ~ObjectIterator() = default;
    virtual ObjectID first(GameObject** obj) = 0;
    virtual ObjectID next(GameObject** obj) = 0;
};

struct SectorPoint {
    int16_t u, v;
};

// The sector rectangle covering the square of half-side r around a centre,
// and the one covering the box from p to q; maxima exclusive, clamped to n.
void sectorRegionAround(int16_t n, const TilePoint& centre, int16_t r, SectorPoint& min,
                        SectorPoint& max);
void sectorRegionBetween(int16_t n, const TilePoint& p, const TilePoint& q, SectorPoint& min,
                         SectorPoint& max);

class SectorRegionObjectIterator : public ObjectIterator {
public:
    SectorRegionObjectIterator(GameWorld* world, SectorPoint min, SectorPoint max);
    // The whole world.
    explicit SectorRegionObjectIterator(GameWorld* world);
    ObjectID first(GameObject** obj) override;
    ObjectID next(GameObject** obj) override;

protected:
    GameWorld* searchWorld;
    SectorPoint minSector, maxSector, sectorCoords;
    GameObject* currentObject = nullptr;

private:
    ObjectID found(ObjectID id, GameObject** obj);
    // From the current sector on, the first sector with a first object.
    ObjectID scanSectors(GameObject** obj);
};

class RadialObjectIterator : public SectorRegionObjectIterator {
public:
    RadialObjectIterator(GameWorld* world, const TilePoint& centre, int16_t radius);
    ObjectID first(GameObject** obj) override;
    ObjectID next(GameObject** obj) override;
    ObjectID first(GameObject** obj, int16_t& dist);
    ObjectID next(GameObject** obj, int16_t& dist);

protected:
    virtual int16_t computeDist(const TilePoint& p) = 0;
    // Whether an object at this distance belongs to the walk.
    virtual bool accepts(int16_t dist) { return dist <= radius; }

    TilePoint centre;
    int16_t radius;

private:
    ObjectID filter(ObjectID id, GameObject** obj, int16_t& dist);
};

class CircularObjectIterator : public RadialObjectIterator {
public:
    using RadialObjectIterator::RadialObjectIterator;

protected:
    int16_t computeDist(const TilePoint& p) override;
};

class ManhattanObjectIterator : public RadialObjectIterator {
public:
    using RadialObjectIterator::RadialObjectIterator;

protected:
    int16_t computeDist(const TilePoint& p) override;
};

class RingObjectIterator : public CircularObjectIterator {
public:
    RingObjectIterator(GameWorld* world, const TilePoint& centre, int16_t outer, int16_t inner)
        : CircularObjectIterator(world, centre, outer), innerDist(inner) {}

protected:
    bool accepts(int16_t dist) override { return dist <= radius && dist >= innerDist; }

    int16_t innerDist;
};

class RectangularObjectIterator : public SectorRegionObjectIterator {
public:
    // The objects with p.u <= u < q.u and p.v <= v < q.v.
    RectangularObjectIterator(GameWorld* world, const TilePoint& p, const TilePoint& q);
    ObjectID first(GameObject** obj) override;
    ObjectID next(GameObject** obj) override;

protected:
    virtual bool inside(const TilePoint& p) const;

    TilePoint coords1;
    int16_t maxU, maxV;

private:
    ObjectID filter(ObjectID id, GameObject** obj);
};

// Contents of a holder, in chain order.
class ContainerIterator : public ObjectIterator {
public:
    explicit ContainerIterator(GameObject* container) : nextID(ChainLink::child(container)) {}
    ObjectID first(GameObject** obj) override { return next(obj); }
    ObjectID next(GameObject** obj) override;

private:
    ChainLink nextID;
    GameObject* object = nullptr;
};

// Contents at any depth, contents before siblings.
class RecursiveContainerIterator : public ObjectIterator {
public:
    explicit RecursiveContainerIterator(GameObject* container) : root(container->thisID()) {}
    ObjectID first(GameObject** obj) override;
    ObjectID next(GameObject** obj) override;

private:
    ObjectID current = Nothing;
    ObjectID root;
};
