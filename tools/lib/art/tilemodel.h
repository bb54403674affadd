// The solid that a tile picture shows, built from the art source's tile: a
// few parts, each a field that is negative inside it, and what each part is
// made of where a ray meets it. A cell spans 0 to 16 units in u and v.
#pragma once

#include <functional>
#include <vector>

#include "tools/lib/art/artsource.h"
#include "tools/lib/art/artvec.h"

// What a surface shows: a material and how much lighter or darker than
// its light alone it is (a shaded doorway, a seam).
struct Paint {
    const ArtMaterial* material = nullptr;
    float tone = 1.0f;
};

struct ModelPart {
    std::function<float(Vec3)> field;
    std::function<Paint(Vec3 point, Vec3 normal)> paint;
};

struct TileModel {
    std::vector<ModelPart> parts;
    Vec3 low{0, 0, 0}, high{16, 16, 0};  // a box holding every part, low.z 0
    // Drawn at z = 0 over the cell where no part covers it, or null.
    const ArtMaterial* ground = nullptr;
    int frame = 0;  // of a moving texture

    float field(Vec3 p) const;
    // The paint of the part nearest to a point of the surface.
    Paint paint(Vec3 p, Vec3 normal) const;
};

TileModel buildTileModel(const ArtSource& source, const ArtTile& tile);
