/*
 * Supplies rectangle arithmetic and turns vectors into directions and lengths by table lookup. The
 * tables cover only the first eighth of a turn, for ratios 0 to 1. VectorToAngle turns or mirrors
 * every vector into that eighth, looks up both values with one ratio, and adds back the angle it
 * removed.
 */
#include "core/geometry.h"

#include <algorithm>

namespace {

// The tables are computed when the program is compiled; the standard
// library's atan and sqrt cannot be used in constant expressions.
constexpr double kPi = 3.14159265358979323846;

// Newton's iteration, started at or above the root; the arguments here lie between 1 and 2, for
// which 64 rounds are ample.
constexpr double squareRoot(double v) {
    double root = v > 1 ? v : 1;
    for (int i = 0; i < 64; ++i) {
        root = (root + v / root) / 2;
    }
    return root;
}

// For 0 <= t <= 1: one halving of the angle brings t below 0.42, where the
// series converges to double precision well within 60 terms.
constexpr double arcTangent(double t) {
    // u is the tangent of half the angle, which is why the sum is doubled at the end.
    double u = t / (1 + squareRoot(1 + t * t));
    double sum = 0;
    double power = u;
    for (int k = 0; k < 60; ++k) {
        sum += (k % 2 == 0 ? power : -power) / (2 * k + 1);
        power *= u * u;
    }
    return 2 * sum;
}

// Adding a half and truncating rounds correctly only for values that are not negative, as all
// table entries are.
constexpr int16_t roundToNearest(double v) {
    return static_cast<int16_t>(v + 0.5);
}

template <typename F>
constexpr std::array<int16_t, 257> makeTable(F entry) {
    std::array<int16_t, 257> table{};
    for (int r = 0; r <= 256; ++r) {
        table[r] = roundToNearest(entry(r / 256.0));
    }
    return table;
}

}  // namespace

constinit const std::array<int16_t, 257> angleTable =
    makeTable([](double t) { return arcTangent(t) * 128 / kPi; });
constinit const std::array<int16_t, 257> lengthTable =
    makeTable([](double t) { return 128 * squareRoot(1 + t * t); });

Rect16 Rect16::intersect(const Rect16& a, const Rect16& b) {
    // Edges are added up as int, since x + width may exceed 16 bits.
    int x = std::max(a.x, b.x);
    int y = std::max(a.y, b.y);
    int right = std::min(a.x + a.width, b.x + b.width);
    int bottom = std::min(a.y + a.height, b.y + b.height);
    return {int16_t(x), int16_t(y), int16_t(right - x), int16_t(bottom - y)};
}

bool Rect16::overlaps(const Rect16& a, const Rect16& b) {
    return b.x < a.x + a.width && a.x < b.x + b.width && b.y < a.y + a.height &&
           a.y < b.y + b.height;
}

Rect16 Rect16::bound(const Rect16& a, const Rect16& b) {
    // An empty rectangle is not skipped: its corner still stretches the result.
    int x = std::min(a.x, b.x);
    int y = std::min(a.y, b.y);
    int right = std::max(a.x + a.width, b.x + b.width);
    int bottom = std::max(a.y + a.height, b.y + b.height);
    return {int16_t(x), int16_t(y), int16_t(right - x), int16_t(bottom - y)};
}

void Rect16::expand(int16_t dx, int16_t dy) {
    expand(dx, dy, dx, dy);
}

void Rect16::expand(int16_t left, int16_t top, int16_t right, int16_t bottom) {
    x = int16_t(x - left);
    y = int16_t(y - top);
    width = int16_t(width + left + right);
    height = int16_t(height + top + bottom);
}

int16_t VectorToAngle(int32_t dx, int32_t dy, int32_t* length) {
    // 64-bit arithmetic: a 32-bit vector times 256 or a table length does not
    // fit in 32 bits.
    int64_t x = dx, y = dy;
    int base = 0;
    // Half a turn, then below a quarter turn, leaves x and y both non-negative. For (-3, 4) the
    // quarter turn gives (4, 3) with base 64; r is 192, the length 4 * 160 >> 7 = 5 and the angle
    // 64 + 26 = 90.
    if (y < 0) {
        base = 128;
        x = -x;
        y = -y;
    }
    if (x < 0) {
        base += 64;
        int64_t turned = y;
        y = -x;
        x = turned;
    }
    int angle;
    int64_t len;
    // Also catches the zero vector, which would otherwise divide by zero; it gets length 0 and
    // angle 32.
    if (x == y) {
        len = x * lengthTable[256] >> 7;
        angle = base + 32;
    } else if (x > y) {
        int r = int(y * 256 / x);
        len = x * lengthTable[r] >> 7;
        angle = base + angleTable[r];
    } else {
        int r = int(x * 256 / y);
        len = y * lengthTable[r] >> 7;
        // Past the diagonal the angle is measured back from the y axis, so the table value is
        // subtracted.
        angle = base + 64 - angleTable[r];
    }
    if (length != nullptr) {
        *length = int32_t(len);
    }
    return int16_t(angle);
}
