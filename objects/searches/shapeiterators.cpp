/*
 * Narrows a rectangle search to a quadrilateral or triangle, and walks the objects of the active
 * regions without repeating a sector that regions share. The shapes only decide whether a point is
 * inside, by comparing sides of their edge lines. The region walk keeps its place in a region
 * index, a sector position and the current object: it follows a sector's chain, then the region's
 * sectors, then the next region. A walk has to begin with first, which resets that state.
 */
#include "objects/searches/shapeiterators.h"

#include "core/errors/errors.h"
#include "core/geometry.h"
#include "objects/store/objectstate.h"

namespace {

// Which side of the line through A and B a point lies on: the sign of the
// cross product, 0 on the line.
int32_t side(const TilePoint& a, const TilePoint& b, const TilePoint& x) {
    // The products are taken in 64 bits, since differences of 50000 each already give
    // 2,500,000,000, past the signed 32-bit limit. For A (0,0), B (10,0) and X (5,3) the result is
    // 30, so the side is 1.
    const int64_t cross = int64_t(b.u - a.u) * (x.v - a.v) - int64_t(b.v - a.v) * (x.u - a.u);
    return cross > 0 ? 1 : cross < 0 ? -1 : 0;
}

// The region's sector rectangle inside its world's array: a region kept near
// the edge may reach outside it.
struct Rect {
    SectorPoint min, max;
    GameWorld* world;
};

// An id that is no world gives an empty rectangle with a null world, and a world without sectors
// gives n = 0, which clamps every bound to 0. The maxima are exclusive and so may equal n: with n
// = 16, a range of -2..18 becomes 0..16.
Rect regionRect(const ActiveRegion& r) {
    if (!isWorld(r.worldID))
        return {{0, 0}, {0, 0}, nullptr};
    auto* w = static_cast<GameWorld*>(GameObject::objectAddress(r.worldID));
    int16_t n = w->sectors ? w->sectorArraySize : 0;
    auto clamp = [n](int16_t value) { return static_cast<int16_t>(LimitValue(0, value, n)); };
    return {{clamp(r.regionMin.u), clamp(r.regionMin.v)},
            {clamp(r.regionMax.u), clamp(r.regionMax.v)},
            w};
}

}  // namespace

bool sameSide(const TilePoint& a, const TilePoint& b, const TilePoint& x, const TilePoint& r) {
    // A point on the line counts as on either side.
    const int32_t sx = side(a, b, x);
    // R must lie off the line; if it is on it, only points on the line pass.
    return sx == 0 || sx == side(a, b, r);
}

bool QuadObjectIterator::inside(const TilePoint& p) const {
    if (!RectangularObjectIterator::inside(p))
        return false;
    // The edges are 0-1, 1-2, 2-3 and 3-0, so the corners must go round the shape. It must also be
    // convex, because each edge is tested as an endless line.
    for (int i = 0; i < 4; i++) {
        if (!sameSide(corners[i], corners[(i + 1) % 4], p, ref))
            return false;
    }
    return true;
}

// The corner opposite each edge serves as its reference point, so the corners may come in either
// winding.
bool TriangleObjectIterator::inside(const TilePoint& p) const {
    return RectangularObjectIterator::inside(p) &&
           sameSide(corners[0], corners[1], p, corners[2]) &&
           sameSide(corners[0], corners[2], p, corners[1]) &&
           sameSide(corners[1], corners[2], p, corners[0]);
}

// A sector belongs to the lowest-numbered region that covers it. If region 0 spans u 0..4 and
// region 1 spans u 2..6 over the same v in one world, region 1 supplies only u 4 and 5.
bool ActiveRegionObjectIterator::coveredEarlier(int16_t u, int16_t v) const {
    for (int16_t j = 0; j < activeRegionIndex; j++) {
        Rect r = regionRect(activeRegionList[j]);
        if (r.world == regionWorld && u >= r.min.u && u < r.max.u && v >= r.min.v && v < r.max.v)
            return true;
    }
    return false;
}

// Increments before reading, which is why first starts the index at -1. On failure the index is
// left at kActiveRegionCount, which the check in next does not accept.
bool ActiveRegionObjectIterator::nextRegion() {
    while (++activeRegionIndex < kActiveRegionCount) {
        Rect r = regionRect(activeRegionList[activeRegionIndex]);
        regionWorld = r.world;
        baseSectorCoords = r.min;
        size = {static_cast<int16_t>(r.max.u - r.min.u), static_cast<int16_t>(r.max.v - r.min.v)};
        if (!regionWorld || size.u <= 0 || size.v <= 0)
            continue;
        for (int16_t u = r.min.u; u < r.max.u; u++) {
            for (int16_t v = r.min.v; v < r.max.v; v++) {
                if (!coveredEarlier(u, v)) {
                    // Starts at the region's corner, not at the sector just found; scan passes
                    // over covered sectors itself.
                    sectorCoords = baseSectorCoords;
                    return true;
                }
            }
        }
    }
    return false;
}

ObjectID ActiveRegionObjectIterator::found(ObjectID id, GameObject** obj) {
    currentObject = id != Nothing ? GameObject::objectAddress(id) : nullptr;
    if (obj)
        *obj = currentObject;
    return id;
}

ObjectID ActiveRegionObjectIterator::scan(GameObject** obj) {
    for (;;) {
        if (!coveredEarlier(sectorCoords.u, sectorCoords.v)) {
            Sector* sector = regionWorld->getSector(sectorCoords.u, sectorCoords.v);
            VERIFY_TEXT(sector != nullptr, "currentSector != NULL");
            if (sector->first != Nothing)
                return found(sector->first, obj);
        }
        // v runs fastest: base (2,3) with size (2,2) gives (2,3), (2,4), (3,3), (3,4). When u runs
        // out too, nextRegion has already set the position for the loop to go on from.
        if (++sectorCoords.v >= baseSectorCoords.v + size.v) {
            sectorCoords.v = baseSectorCoords.v;
            if (++sectorCoords.u >= baseSectorCoords.u + size.u && !nextRegion())
                return found(Nothing, obj);
        }
    }
}

ObjectID ActiveRegionObjectIterator::first(GameObject** obj) {
    currentObject = nullptr;
    activeRegionIndex = -1;
    if (!nextRegion())
        return found(Nothing, obj);
    return scan(obj);
}

ObjectID ActiveRegionObjectIterator::next(GameObject** obj) {
    VERIFY_TEXT(activeRegionIndex >= 0, "activeRegionIndex >= 0");
    VERIFY_TEXT(activeRegionIndex < kActiveRegionCount,
                "activeRegionIndex < elementsof( activeRegionList )");
    if (currentObject && currentObject->siblingID != Nothing)
        return found(currentObject->siblingID, obj);
    // The chain is finished, so the position must move on before scan, which would otherwise
    // return this sector's first object again.
    if (++sectorCoords.v >= baseSectorCoords.v + size.v) {
        sectorCoords.v = baseSectorCoords.v;
        if (++sectorCoords.u >= baseSectorCoords.u + size.u && !nextRegion())
            return found(Nothing, obj);
    }
    return scan(obj);
}
