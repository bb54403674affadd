// The state of the one search that runs at a time, shared by the search and
// the goal functions of the requests.
#pragma once

#include <cstdint>

#include "motion/paths/pathgrid.h"

struct PathSearch {
    TileCoords originTile;  // map tile of grid position (0, 0)
    TilePoint originPoint;  // the same in units
    TilePoint centerPt;     // the cell being expanded, in units
    uint8_t centerPlatform;
    TilePoint bestLoc;  // grid position and height of the best cell so far
    uint8_t bestPlatform;
    uint32_t searchStartTime;
    TilePoint targetLoc, startLoc;
    uint8_t targetPlatform;
    int16_t bestDist, centerDist;
    PriorityQueue<192> queue;
};
extern PathSearch pathSearch;

// Whether the path finder's arrays are there; frees the cells of the last
// search.
bool pathFinderReady();
// Gives every waiting request back to the pool.
void dropPathRequests();
void resetPathCells();
