// The small images built into the program: pointer shapes, button faces and
// markers. Index 0 is transparent where they are drawn as the pointer; the
// two boxes are opaque squares.
#pragma once

#include "core/graphics/drawport.h"

extern gPixelBuffer boxImage;         // 12 x 12, requester buttons
extern gPixelBuffer crossedBoxImage;  // 12 x 12, requester buttons
extern gPixelBuffer useTargetImage;   // 15 x 15, using an object on a target
extern gPixelBuffer forbiddenImage;   // 15 x 15, what cannot be done here
extern gPixelBuffer arrowImage;       // 11 x 17, the normal pointer, tip at (0, 0)
extern gPixelBuffer handImage;        // 16 x 13, over what can be taken
extern gPixelBuffer attackImage;      // 23 x 23, over what can be attacked
extern gPixelBuffer markerImage;      // 9 x 9, markers of the map view
extern gPixelBuffer arrowUpImage;     // 16 x 16 each, the document reader
extern gPixelBuffer arrowDownImage;
extern gPixelBuffer arrowLeftImage;
extern gPixelBuffer arrowRightImage;
extern gPixelBuffer aimImage;  // 15 x 15, the tile view's own pointer
