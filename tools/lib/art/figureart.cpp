#include "tools/lib/art/figureart.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "tools/lib/art/spriteshading.h"
#include "world/sprites/appearance.h"

namespace {

struct Vec {
    double x = 0, y = 0, z = 0;
};
Vec operator+(Vec a, Vec b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
Vec operator*(double k, Vec a) {
    return {k * a.x, k * a.y, k * a.z};
}
double dot(Vec a, Vec b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// The view: x to the right of the picture, y away from the viewer along the
// ground, z up; the map view looks down at 30 degrees. A point's height in
// the picture is its distance along kUp over kCos, so that a unit of height
// is a pixel as in the map view.
const double kSin = 0.5, kCos = std::sqrt(3.0) / 2;
const Vec kRight = {1, 0, 0}, kUp = {0, kSin, kCos}, kToViewer = {0, -kCos, kSin};

// The figure's own axes when it faces `turn` (0 away from the viewer, a
// quarter turn to the left for each right angle). A falling figure tips
// backward about its right axis by `tilt` (a right angle lies on its back),
// and its origin slides forward and up as it goes, so that lying it rests
// on its back with its hips over the anchor.
struct Body {
    Vec right, forward, up;
    Vec origin;

    Body(double turn, double tilt) {
        const double angle = std::numbers::pi / 2 + turn;
        const Vec ahead = {std::cos(angle), std::sin(angle), 0}, upright = {0, 0, 1};
        right = {std::sin(angle), -std::cos(angle), 0};
        forward = std::cos(tilt) * ahead + std::sin(tilt) * upright;
        up = std::cos(tilt) * upright + -std::sin(tilt) * ahead;
        origin = std::sin(tilt) * (kHips * ahead + kBackDepth * upright);
    }
    Vec toView(Vec b) const { return directionToView(b) + origin; }
    Vec toBody(Vec v) const { return directionToBody(v + -1.0 * origin); }
    // Directions, where toView and toBody take points.
    Vec directionToView(Vec b) const { return b.x * right + b.y * forward + b.z * up; }
    Vec directionToBody(Vec v) const { return {dot(v, right), dot(v, forward), dot(v, up)}; }

    // The height of the figure's hips, and how far its back lies behind its
    // middle.
    static constexpr double kHips = 15, kBackDepth = 3.2;
};

struct Ellipsoid {
    Vec centre, radii;  // in the figure's axes
    int slot;
};

// The swing of the legs at a frame: 0 standing or falling, -1 to 1 walking.
double swingAt(int frame, int frames, FigureMotion motion) {
    return motion == FigureMotion::walk && frames > 1
               ? std::sin(2 * std::numbers::pi * frame / frames)
               : 0;
}

// The figure's axes at a frame: each facing is 45 degrees further round to
// the left. A figure that falls straight away from the viewer or toward it
// turns an eighth to the left as it goes, so that it comes to lie across
// the view rather than end on to it.
Body bodyAt(int facing, int frame, int frames, FigureMotion motion) {
    const double eighth = std::numbers::pi / 4;
    if (motion == FigureMotion::walk)
        return Body(eighth * facing, 0);
    const double fallen = double(frame + 1) / frames;
    const double turn = facing % 4 == 0 ? eighth * fallen : 0;
    return Body(eighth * facing + turn, std::numbers::pi / 2 * fallen);
}

// How far forward the leg of a side (-1 left, 1 right) steps: the left leg
// steps forward as the right arm swings forward.
double stepOf(double side, double swing) {
    return side < 0 ? swing : -swing;
}

// The middle of a side's hand, in the figure's axes.
Vec handAt(double side, double swing) {
    return {5.6 * side, 0.8 - 3.0 * stepOf(side, swing), 13.2};
}

std::vector<Ellipsoid> figureParts(double swing, const FigureSlots& s) {
    std::vector<Ellipsoid> parts;
    for (const double side : {-1.0, 1.0}) {
        const double step = stepOf(side, swing);
        const double lift = std::max(0.0, step) * 1.2;
        parts.push_back({{2.0 * side, 3.2 * step, 7.5 + lift}, {1.7, 1.9, 7.0}, s.legs});
        parts.push_back({{2.0 * side, 3.8 * step + 1.2, 1.2 + lift}, {1.6, 2.6, 1.2}, s.hair});
        parts.push_back({{5.4 * side, -2.4 * step, 19.5}, {1.5, 1.6, 5.5}, s.cloth});
        parts.push_back({handAt(side, swing), {1.4, 1.4, 1.4}, s.skin});
        parts.push_back({{1.3 * side, 3.3, 30.2}, {0.7, 0.7, 0.7}, s.hair});
    }
    parts.push_back({{0, 0, 20}, {4.4, 3.0, 7.2}, s.cloth});
    parts.push_back({{0, -4.2, 21}, {3.6, 2.0, 4.8}, s.pack});
    parts.push_back({{0, 0.3, 29.5}, {3.7, 3.7, 4.0}, s.skin});
    parts.push_back({{0, -0.9, 30.8}, {3.9, 3.6, 3.6}, s.hair});
    parts.push_back({{0, 3.8, 29.0}, {0.9, 1.0, 0.9}, s.skin});
    return parts;
}

struct Hit {
    double distance;
    Vec normal;  // in the view's axes
    int slot;
};

// Where a ray from the viewer first meets a part.
std::optional<Hit> trace(const Body& body, const std::vector<Ellipsoid>& parts, Vec from) {
    const Vec o = body.toBody(from), d = body.directionToBody(-1.0 * kToViewer);
    std::optional<Hit> nearest;
    for (const Ellipsoid& part : parts) {
        const Vec r = part.radii;
        const Vec so = {(o.x - part.centre.x) / r.x, (o.y - part.centre.y) / r.y,
                        (o.z - part.centre.z) / r.z};
        const Vec sd = {d.x / r.x, d.y / r.y, d.z / r.z};
        const double a = dot(sd, sd), b = 2 * dot(so, sd), c = dot(so, so) - 1;
        const double disc = b * b - 4 * a * c;
        if (disc < 0)
            continue;
        const double t = (-b - std::sqrt(disc)) / (2 * a);
        if (t < 0 || (nearest && t >= nearest->distance))
            continue;
        const Vec p = so + t * sd;
        nearest = Hit{t, body.directionToView({p.x / r.x, p.y / r.y, p.z / r.z}), part.slot};
    }
    return nearest;
}

constexpr int kBox = 64;    // the picture is cut from a square this size
constexpr int kBelow = 16;  // rows below the anchor

SpritePicture trimmed(const std::vector<uint8_t>& square) {
    int left = kBox, right = -1, top = kBox, bottom = -1;
    for (int y = 0; y < kBox; ++y)
        for (int x = 0; x < kBox; ++x)
            if (square[size_t(y * kBox + x)] != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    SpritePicture picture;
    picture.width = int16_t(right - left + 1);
    picture.height = int16_t(bottom - top + 1);
    picture.offsetX = int16_t(left - kBox / 2);
    picture.offsetY = int16_t(top - (kBox - kBelow));
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            picture.pixels.push_back(square[size_t(y * kBox + x)]);
    return picture;
}

}  // namespace

SpritePicture renderFigure(int facing, int frame, int frames, const FigureSlots& slots,
                           FigureMotion motion) {
    const Body body = bodyAt(facing, frame, frames, motion);
    const std::vector<Ellipsoid> parts = figureParts(swingAt(frame, frames, motion), slots);
    std::vector<uint8_t> square(size_t(kBox * kBox), 0);
    for (int y = 0; y < kBox; ++y)
        for (int x = 0; x < kBox; ++x) {
            // The pixel's centre from the anchor, up the picture.
            const double across = x + 0.5 - kBox / 2, up = (kBox - kBelow) - (y + 0.5);
            const Vec from = across * kRight + up * kCos * kUp + 100.0 * kToViewer;
            if (const std::optional<Hit> hit = trace(body, parts, from))
                square[size_t(y * kBox + x)] = spriteShade(
                    hit->slot, spriteLight(dot(hit->normal, kRight), -dot(hit->normal, kUp),
                                           dot(hit->normal, kToViewer)));
        }
    return trimmed(square);
}

std::vector<SpritePicture> figureBank(int frames, const FigureSlots& slots, FigureMotion motion) {
    std::vector<SpritePicture> bank;
    for (int facing = 0; facing < kDrawnFacings; ++facing)
        for (int frame = 0; frame < frames; ++frame)
            bank.push_back(renderFigure(facing, frame, frames, slots, motion));
    return bank;
}

PoseRecord figurePose(int facing, int frame, int frames, int bank, FigureMotion motion) {
    const bool mirrored = facing >= kDrawnFacings;
    const int drawn = mirrored ? 8 - facing : facing;
    PoseRecord pose;
    pose.frame = uint8_t(drawn * frames + frame);
    pose.bank = uint8_t(bank);
    if (mirrored)
        pose.flags |= kPoseMirrorBody | kPoseMirrorLeft | kPoseMirrorRight;
    const Body body = bodyAt(facing, frame, frames, motion);
    const double swing = swingAt(frame, frames, motion);
    double depth[2];
    int16_t* offsets[2][2] = {{&pose.leftX, &pose.leftY}, {&pose.rightX, &pose.rightY}};
    for (int hand = 0; hand < 2; ++hand) {
        const Vec at = body.toView(handAt(hand == 0 ? -1 : 1, swing));
        *offsets[hand][0] = int16_t(std::lround(dot(at, kRight)));
        *offsets[hand][1] = int16_t(std::lround(-dot(at, kUp) / kCos));
        // Nearer the viewer than the anchor, on the ground below the hand.
        depth[hand] = dot(Vec{at.x, at.y, 0}, kToViewer);
    }
    if (depth[0] > 0)
        pose.flags |= kPoseLeftInFront;
    if (depth[1] > 0)
        pose.flags |= kPoseRightInFront;
    if (depth[0] > 0 && depth[1] > 0 && depth[0] > depth[1])
        pose.flags |= kPoseRightBetween;  // the left hand nearest
    return pose;
}
