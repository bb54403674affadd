// A move to a random free point of a box, for objects set down where there
// may be others.
#include "objects/neighbours/actors.h"
#include "objects/prototypes/protos.h"
#include "objects/searches/iterators.h"
#include "objects/store/objects.h"

namespace {

struct Box {
    int32_t u0, u1, v0, v1, z0, z1;
    bool overlaps(const Box& o) const {
        return u0 < o.u1 && o.u0 < u1 && v0 < o.v1 && o.v0 < v1 && z0 < o.z1 && o.z0 < z1;
    }
};

Box boxAt(const GameObject* obj, const TilePoint& p, int32_t bottomRaise) {
    ProtoObj* proto = obj->proto();
    int32_t r = proto ? proto->radius : 0;
    int32_t h = proto ? proto->height : 0;
    return {p.u - r, p.u + r, p.v - r, p.v + r, p.z + bottomRaise, p.z + h};
}

}  // namespace

// Makes one try and returns false with the object left where it was if the chosen point is taken.
// The height stays the current one; only u and v are drawn.
bool GameObject::moveRandom(const TilePoint& a, const TilePoint& b) {
    TilePoint target{randomBetween(a.u, b.u), randomBetween(a.v, b.v), location.z};
    ObjectID self = thisID();
    Box box = boxAt(this, target, isActor(self) ? 8 : 0);
    ProtoObj* p = proto();
    auto radius = static_cast<int16_t>((p ? p->radius : 0) + 32);
    CircularObjectIterator it(world(), target, radius);
    GameObject* other = nullptr;
    for (ObjectID id = it.first(&other); id != Nothing; id = it.next(&other)) {
        // The object is still in the world at its old place, and that must not block its own move.
        if (id == self)
            continue;
        if (isActor(id) && actorVitality(other) <= 0)
            continue;
        if (box.overlaps(boxAt(other, other->location, 0)))
            return false;
    }
    // The move comes after the walk has ended, because the iterator needs its chains unchanged.
    takePoint(target);
    updateAfterMove(parentID);
    return true;
}
