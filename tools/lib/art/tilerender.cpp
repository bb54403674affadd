#include "tools/lib/art/tilerender.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "tools/lib/art/arttextures.h"
#include "tools/lib/art/tilemodel.h"

namespace {

// One row more than the tallest picture: anything drawn in its top row
// makes the picture too tall.
constexpr int kCanvasRows = kMostTileRows + 1;
constexpr float kCell = 16;

// From the left, a little from the front, and above.
const Vec3 kLight = normalised({-0.55f, -0.2f, 0.85f});
constexpr float kAmbient = 0.38f, kDiffuse = 0.62f;

class Renderer {
public:
    Renderer(const ArtSource& source, const ArtTile& tile)
        : source_(source), model_(buildTileModel(source, tile)), fine_(tile.seed) {}

    TilePicture draw() {
        TilePicture canvas{kCanvasRows,
                           std::vector<int16_t>(size_t(kCanvasRows) * kTileWidth, kClearPixel)};
        for (int y = 0; y < kCanvasRows; ++y) {
            for (int x = 0; x < kTileWidth; ++x)
                canvas.pixels[size_t(y) * kTileWidth + x] = pixel(x, y);
        }
        return canvas;
    }

private:
    // The view's ray through the middle of pixel (x, y) meets the points
    // u - v = a, u + v + z = b: the cell's near corner lies on the canvas's
    // bottom edge, at column 32, and one unit up or back is a row up.
    int16_t pixel(int x, int y) {
        const float a = (float(x) + 0.5f - kTileWidth / 2) / 2;
        const float b = float(kCanvasRows) - (float(y) + 0.5f);
        Vec3 hit;
        if (march(a, b, hit)) {
            const Vec3 n = normal(hit);
            return shade(hit, n, x, y, model_.paint(hit, n));
        }
        // On down to the ground.
        hit = {(b + a) / 2, (b - a) / 2, 0};
        if (model_.ground && hit.u >= 0 && hit.u < kCell && hit.v >= 0 && hit.v < kCell)
            return shade(hit, {0, 0, 1}, x, y, Paint{model_.ground});
        return kClearPixel;
    }

    // Walks the ray from the viewer through the model's box; along it, s
    // = u + v grows and z falls twice as fast.
    bool march(float a, float b, Vec3& hit) const {
        const Vec3 low = model_.low, high = model_.high;
        const float first = std::max({2 * low.u - a, 2 * low.v + a, b - high.z});
        const float last = std::min({2 * high.u - a, 2 * high.v + a, b - low.z});
        const auto at = [&](float s) { return Vec3{(s + a) / 2, (s - a) / 2, b - s}; };
        constexpr float kUnitsPerStep = 1.2247f;  // the length of a step of 1 in s
        float before = first;
        for (float s = first; s <= last;) {
            const float d = model_.field(at(s));
            if (d <= 1e-4f) {
                float outside = before, inside = s;
                for (int i = 0; i < 12 && s > first; ++i) {
                    const float middle = (outside + inside) / 2;
                    (model_.field(at(middle)) <= 0 ? inside : outside) = middle;
                }
                hit = at(inside);
                return true;
            }
            before = s;
            s += std::max(0.04f, 0.5f * d / kUnitsPerStep);
        }
        return false;
    }

    Vec3 normal(Vec3 p) const {
        constexpr float e = 0.005f;
        const auto f = [&](Vec3 d) { return model_.field(p + d) - model_.field(p - d); };
        return normalised({f({e, 0, 0}), f({0, e, 0}), f({0, 0, e})});
    }

    // How much of the sky a point sees: less in corners, doorways, and
    // under and beside things.
    float openness(Vec3 p, Vec3 n) const {
        float shut = 0, weight = 1;
        for (int i = 1; i <= 5; ++i) {
            const float h = 0.6f * float(i);
            const Vec3 q = p + n * h;
            float d = model_.field(q);
            if (model_.ground)
                d = std::min(d, q.z);
            shut += (h - std::min(d, h)) * weight;
            weight *= 0.6f;
        }
        return std::clamp(1 - 0.14f * shut, 0.3f, 1.0f);
    }

    int16_t shade(Vec3 p, Vec3 n, int x, int y, Paint paint) {
        const ArtMaterial& material = *paint.material;
        const float light = kAmbient + kDiffuse * std::max(0.0f, dot(n, kLight));
        const TextureTone texture =
            textureTone(material, {p, n, model_.frame}, broad(material), fine_);
        const float value = material.bright * paint.tone * light * openness(p, n) * texture.tone;
        const ArtRamp& ramp = source_.ramps[size_t(texture.ramp)];
        const float level = value * float(ramp.count - 1) + 0.8f * fine_.dither(x, y);
        return int16_t(ramp.first + std::clamp(int(std::lround(level)), 0, ramp.count - 1));
    }

    const ArtNoise& broad(const ArtMaterial& material) {
        auto found = broad_.find(&material);
        if (found == broad_.end())
            found = broad_.emplace(&material, ArtNoise(artSeed(material.name))).first;
        return found->second;
    }

    const ArtSource& source_;
    TileModel model_;
    ArtNoise fine_;
    std::map<const ArtMaterial*, ArtNoise> broad_;
};

}  // namespace

TilePicture renderTile(const ArtSource& source, const ArtTile& tile) {
    const TilePicture canvas = Renderer(source, tile).draw();
    const auto drawn = std::find_if(canvas.pixels.begin(), canvas.pixels.end(),
                                    [](int16_t pixel) { return pixel != kClearPixel; });
    if (drawn == canvas.pixels.end())
        throw source.error(tile.line, "tile \"" + tile.name + "\" draws nothing");
    const int top = int(drawn - canvas.pixels.begin()) / kTileWidth;
    if (top == 0)
        throw source.error(tile.line, "tile \"" + tile.name + "\" is taller than " +
                                          std::to_string(kMostTileRows) + " rows");
    return {kCanvasRows - top,
            std::vector<int16_t>(canvas.pixels.begin() + ptrdiff_t(top) * kTileWidth,
                                 canvas.pixels.end())};
}
