// What a spell implemented at a place reaches: the place itself, or every
// object of the area its effect kind lays around the place or stretches from
// the caster towards it. The areas are searched in the current world.
#include <memory>

#include "core/random.h"
#include "magic/speldefs.h"
#include "objects/searches/iterators.h"
#include "objects/searches/shapeiterators.h"
#include "world/map/tilegeometry.h"

namespace {

// A caster-origin kind's strip or cone: its length and half-width.
struct Reach {
    int16_t length, halfWidth;
};

Reach reachOf(uint8_t kind) {
    switch (kind) {
        case kindSpray:
            return {192, 16};
        case kindLine:
            return {192, 8};
        case kindFan:
            return {128, 32};
        default:  // kindWideFan
            return {128, 64};
    }
}

// The vector's ground part scaled to a length measured with its height; a
// vector of no length points along (1, 1).
TilePoint scaledTo(TilePoint v, int16_t n) {
    if (quickMagnitude(v) == 0)
        v = {1, 1, 0};
    const int32_t m = quickMagnitude(v);
    return {int16_t(v.u * n / m), int16_t(v.v * n / m), v.z};
}

// Forward and side vectors and the starting point of a caster-origin area.
struct Stretch {
    TilePoint forward, side, origin;
};

Stretch stretchFrom(GameObject* caster, const TilePoint& t, const Reach& reach) {
    const TilePoint k = caster->getWorldCoords();
    TilePoint d = t - k;
    // A spell on the caster's own point goes some way, chosen at random.
    while (quickMagnitude(d) == 0) {
        d.z = int16_t(qzv2::rand() % 1);
        d.v = int16_t(-1 + qzv2::rand() % 3);
        d.u = int16_t(-1 + qzv2::rand() % 3);
    }
    Stretch s;
    s.forward = scaledTo(d, reach.length);
    s.side = scaledTo({int16_t(-s.forward.v), s.forward.u, 0}, reach.halfWidth);
    // An actor's area starts a short step in front of it.
    s.origin = isActor(caster) ? k + s.forward / 32 : k;
    return s;
}

// One object target for each object the search yields, in its order.
std::shared_ptr<SpellTarget> gather(ObjectIterator&& search) {
    std::shared_ptr<SpellTarget> head;
    std::shared_ptr<SpellTarget>* end = &head;
    GameObject* obj = nullptr;
    for (ObjectID id = search.first(&obj); id != Nothing; id = search.next(&obj)) {
        *end = std::make_shared<SpellTarget>(SpellTarget::object(id));
        end = &(*end)->next;
    }
    return head;
}

std::shared_ptr<SpellTarget> quad(const TilePoint& inner, const TilePoint (&c)[4]) {
    return gather(QuadObjectIterator(currentWorld, minOf4(c[0], c[1], c[2], c[3]),
                                     maxOf4(c[0], c[1], c[2], c[3]), inner, c[0], c[1], c[2],
                                     c[3]));
}

}  // namespace

std::shared_ptr<SpellTarget> SpellDefinition::buildTargetList(GameObject* caster,
                                                              const SpellTarget& location) {
    const TilePoint t = location.loc;
    switch (effectKind) {
        case kindFlash:
        case kindAura:
        case kindMissile:
        case kindPairs:
        case kindMissileAura:
        case kindOffsetAura:
            return std::make_shared<SpellTarget>(location);
        default:
            break;
    }
    if (effectKind >= kEffectDisplayKindCount || currentWorld == nullptr)
        return nullptr;
    switch (effectKind) {
        case kindSpray:   // a broad beam
        case kindLine: {  // a narrow beam
            const Stretch s = stretchFrom(caster, t, reachOf(effectKind));
            const TilePoint a = s.origin - s.side, across = s.side * 2;
            const TilePoint corners[4] = {a, a + s.forward, a + s.forward + across, a + across};
            return quad(a + (s.forward + across) / 2, corners);
        }
        case kindFan:        // a cone
        case kindWideFan: {  // a wide cone
            const Stretch s = stretchFrom(caster, t, reachOf(effectKind));
            const TilePoint c0 = s.origin, c1 = s.origin + s.forward - s.side,
                            c2 = s.origin + s.forward + s.side;
            return gather(TriangleObjectIterator(currentWorld, minOf3(c0, c1, c2),
                                                 maxOf3(c0, c1, c2), c0, c1, c2));
        }
        case kindSquare: {
            const TilePoint a = t - TilePoint{24, 24, 0};
            const TilePoint corners[4] = {a, a + TilePoint{48, 0, 0}, a + TilePoint{48, 48, 0},
                                          a + TilePoint{0, 48, 0}};
            return quad(t, corners);
        }
        case kindBall:
        case kindLargeBall:
            return gather(
                CircularObjectIterator(currentWorld, t, effectKind == kindBall ? 48 : 64));
        default:  // kindRing
            return gather(RingObjectIterator(currentWorld, t, 32, 16));
    }
}
