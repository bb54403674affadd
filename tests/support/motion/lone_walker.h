// The ground truth of the walk tests: where the path search takes a walker
// whose brothers are taken away.
#pragma once

#include <cstdint>

#include "objects/store/objects.h"

struct LoneWalk {
    // The search reached the target's tile.
    bool reaches = false;
    // The best place it found: the last waypoint of its path, or where the
    // walker stands when it found nothing nearer.
    TilePoint best;
};

// The walker's path search with `budget` to `target` (its tile, at its
// ground's height), with everyone where they stand. The search marks as
// complete a path that found nothing better than the start, so it reaches
// the target only when its last waypoint, or with no waypoint the walker
// himself, stands on the target's tile.
LoneWalk searchFrom(GameObject* walker, const TilePoint& target, int16_t budget);

// The same search, the brothers beside him on his map moved out of the
// search's square first; they stay moved (the caller loads the game again).
LoneWalk loneWalk(GameObject* walker, const TilePoint& target, int16_t budget);
