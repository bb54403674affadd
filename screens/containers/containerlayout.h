// The layouts of the container windows and views, one per node type: where
// the window opens, where its view, buttons and picture sit, and the view's
// cell grid.
#pragma once

#include <cstdint>

#include "core/geometry.h"
#include "core/resources/resfile.h"

struct ContainerAppearance {
    Rect16 defaultWindowPos;
    Rect16 viewRect;
    Rect16 closeRect;
    Rect16 scrollRect;
    Rect16 iconRect;  // centre point and size of the container's picture
    Rect16 massRect;  // only x and y: the top left of the encumbrance pies
    RES_ID closeImage[2];
    RES_ID scrollImage[2];
    Point16 iconOrigin;
    Point16 iconSpacing;
    // The physical and body layouts take these from the container's
    // prototype just before each window is made.
    int16_t rows, cols, totalRows;
};

// Indexed by the node type (ContainerNode::Type).
extern ContainerAppearance containerLayouts[5];

// A cell is 32 pixels square; the pitch adds the spacing.
constexpr int16_t kCellSize = 32;
