// The collision search and the eye points of the sight tests on small
// hand-made layouts. Prototypes are 4 in radius and 8 high.
#include "objects/searches/sight.h"
#include "tests/objects/objfixture.h"

namespace {

class SightTest : public ObjectTest {
protected:
    static constexpr ObjectID kMover = 5, kOther = 6;
};

TEST_F(SightTest, TheCollisionSearchFindsTheFirstOverlappingBox) {
    const struct {
        TilePoint other;
        bool meets;
    } cases[] = {
        {{107, 100, 0}, true},   // overlapping on u
        {{108, 100, 0}, false},  // boxes touch: the comparisons are strict
        {{100, 92, 0}, false},   {{100, 93, 0}, true},   {{100, 100, 8}, false},  // standing on top
        {{100, 100, -8}, false},                                                  // just below
        {{100, 100, 7}, true},   {{100, 100, -7}, true},
    };
    GameObject* mover = place(kMover, 0, kWorld, {300, 300, 0});
    for (const auto& c : cases) {
        place(kOther, 0, kWorld, c.other);
        EXPECT_EQ(checkObjectCollision(mover, world(), {100, 100, 0}),
                  c.meets ? obj(kOther) : nullptr)
            << c.other.u << "," << c.other.v << "," << c.other.z;
        obj(kOther)->unlinkFromParent();
    }
    // The object itself is never in its own way.
    EXPECT_EQ(checkObjectCollision(mover, world(), {300, 300, 0}), nullptr);
}

TEST_F(SightTest, AnObjectInAChestSeesFromTheChestsPlace) {
    freeProtos();
    setProtos({0, 21});
    objectProto(1)->height = 40;  // the chest
    place(7, 1, kWorld, {50, 60, 10});
    place(kMover, 0, 7, {1, 1, 0});
    Location eye;
    ASSERT_TRUE(objectEyePoint(obj(kMover), eye));
    // Raised by half the height difference, then to seven eighths of its own.
    EXPECT_EQ(eye, (Location{{50, 60, int16_t(10 + (40 - 8) / 2 + 7)}, kWorld}));
    place(kOther, 0, kWorld, {90, 60, 0});
    EXPECT_TRUE(lineOfSight(obj(kMover), obj(kOther), 0));
}

TEST_F(SightTest, AnObjectInNoWorldIsNeverInSight) {
    place(kMover, 0, kWorld, {50, 60, 0});
    GameObject* lost = obj(kOther);
    lost->protoNum = 0;
    Location eye;
    EXPECT_FALSE(objectEyePoint(lost, eye));
    EXPECT_FALSE(lineOfSight(obj(kMover), lost, 0));
    EXPECT_FALSE(lineOfSight(lost, obj(kMover), 0));
    EXPECT_FALSE(lineOfSightToLocation(lost, {{50, 60, 0}, kWorld}, 0));
    EXPECT_TRUE(lineOfSightToLocation(obj(kMover), {{90, 60, 0}, kWorld}, 0));
}

}  // namespace
