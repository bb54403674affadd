/*
 * Checks the 16-bit rectangle arithmetic, point containment, clamping and the table-based
 * conversion of a vector to an angle and a length. Rectangles are half-open, running from x up to
 * but not including x + width, and the edge cases follow from that. The lookup tables are compared
 * with the floating-point functions they round, and the expected vector results carry that
 * rounding.
 */
#include "core/geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

void expectRect(const Rect16& r, int x, int y, int width, int height) {
    EXPECT_EQ(r.x, x);
    EXPECT_EQ(r.y, y);
    EXPECT_EQ(r.width, width);
    EXPECT_EQ(r.height, height);
}

TEST(GeometryTest, RectangleOperations) {
    const Rect16 a{0, 0, 10, 10}, far{20, 20, 5, 5};
    // Disjoint inputs give a negative size, not a zero one: x is max(0, 20) = 20 and width is
    // min(10, 25) - 20 = -10.
    expectRect(Rect16::intersect(a, far), 20, 20, -10, -10);
    expectRect(Rect16::bound(a, far), 0, 0, 25, 25);
    expectRect(Rect16::intersect(a, Rect16{5, -3, 10, 6}), 5, 0, 5, 3);

    struct Case {
        Rect16 b;
        bool overlaps;
    };
    const Case cases[] = {{{10, 0, 5, 5}, false},
                          {{0, 10, 5, 5}, false},
                          {{-5, 0, 5, 5}, false},
                          {{9, 9, 5, 5}, true},
                          {{-5, -5, 6, 6}, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(Rect16::overlaps(a, c.b), c.overlaps) << c.b.x << "," << c.b.y;
        EXPECT_EQ(Rect16::overlaps(c.b, a), c.overlaps) << c.b.x << "," << c.b.y;
    }

    Rect16 r{10, 20, 30, 40};
    r.expand(-2, 3);
    expectRect(r, 12, 17, 26, 46);
    // The four amounts go to the left, top, right and bottom: x is 12 - 1 = 11 and width is 26 + 1
    // + 3 = 30.
    r.expand(1, 2, 3, 4);
    expectRect(r, 11, 15, 30, 52);
}

// The left and top edges lie inside, the right and bottom ones outside, for
// points of either width; a 32-bit point is not cut to 16 bits on the way.
TEST(GeometryTest, APointLiesInsideFromTheLeftAndTopEdgesUpToTheOthers) {
    const Rect16 r{-4, 10, 20, 30};
    struct Case {
        int32_t x, y;
        bool inside;
    };
    const Case cases[] = {{-4, 10, true},     {15, 39, true},         {16, 10, false},
                          {-4, 40, false},    {-5, 20, false},        {0, 9, false},
                          {65536, 20, false}, {65536 + 10, 20, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(r.contains(Point32{c.x, c.y}), c.inside) << c.x << "," << c.y;
        // As an int16_t, 65536 + 10 would become 10 and land inside, so only an x that survives
        // the cast is tried as a 16-bit point.
        if (c.x == int16_t(c.x)) {
            EXPECT_EQ(r.contains(Point16{int16_t(c.x), int16_t(c.y)}), c.inside) << c.x;
        }
    }
    EXPECT_TRUE((Rect16{0, 0, 0, 5}.isEmpty()));
    EXPECT_TRUE((Rect16{0, 0, 5, -1}.isEmpty()));
    EXPECT_FALSE((Rect16{0, 0, 1, 1}.isEmpty()));
}

TEST(GeometryTest, LimitValue) {
    EXPECT_EQ(LimitValue(0, -5, 10), 0);
    EXPECT_EQ(LimitValue(0, 15, 10), 10);
    EXPECT_EQ(LimitValue(0, 7, 10), 7);
    EXPECT_EQ(LimitValue(1875, 1875, 3000), 1875);
}

TEST(GeometryTest, TablesAreTheRoundedFunctions) {
    for (int r = 0; r <= 256; ++r) {
        double t = r / 256.0;
        EXPECT_EQ(angleTable[r], std::lround(std::atan(t) * 128 / M_PI)) << r;
        EXPECT_EQ(lengthTable[r], std::lround(128 * std::sqrt(1 + t * t))) << r;
    }
    EXPECT_EQ(angleTable[0], 0);
    EXPECT_EQ(angleTable[128], 19);  // atan(0.5) is 18.89 steps
    EXPECT_EQ(angleTable[256], 32);
    EXPECT_EQ(lengthTable[0], 128);
    EXPECT_EQ(lengthTable[128], 143);  // 128 * 1.118
    EXPECT_EQ(lengthTable[256], 181);
}

TEST(GeometryTest, VectorToAngle) {
    struct Case {
        int dx, dy, angle, length;
    };
    // A full turn has 256 steps, and an angle just below it may come out as 256 instead of
    // wrapping to 0, as for (1000, -1). Lengths follow lengthTable: 30000 * 181 / 128 is cut to
    // 42421, where the exact root is about 42426.
    const Case cases[] = {
        {10, 0, 0, 10},
        {0, 10, 64, 10},
        {-10, 0, 128, 10},
        {0, -10, 192, 10},
        {10, 10, 32, 14},
        {0, 0, 32, 0},
        {1000, -1, 256, 1000},
        {-10, 10, 96, 14},
        {-10, -10, 160, 14},
        {10, -10, 224, 14},
        {100, 50, 19, 111},
        {50, 100, 45, 111},
        {-30000, -30000, 160, 42421},
    };
    for (const Case& c : cases) {
        // No case expects -1, so a call that leaves the length unwritten fails.
        int32_t length = -1;
        EXPECT_EQ(VectorToAngle(c.dx, c.dy, &length), c.angle) << c.dx << "," << c.dy;
        EXPECT_EQ(length, c.length) << c.dx << "," << c.dy;
    }
    EXPECT_EQ(VectorToAngle(3, 4), VectorToAngle(3, 4, nullptr));
}

}  // namespace
