// Points and rectangles of the drawing and window code, limiting, and the
// conversion of a vector into one of 256 directions with its length.
#pragma once

#include <array>
#include <cstdint>

struct Point16 {
    int16_t x, y;
};

// A point of a 32-bit plane, such as the map's whole picture.
struct Point32 {
    int32_t x, y;
    bool operator==(const Point32&) const = default;
};

struct Rect16 {
    int16_t x, y, width, height;

    // The common part of two rectangles; a zero or negative width or height
    // when they are disjoint, which callers test for with `isEmpty`.
    static Rect16 intersect(const Rect16& a, const Rect16& b);
    bool isEmpty() const { return width <= 0 || height <= 0; }
    // The same rectangle moved by an offset.
    Rect16 movedBy(Point16 by) const {
        return {int16_t(x + by.x), int16_t(y + by.y), width, height};
    }
    // True when the two share an area; rectangles that only touch do not.
    static bool overlaps(const Rect16& a, const Rect16& b);
    // The smallest rectangle enclosing both.
    static Rect16 bound(const Rect16& a, const Rect16& b);
    // Grows the rectangle by a margin on each side (shrinks for negative ones).
    void expand(int16_t dx, int16_t dy);
    void expand(int16_t left, int16_t top, int16_t right, int16_t bottom);
    // True when the point lies within: the left and top edges are inside,
    // the right and bottom ones (x + width, y + height) outside. A point of
    // the 32-bit plane is compared whole, never cut to 16 bits.
    bool contains(Point32 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    bool contains(Point16 p) const { return contains(Point32{p.x, p.y}); }
};

constexpr int32_t LimitValue(int32_t min, int32_t value, int32_t max) {
    return value < min ? min : value > max ? max : value;
}

// Directions take 256 steps a turn: 0 along +x, 64 along +y, 128 along -x,
// 192 along -y. Indexed by the ratio of the smaller to the larger coordinate in
// 256ths: atan(r / 256) * 128 / pi and 128 * sqrt(1 + (r / 256)^2), rounded.
extern const std::array<int16_t, 257> angleTable;
extern const std::array<int16_t, 257> lengthTable;

// The direction of (dx, dy), 0 to 256 (256 for vectors just below +x, the same
// direction as 0); the length goes to `length` when one is given.
int16_t VectorToAngle(int32_t dx, int32_t dy, int32_t* length = nullptr);
