// The demo's walking figure: a person with a head, hair, a nose, a pack on
// the back and legs and arms that swing, modelled as lit ellipsoids and seen
// from the map view's angle in each of the eight facings, with the pose
// records that show it.
#pragma once

#include <vector>

#include "tools/lib/art/spritewriter.h"

// The colour-table slots of the figure's parts.
struct FigureSlots {
    int cloth = 0, skin = 1, hair = 2, legs = 3, pack = 4;
};

// Facings 0 to 4 are drawn; 5, 6 and 7 are 3, 2 and 1 mirrored.
constexpr int kDrawnFacings = 5;

// The figure in facing 0..7 at frame `frame` of a walk of `frames` frames
// (one frame: standing still), anchored at the point between its feet.
SpritePicture renderFigure(int facing, int frame, int frames, const FigureSlots& slots);

// A bank of the figure: frame f of drawn facing d is sprite d * frames + f.
std::vector<SpritePicture> figureBank(int frames, const FigureSlots& slots);

// The pose of facing 0..7 at frame `frame` of an animation of `frames`
// frames in `bank`: the bank's sprite (mirrored for facings 5 to 7), where
// the hands are from the anchor, and which hand is in front of the body.
PoseRecord figurePose(int facing, int frame, int frames, int bank);
