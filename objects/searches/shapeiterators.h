// Searches of the spell areas: the objects of a bounding rectangle that lie
// inside a four-sided or three-sided shape, and the objects of the sectors
// kept active around the player actors.
#pragma once

#include "objects/searches/iterators.h"

// Whether X lies on the same side of the line through A and B as R, or on
// the line.
bool sameSide(const TilePoint& a, const TilePoint& b, const TilePoint& x, const TilePoint& r);

class QuadObjectIterator : public RectangularObjectIterator {
public:
    // The bounding rectangle p..q, a point inside the shape and its four corners in order.
    QuadObjectIterator(GameWorld* world, const TilePoint& p, const TilePoint& q,
                       const TilePoint& reference, const TilePoint& c1, const TilePoint& c2,
                       const TilePoint& c3, const TilePoint& c4)
        : RectangularObjectIterator(world, p, q), ref(reference), corners{c1, c2, c3, c4} {}

protected:
    bool inside(const TilePoint& p) const override;

private:
    TilePoint ref;
    TilePoint corners[4];
};

class TriangleObjectIterator : public RectangularObjectIterator {
public:
    TriangleObjectIterator(GameWorld* world, const TilePoint& p, const TilePoint& q,
                           const TilePoint& c0, const TilePoint& c1, const TilePoint& c2)
        : RectangularObjectIterator(world, p, q), corners{c0, c1, c2} {}

protected:
    bool inside(const TilePoint& p) const override;

private:
    TilePoint corners[3];
};

// Every object lying in a sector of an active region, once, region 0's first.
class ActiveRegionObjectIterator : public ObjectIterator {
public:
    ObjectID first(GameObject** obj) override;
    ObjectID next(GameObject** obj) override;

private:
    // Steps to the next region that has a sector of its own; false past the last.
    bool nextRegion();
    // From the current sector on, the first sector of the walk with an object.
    ObjectID scan(GameObject** obj);
    bool coveredEarlier(int16_t u, int16_t v) const;
    ObjectID found(ObjectID id, GameObject** obj);

    int16_t activeRegionIndex = -1;
    SectorPoint baseSectorCoords{}, size{}, sectorCoords{};
    GameWorld* regionWorld = nullptr;
    GameObject* currentObject = nullptr;
};
