// Site selection's test of a place that the player would see.
#pragma once

#include <cstdint>

#include "objects/store/objects.h"

// A body standing at a place shows round the point's projection: half its
// width to either side, and up to its height above the point, so a place
// that projects a little below the map view's bottom edge still shows it.
constexpr int16_t kSeenSideMargin = 16;
constexpr int16_t kSeenFootMargin = 80;

// Whether a place of the current map projects into the map view widened by
// those margins: a site chosen out of sight lies outside it.
bool siteWouldBeSeen(const TilePoint& p);
