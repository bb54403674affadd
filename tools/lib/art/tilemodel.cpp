/*
 * Builds the solid for one tile out of signed distance-like fields. buildTileModel picks a builder
 * by shape; the builder adds parts, the ground material and the bounds the renderer searches.
 * Fields are combined with min for a union, max for an intersection, and max with a negated field
 * for a cut. TileModel::field then takes the least over the parts, and TileModel::paint asks the
 * nearest part for its paint. The parts hold pointers to materials, so those must outlive the
 * model.
 */
#include "tools/lib/art/tilemodel.h"

#include <algorithm>
#include <memory>

#include "core/random.h"
#include "tools/lib/art/artnoise.h"

namespace {

constexpr float kCell = 16;
constexpr float kWallHeight = 48;

// Distance from a box (negative inside).
float box(Vec3 p, Vec3 low, Vec3 high) {
    // q is how far the point lies beyond each pair of faces. Outside, the positive components give
    // the distance; inside, all are negative and the largest names the nearest face. For a cube
    // from 0 to 16, (20, 8, 8) gives 4 and the centre gives -8.
    const Vec3 centre = (low + high) * 0.5f, half = (high - low) * 0.5f;
    const Vec3 q{std::abs(p.u - centre.u) - half.u, std::abs(p.v - centre.v) - half.v,
                 std::abs(p.z - centre.z) - half.z};
    const Vec3 outside{std::max(q.u, 0.0f), std::max(q.v, 0.0f), std::max(q.z, 0.0f)};
    return length(outside) + std::min(std::max(q.u, std::max(q.v, q.z)), 0.0f);
}

// Roughly the distance from an ellipsoid.
float ellipsoid(Vec3 p, Vec3 centre, Vec3 radii) {
    // Exact for a sphere: with radius 4 and a point 6 from the centre, k0 is 1.5 and k1 is 0.375,
    // giving 2. At the centre k1 is 0, so the smallest radius is used instead of dividing by it.
    const Vec3 d = p - centre;
    const float k0 = length({d.u / radii.u, d.v / radii.v, d.z / radii.z});
    const float k1 =
        length({d.u / (radii.u * radii.u), d.v / (radii.v * radii.v), d.z / (radii.z * radii.z)});
    return k1 > 0 ? k0 * (k0 - 1) / k1 : -std::min(radii.u, std::min(radii.v, radii.z));
}

// A union of two fields that rounds the seam between them.
float smoothUnion(float a, float b, float k) {
    // Where the fields differ by k or more, h is 0 or 1 and the result is the plain minimum. Where
    // they are equal the surface swells by k / 4: two zeros with k = 2 give -0.5.
    const float h = std::clamp(0.5f + 0.5f * (b - a) / k, 0.0f, 1.0f);
    return b + (a - b) * h - k * h * (1 - h);
}

// Draws from the shared generator, so a caller must seed it first to get the same tile each time.
float random(float low, float high) {
    return low + (high - low) * float(qzv2::rand()) / float(qzv2::kRandMax);
}

// For a unit normal this means a surface tilted less than 60 degrees from level.
bool facesUp(Vec3 normal) {
    return normal.z > 0.5f;
}

ModelPart solidPart(std::function<float(Vec3)> field, const ArtMaterial* material) {
    return {std::move(field), [material](Vec3, Vec3) { return Paint{material}; }};
}

void flat(const ArtSource& source, const ArtTile& tile, TileModel& model) {
    model.ground = source.material(tile, "surface");
    model.frame = tile.frame;
    // The inset is optional: without one the model has no parts and only the ground is drawn.
    if (const ArtMaterial* inset = source.material(tile, "inset")) {
        // A plate a unit proud of the floor, in its middle.
        model.parts.push_back(solidPart(
            [](Vec3 p) {
                return box(p, {4, 4, -1}, {12, 12, 1});
            },
            inset));
        model.high.z = 1;
    }
}

void block(const ArtSource& source, const ArtTile& tile, TileModel& model) {
    const float height = float(tile.height);
    const ArtMaterial* top = source.material(tile, "top");
    const ArtMaterial* side = source.material(tile, "side");
    model.parts.push_back({[height](Vec3 p) {
                               return box(p, {0, 0, 0}, {kCell, kCell, height});
                           },
                           [top, side](Vec3, Vec3 n) { return Paint{facesUp(n) ? top : side}; }});
    model.high.z = height;
}

// A door in the lower-right face of a wooden wall; the lower-left one is
// the same door with u and v exchanged.
void door(const ArtSource& source, const ArtTile& tile, TileModel& model) {
    // The builder works on the face at v = 0, with the doorway from u = 4 to 12; mirror moves it
    // to the other face afterwards.
    constexpr float kLeft = 4, kRight = 12, kTop = 32;
    const ArtMaterial* wall = source.material(tile, "wall");
    const ArtMaterial* top = source.material(tile, "top");
    const ArtMaterial* leaf = source.material(tile, "leaf");
    model.ground = source.material(tile, "floor");
    model.high.z = kWallHeight;
    const bool open = tile.open;
    // An open doorway goes through the wall; a shut one holds its leaf a
    // unit back from the wall's face.
    const float depth = open ? kCell + 1 : 1;
    // Two iron straps across the shut leaf.
    const auto strap = [](Vec3 p) {
        // The straps end at u = 9.5, just short of the knob, which begins at 9.7.
        return (std::abs(p.z - 8) < 0.7f || std::abs(p.z - 24) < 0.7f) && p.u < kRight - 2.5f;
    };
    const auto inDoorway = [=](Vec3 p) {
        // The 0.01 of slack takes in points on the jambs and lintel themselves, since a ray's hit
        // lands only roughly on the surface.
        return p.u > kLeft - 0.01f && p.u < kRight + 0.01f && p.z < kTop + 0.01f;
    };
    model.parts.push_back(
        {[=](Vec3 p) {
             // The wall with the doorway cut out. The cut starts at -1 in v and z, beyond the
             // wall's face and foot, so no skin of wall is left at either.
             return std::max(box(p, {0, 0, 0}, {kCell, kCell, kWallHeight}),
                             -box(p, {kLeft, -1, -1}, {kRight, depth, kTop}));
         },
         [=](Vec3 p, Vec3 n) {
             // The wall's own face has v near 0 and fails the test, while the shut leaf at v = 1
             // passes it.
             if (inDoorway(p) && p.v > 0.3f)  // the leaf, or the dark inside
                 return open ? Paint{wall, 0.2f} : Paint{leaf, strap(p) ? 0.55f : 1.0f};
             // A frame of lighter wood round the doorway.
             const bool frame =
                 n.v < -0.5f && p.u > kLeft - 1.2f && p.u < kRight + 1.2f && p.z < kTop + 1.2f;
             if (frame)
                 return Paint{wall, 1.3f};
             return Paint{facesUp(n) ? top : wall};
         }});
    if (open) {
        // The leaf swung in against the doorway's right side, the one the
        // eye sees.
        model.parts.push_back(
            {[=](Vec3 p) {
                 // The leaf is 8 deep, from v = 0.6 to 8.6, the same as the doorway's width.
                 return box(p, {kRight - 1, 0.6f, 0}, {kRight, 8.6f, kTop - 0.5f});
             },
             [=](Vec3, Vec3) {
                 return Paint{leaf, 0.6f};
             }});
    } else {
        // The handle: a dark knob on the leaf.
        model.parts.push_back({[=](Vec3 p) {
                                   // A sphere of radius 0.7 centred on the leaf's surface, so half
                                   // of it stands out.
                                   return length(p - Vec3{kRight - 1.6f, 1, 16}) - 0.7f;
                               },
                               [=](Vec3, Vec3) {
                                   return Paint{wall, 0.4f};
                               }});
    }
}

void roof(const ArtSource& source, const ArtTile& tile, TileModel& model) {
    const ArtMaterial* surface = source.material(tile, "surface");
    const ArtMaterial* gable = source.material(tile, "gable");
    std::function<float(float, float)> height;
    float top;
    if (tile.ridge != 0) {
        // The ridge runs through the middle of the cell, 8 units up.
        const bool alongU = tile.ridge == 'u';
        // The height falls one unit for each unit away from the ridge: 8 at the middle, 0 at the
        // cell's edges.
        height = [alongU](float u, float v) { return 8 - std::abs((alongU ? v : u) - 8); };
        top = 8;
    } else {
        const auto c = tile.corners;
        // Blends the corner heights, which go round the cell: c[0] at (0, 0), c[1] at (16, 0),
        // c[2] at (16, 16), c[3] at (0, 16). Corners 0, 0, 16, 16 give 8 at v = 8.
        height = [c](float u, float v) {
            return ((c[0] * (kCell - u) + c[1] * u) * (kCell - v) +
                    (c[3] * (kCell - u) + c[2] * u) * v) /
                   (kCell * kCell);
        };
        // The blend never rises above its highest corner, so that corner bounds the roof.
        top = float(*std::max_element(c.begin(), c.end()));
    }
    model.high.z = top;
    model.parts.push_back(
        {[height, top](Vec3 p) {
             const float u = std::clamp(p.u, 0.0f, kCell), v = std::clamp(p.v, 0.0f, kCell);
             // The box reaches a unit above the top, so that the slope and not the box's lid forms
             // the upper surface; its sides make the gables.
             return std::max(p.z - height(u, v), box(p, {0, 0, -1}, {kCell, kCell, top + 1}));
         },
         [surface, gable](Vec3, Vec3 n) { return Paint{n.z > 0.3f ? surface : gable}; }});
}

void tree(const ArtSource& source, const ArtTile& tile, TileModel& model) {
    constexpr float kCrown = 58;
    model.ground = source.material(tile, "ground");
    const ArtMaterial* trunk = source.material(tile, "trunk");
    const ArtMaterial* crown = source.material(tile, "crown");
    model.parts.push_back(
        {[](Vec3 p) {
             // Wider at the roots, a little narrower up into the crown.
             const float radius = 2.2f - 0.01f * p.z + 1.6f * std::exp(-p.z / 1.5f);
             return std::max(length({p.u - 8, p.v - 8, 0}) - radius, p.z - (kCrown - 4));
         },
         [trunk](Vec3, Vec3) { return Paint{trunk}; }});

    // The crown: clumps of leaves round a middle one, a little taller than
    // wide, their surface broken up by noise.
    struct Clump {
        Vec3 centre;
        float radius;
    };
    std::vector<Clump> clumps{{{8, 8, kCrown + 2}, 8.5f}};
    // Seeding here makes the crown depend on the tile's seed alone. The draws below come in a
    // fixed order, so adding or moving one changes the clumps of every tree after that point.
    qzv2::srand(tile.seed);
    constexpr int kRing = 7;
    for (int i = 0; i < kRing; ++i) {
        const float angle = 6.2832f * (float(i) + random(-0.2f, 0.2f)) / kRing;
        const float reach = random(4.5f, 5.2f);
        clumps.push_back(
            {{8 + reach * std::cos(angle), 8 + reach * std::sin(angle), kCrown + random(-6, 5)},
             random(4.5f, 5.8f)});
    }
    clumps.push_back({{8, 8, kCrown + 12}, 6.5f});
    auto noise = std::make_shared<ArtNoise>(tile.seed ^ 0x5EEDu);
    model.parts.push_back({[clumps, noise](Vec3 p) {
                               // Squeezing z about the crown's height before measuring stretches
                               // the round clumps upward: one of radius 6.5 reaches 8.45 up from
                               // its centre.
                               const Vec3 q{p.u, p.v, kCrown + (p.z - kCrown) / 1.3f};
                               // Far enough away that the first smoothUnion returns the first
                               // clump unchanged.
                               float d = 1e9f;
                               for (const Clump& clump : clumps)
                                   d = smoothUnion(d, length(q - clump.centre) - clump.radius, 2);
                               // Noise above 0.5 cuts into the crown and noise below it pushes the
                               // surface out.
                               return d + 1.6f * (noise->solid(p, 1.6f) - 0.5f);
                           },
                           [crown](Vec3, Vec3) { return Paint{crown}; }});
    model.low = {-2, -2, 0};
    model.high = {18, 18, 100};
}

void rock(const ArtSource& source, const ArtTile& tile, TileModel& model) {
    const float height = float(tile.height);
    model.ground = source.material(tile, "ground");
    const ArtMaterial* stone = source.material(tile, "stone");
    auto noise = std::make_shared<ArtNoise>(tile.seed);
    // A buried ellipsoid whose top stands `height` high, lumpy at two sizes.
    const float rise = height * 0.75f;
    // Puts the top at `height`: for 12, rise is 9 and the centre is at 3, leaving the lower part
    // under the ground.
    const Vec3 centre{8, 8, height - rise};
    model.parts.push_back(solidPart(
        [=](Vec3 p) {
            return ellipsoid(p, centre, {6.6f, 6.2f, rise}) + 2.4f * (noise->solid(p, 5) - 0.5f) +
                   0.8f * (noise->solid(p, 1.5f) - 0.5f);
        },
        stone));
    // Leaves room for lumps that rise above `height`.
    model.high.z = height + 2;
}

void chest(const ArtSource& source, const ArtTile& tile, TileModel& model) {
    constexpr float kLid = 7, kRadius = 4;
    model.ground = source.material(tile, "ground");
    const ArtMaterial* wood = source.material(tile, "wood");
    const ArtMaterial* band = source.material(tile, "band");
    // A box with a rounded lid along u, bound by two bands, its lock facing
    // the lower right.
    const auto shell = [](Vec3 p, float u0, float u1, float grow) {
        // `grow` thickens the body and lid outward, so the bands can reuse the same shape standing
        // 0.3 proud of the wood.
        const float body = box(p, {u0, 4 - grow, 0}, {u1, 12 + grow, kLid});
        // A cylinder along u at v = 8, z = 7, cut to its upper half and to the span u0 to u1.
        const float lid = std::max(
            {length({0, p.v - 8, p.z - kLid}) - (kRadius + grow), kLid - p.z, u0 - p.u, p.u - u1});
        return std::min(body, lid);
    };
    model.parts.push_back({[shell](Vec3 p) { return shell(p, 3, 13, 0); },
                           [wood](Vec3 p, Vec3) {
                               // A dark seam where the lid meets the body.
                               return Paint{wood, std::abs(p.z - kLid) < 0.4f ? 0.5f : 1.0f};
                           }});
    model.parts.push_back(solidPart(
        [shell](Vec3 p) {
            return std::min(shell(p, 4.5f, 5.5f, 0.3f), shell(p, 10.5f, 11.5f, 0.3f));
        },
        band));
    model.parts.push_back(solidPart(
        [](Vec3 p) {
            // Its front at v = 3.5 stands out beyond both the body at 4 and the bands at 3.7.
            return box(p, {7.2f, 3.5f, 4.5f}, {8.8f, 4.2f, 7.8f});
        },
        band));
    model.high.z = kLid + kRadius + 1;
}

// Exchanges u and v in every part, for the lower-left door.
void mirror(TileModel& model) {
    for (ModelPart& part : model.parts) {
        // The capture copies the old function before the assignment replaces it, so the new one
        // calls the old and not itself.
        part.field = [field = part.field](Vec3 p) { return field(swapUV(p)); };
        // The normal is exchanged too, because the door's paint tests n.v to find its front.
        part.paint = [paint = part.paint](Vec3 p, Vec3 n) { return paint(swapUV(p), swapUV(n)); };
    }
    model.low = swapUV(model.low);
    model.high = swapUV(model.high);
}

}  // namespace

float TileModel::field(Vec3 p) const {
    float nearest = 1e9f;
    for (const ModelPart& part : parts)
        nearest = std::min(nearest, part.field(p));
    return nearest;
}

// On a tie the earlier part wins, so the order in which a builder adds parts matters where their
// surfaces coincide.
Paint TileModel::paint(Vec3 p, Vec3 normal) const {
    const ModelPart* nearest = nullptr;
    float distance = 1e9f;
    for (const ModelPart& part : parts) {
        const float d = part.field(p);
        if (d < distance) {
            distance = d;
            nearest = &part;
        }
    }
    return nearest ? nearest->paint(p, normal) : Paint{ground};
}

TileModel buildTileModel(const ArtSource& source, const ArtTile& tile) {
    TileModel model;
    switch (tile.shape) {
        case Shape::Flat:
            flat(source, tile, model);
            break;
        case Shape::Block:
            block(source, tile, model);
            break;
        case Shape::Door:
            door(source, tile, model);
            break;
        case Shape::Roof:
            roof(source, tile, model);
            break;
        case Shape::Tree:
            tree(source, tile, model);
            break;
        case Shape::Rock:
            rock(source, tile, model);
            break;
        case Shape::Chest:
            chest(source, tile, model);
            break;
    }
    // Runs last, since it wraps the parts and bounds that the builder has already set.
    if (tile.shape == Shape::Door && tile.face == 'l')
        mirror(model);
    return model;
}
