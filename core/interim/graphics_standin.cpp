// Stand-in for the fonts until they land: a font without glyphs.
#include "core/graphics/font.h"

struct Font {
    int height;
};

Font systemFont{11};
