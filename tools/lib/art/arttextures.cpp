/*
 * Works out how light a surface point is and which ramp colours it, from its material and
 * position. textureTone picks a function by texture; those for built surfaces first reduce the
 * point to two coordinates across its face. Most patterns use sizes that divide a 16-unit tile
 * evenly and wrap their piece numbers to match, so that neighbouring tiles join. Changing a
 * piece's size therefore means changing the wrap that goes with it. Nothing is stored between
 * calls.
 */
#include "tools/lib/art/arttextures.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPi = 3.14159265f;

// Rounds down for negative numbers too, so the result stays from 0 up to 1: -0.25 gives 0.75.
float fraction(float x) {
    return x - std::floor(x);
}

int wrap(int i, int n) {
    return ((i % n) + n) % n;
}

// Coordinates across a face: u and v on level ground, the horizontal and z
// on an upright face.
struct FaceCoords {
    float across, up;
    bool level;
};

FaceCoords faceCoords(const SurfacePoint& at) {
    const Vec3 p = at.point, n = at.normal;
    // Only the relative sizes of the components matter, so the normal need not have length 1. A
    // slope of exactly 45 degrees counts as level.
    if (std::abs(n.z) >= std::max(std::abs(n.u), std::abs(n.v)))
        return {p.u, p.v, true};
    // A face that looks mainly along u spreads out along v, and the other way round.
    return std::abs(n.u) > std::abs(n.v) ? FaceCoords{p.v, p.z, false}
                                         : FaceCoords{p.u, p.z, false};
}

// Pieces laid in courses, every other course shifted by half a piece: the
// piece's place and how far the point lies inside it.
struct Course {
    int row, column;
    float along, inside;  // from the piece's start, in units
};

Course course(float along, float up, float length, float height) {
    const int row = int(std::floor(up / height));
    // Testing for not zero also catches negative odd rows, whose remainder is -1. With pieces of 8
    // by 8, the point (10, 9) lies in row 1, moves to 14, and so falls 6 along and 1 up inside
    // column 1.
    const float shifted = along + (row % 2 != 0 ? length / 2 : 0);
    const int column = int(std::floor(shifted / length));
    return {row, column, shifted - float(column) * length, up - float(row) * height};
}

// Changes ramp only for a flower; otherwise the caller's ramp stands.
float grass(const ArtMaterial& material, const SurfacePoint& at, const ArtNoise& broad,
            const ArtNoise& fine, int& ramp) {
    const Vec3 p = at.point;
    if (material.flowers >= 0) {
        const int i = int(std::floor(p.u)), j = int(std::floor(p.v));
        // A quarter of a unit: about one pixel.
        const bool bud = fraction(p.u) < 0.5f && fraction(p.v) < 0.5f;
        // Flowers grow where the cell's value tops 0.9, about one cell in ten. Their brightness
        // below is read with the indices swapped, so that it does not simply follow the value that
        // chose them.
        if (bud && fine.cell(i + 16, j) > 0.9f) {
            ramp = material.flowers;
            return 0.65f + 0.3f * fine.cell(j, i + 16);
        }
    }
    // Taking 0.5 from each noise lets it darken as much as it lightens, around a mean tone of
    // 0.72. The patches are 4 units, half a unit and 2 units across.
    return 0.72f + 0.3f * (broad.tiled(p.u, p.v, 4) - 0.5f) +
           0.55f * (fine.tiled(p.u, p.v, 32) - 0.5f) + 0.25f * (fine.tiled(p.u, p.v, 8) - 0.5f);
}

float dirt(const SurfacePoint& at, const ArtNoise& broad, const ArtNoise& fine) {
    const Vec3 p = at.point;
    // Pebbles, about one in five cells of two units, lit on their left.
    const int i = int(std::floor(p.u / 2)), j = int(std::floor(p.v / 2));
    if (fine.cell(i + 3, j + 20) > 0.8f) {
        // The centre lies 0.6 to 1.4 units into a cell 2 units wide. A pebble of radius 0.6 thus
        // never leaves its cell, and looking at one cell is enough.
        const float cu = float(i) * 2 + 0.6f + 0.8f * fine.cell(i, j + 8);
        const float cv = float(j) * 2 + 0.6f + 0.8f * fine.cell(i + 8, j);
        if (std::hypot(p.u - cu, p.v - cv) < 0.6f)
            return p.u < cu ? 1.2f : 0.85f;
    }
    return 0.78f + 0.3f * (broad.tiled(p.u, p.v, 4) - 0.5f) +
           0.3f * (fine.tiled(p.u, p.v, 32) - 0.5f);
}

float flagstones(const FaceCoords& face, const ArtNoise& fine) {
    constexpr float kSlab = 8, kMortar = 0.45f;
    const Course slab = course(face.across, face.up, kSlab, kSlab);
    // The distance to the nearest side of the slab. Both neighbours give up a strip, so a joint is
    // twice kMortar wide.
    const float edge = std::min({slab.along, kSlab - slab.along, slab.inside, kSlab - slab.inside});
    if (edge < kMortar)
        return 0.45f;
    // Two slabs of 8 units fill a tile, so wrapping by 2 gives matching slabs the same tone in
    // each tile.
    float tone = 0.82f + 0.3f * (fine.cell(wrap(slab.column, 2) + 5, wrap(slab.row, 2)) - 0.5f) +
                 0.25f * (fine.tiled(face.across, face.up, 32) - 0.5f);
    if (slab.along < 1.2f || slab.inside < 1.2f)
        tone += 0.06f;
    return tone;
}

float planks(const ArtMaterial& material, const FaceCoords& face, const ArtNoise& fine) {
    constexpr float kGap = 0.35f;
    if (!face.level && material.upright) {
        // Six boards of this width fill 16 units, hence the wrap by 6 below. The noise has 32
        // cells across and 4 upwards, which stretches the grain along the board.
        constexpr float kWidth = 8.0f / 3;
        const int board = int(std::floor(face.across / kWidth));
        if (face.across - float(board) * kWidth < kGap)
            return 0.5f;
        return 0.82f + 0.2f * (fine.cell(wrap(board, 6), 9) - 0.5f) +
               0.3f * (fine.tiled(face.across, face.up, 32, 4) - 0.5f);
    }
    // Boards lying along the face, or along u on level ground.
    constexpr float kWidth = 4;
    const float along = face.across, across = face.up;
    const int board = int(std::floor(across / kWidth));
    const float inside = across - float(board) * kWidth;
    // Each board has one joint every 16 units, moved by a random amount of its own so that the
    // joints do not line up. With along 4 and a cell value of 0.5, the point is 12 units past the
    // joint.
    const float joint = fraction((along + 16 * fine.cell(wrap(board, 4), 7)) / 16) * 16;
    if (inside < kGap || joint < kGap)
        return 0.5f;
    float tone = 0.82f + 0.2f * (fine.cell(wrap(board, 4), 11) - 0.5f) +
                 0.3f * (fine.tiled(along, across, 4, 32) - 0.5f);
    // The sine is 0 at the log's edges and 1 along its middle, so the factor goes from 0.78 up to
    // 1.10 and makes the board look round.
    if (!face.level && material.across)  // round logs
        tone *= 0.78f + 0.32f * std::sin(kPi * inside / kWidth);
    return tone;
}

float bricks(const FaceCoords& face, const ArtNoise& fine) {
    // Two bricks fill 16 units in length and three courses fill 16 in height.
    constexpr float kLength = 8, kHeight = 16.0f / 3, kMortar = 0.4f;
    const Course stone = course(face.across, face.up, kLength, kHeight);
    const float edge =
        std::min({stone.along, kLength - stone.along, stone.inside, kHeight - stone.inside});
    if (edge < kMortar)
        return 0.42f;
    float tone = 0.8f + 0.3f * (fine.cell(wrap(stone.column, 2), wrap(stone.row, 32)) - 0.5f) +
                 0.25f * (fine.tiled(face.across, face.up, 32) - 0.5f);
    if (stone.inside > kHeight - 1)
        tone += 0.1f;  // the upper edge catches the light
    else if (stone.inside < 1)
        tone -= 0.1f;
    return tone;
}

// Ripples that repeat every tile and every four frames, bright at crests.
float water(const SurfacePoint& at, const ArtNoise& fine) {
    const Vec3 p = at.point;
    // Four frames make one full turn of the phase. The factors on u, v and phase in the waves are
    // whole numbers, so moving 16 units or four frames adds whole turns and changes nothing. A
    // fractional factor would break the repeat.
    const float phase = 2 * kPi * float(at.frame) / 4, step = 2 * kPi / 16;
    const float wave = std::sin(step * (p.u + 2 * p.v) + phase) +
                       0.7f * std::sin(step * (3 * p.u - p.v) - phase) +
                       0.5f * std::sin(step * (2 * p.u + 3 * p.v) + 2 * phase);
    // The noise shifts the threshold a little from place to place, which roughens the edges of the
    // bright crests.
    if (wave + 1.2f * (fine.tiled(p.u, p.v, 8) - 0.5f) > 1.6f)
        return 1.15f;
    return 0.72f + 0.1f * wave + 0.12f * (fine.tiled(p.u, p.v, 32) - 0.5f);
}

// Rows of tiles up the slope, each row shading the top of the one below.
float shingles(const SurfacePoint& at, const ArtNoise& fine) {
    constexpr float kRow = 4, kWidth = 4;
    const Vec3 p = at.point;
    const float h = std::hypot(at.normal.u, at.normal.v);
    // A level surface has no downhill direction, and dividing by h would fail, so it gets an even
    // tone.
    if (h < 0.01f)
        return 0.8f;
    const float du = at.normal.u / h, dv = at.normal.v / h;  // downhill
    // Turns the ground position into distance up the slope and distance across it. For a roof
    // falling towards +u, up is -u and along is v.
    const float up = -(p.u * du + p.v * dv), along = -p.u * dv + p.v * du;
    const Course tile = course(along, up, kWidth, kRow);
    const float f = tile.inside / kRow;
    // f runs from 0 at a row's lower edge to 1 under the row above, so the tone falls from 1.02 to
    // 0.52 before noise.
    float tone = 1.02f - 0.5f * f * f +
                 0.2f * (fine.cell(wrap(tile.column, 4), wrap(tile.row, 4) + 12) - 0.5f) +
                 0.15f * (fine.tiled(p.u, p.v, 32) - 0.5f);
    if (tile.along < 0.4f)
        tone *= 0.65f;
    return tone;
}

}  // namespace

// The tone is not limited to 1: a pebble's lit side gives 1.2. Only grass can change the ramp, and
// only grass and dirt read the broad noise.
TextureTone textureTone(const ArtMaterial& material, const SurfacePoint& at, const ArtNoise& broad,
                        const ArtNoise& fine) {
    const Vec3 p = at.point;
    int ramp = material.ramp;
    float tone = 1;
    switch (material.texture) {
        case Texture::Plain:
            tone = 0.95f + 0.2f * (fine.solid(p, 1) - 0.5f);
            break;
        case Texture::Grass:
            tone = grass(material, at, broad, fine, ramp);
            break;
        case Texture::Dirt:
            tone = dirt(at, broad, fine);
            break;
        case Texture::Flagstones:
            tone = flagstones(faceCoords(at), fine);
            break;
        case Texture::Planks:
            tone = planks(material, faceCoords(at), fine);
            break;
        case Texture::Bricks: {
            const FaceCoords face = faceCoords(at);
            // Level faces of a brick material, such as the top of a wall, are laid with slabs.
            tone = face.level ? flagstones(face, fine) : bricks(face, fine);
            break;
        }
        case Texture::Water:
            tone = water(at, fine);
            break;
        case Texture::Shingles:
            tone = shingles(at, fine);
            break;
        // Scaling by 3 across and 0.3 upwards makes the noise cells a third of a unit wide and
        // over 3 units tall.
        case Texture::Bark:
            // Furrows running up the trunk.
            tone = 0.8f + 0.6f * (fine.solid({p.u * 3, p.v * 3, p.z * 0.3f}, 1) - 0.5f);
            break;
        case Texture::Leaves:
            tone =
                0.85f + 0.7f * (fine.solid(p, 0.9f) - 0.5f) + 0.3f * (fine.solid(p, 2.5f) - 0.5f);
            break;
        case Texture::Rough: {
            // Smooth noise passes through 0.5 along winding surfaces, so a narrow band around that
            // value draws thin dark cracks. Widening the band thickens them.
            const float crack = fine.solid(p * 1.7f, 4);
            tone = std::abs(crack - 0.5f) < 0.02f ? 0.55f
                                                  : 0.85f + 0.35f * (fine.solid(p, 3) - 0.5f) +
                                                        0.25f * (fine.solid(p, 0.8f) - 0.5f);
            break;
        }
    }
    return {tone, ramp};
}
