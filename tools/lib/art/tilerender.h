// Draws the tiles of an art source: each tile's solid is lit from the left
// and above, shaded where it is enclosed, textured, and quantised into its
// materials' ramps of the palette. The same source gives the same pictures.
#pragma once

#include "tools/lib/art/artsource.h"
#include "tools/lib/art/tilepicture.h"

// The picture of one tile, as tall as what it shows (the ground's diamond
// is 32 rows, one unit of height one row more). Throws ArtError, with the
// tile's line, for a picture taller than 255 rows or one that draws nothing.
TilePicture renderTile(const ArtSource& source, const ArtTile& tile);
