// Stand-in for the drawing code until it lands: a port without pixels, a
// font without glyphs, and a screen that opens without a mode change.
#include "core/graphics/drawport.h"
#include "core/graphics/font.h"
#include "core/graphics/vesa.h"

struct Font {
    int height;
};

gDrawPort screenPort;
Font systemFont{11};

void OpenSvgaScreen(gDrawPort&) {}
void CloseSvgaScreen() {}
