// The textures of the tile renderer: how light or dark each point of a
// surface is, before light and shade, and (for flowers in grass) another
// ramp to draw it in.
#pragma once

#include "tools/lib/art/artnoise.h"
#include "tools/lib/art/artsource.h"

struct SurfacePoint {
    Vec3 point, normal;
    int frame;  // of a moving texture
};

struct TextureTone {
    float tone;  // about 1 for a texture's middle tone
    int ramp;    // index in ArtSource::ramps
};

// `broad` is the material's own noise, the same in every tile, so that
// large patches run on from tile to tile; `fine` is the tile's.
TextureTone textureTone(const ArtMaterial& material, const SurfacePoint& at, const ArtNoise& broad,
                        const ArtNoise& fine);
