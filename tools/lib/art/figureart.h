// The demo's walking figure: a person with a head, hair, a nose, a pack on
// the back and legs and arms that swing, modelled as lit ellipsoids and seen
// from the map view's angle in each of the eight facings, with the pose
// records that show it. The same figure falls onto its back when it dies.
#pragma once

#include <vector>

#include "tools/lib/art/spritewriter.h"

// The colour-table slots of the figure's parts.
struct FigureSlots {
    int cloth = 0, skin = 1, hair = 2, legs = 3, pack = 4;
};

// Facings 0 to 4 are drawn; 5, 6 and 7 are 3, 2 and 1 mirrored.
constexpr int kDrawnFacings = 5;

// What the figure does over its frames: walks (one frame: stands still), or
// falls onto its back, frame f of n tipped (f + 1) / n of a right angle, so
// that the last frame (and a fall of one frame) lies on the ground.
enum class FigureMotion { walk, fall };

// The figure in facing 0..7 at frame `frame` of `frames`. Standing, it is
// anchored at the point between its feet; lying, at its hips.
SpritePicture renderFigure(int facing, int frame, int frames, const FigureSlots& slots,
                           FigureMotion motion = FigureMotion::walk);

// A bank of the figure: frame f of drawn facing d is sprite d * frames + f.
std::vector<SpritePicture> figureBank(int frames, const FigureSlots& slots,
                                      FigureMotion motion = FigureMotion::walk);

// The pose of facing 0..7 at frame `frame` of an animation of `frames`
// frames in `bank`: the bank's sprite (mirrored for facings 5 to 7), where
// the hands are from the anchor, and which hand is in front of the body.
PoseRecord figurePose(int facing, int frame, int frames, int bank,
                      FigureMotion motion = FigureMotion::walk);
