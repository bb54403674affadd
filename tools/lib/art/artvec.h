// Points and directions of the tile renderer, in world units: u and v
// across the ground, z up.
#pragma once

#include <cmath>

struct Vec3 {
    float u, v, z;
};

inline Vec3 operator+(Vec3 a, Vec3 b) {
    return {a.u + b.u, a.v + b.v, a.z + b.z};
}
inline Vec3 operator-(Vec3 a, Vec3 b) {
    return {a.u - b.u, a.v - b.v, a.z - b.z};
}
inline Vec3 operator*(Vec3 a, float f) {
    return {a.u * f, a.v * f, a.z * f};
}
inline float dot(Vec3 a, Vec3 b) {
    return a.u * b.u + a.v * b.v + a.z * b.z;
}
inline float length(Vec3 a) {
    return std::sqrt(dot(a, a));
}
inline Vec3 normalised(Vec3 a) {
    const float l = length(a);
    return l > 0 ? a * (1 / l) : Vec3{0, 0, 1};
}
inline Vec3 swapUV(Vec3 a) {
    return {a.v, a.u, a.z};
}
