// Stand-in for the fonts and the display mode until they land: a font
// without glyphs, and a screen that opens without a mode change.
#include "core/graphics/drawport.h"
#include "core/graphics/font.h"
#include "core/graphics/vesa.h"

struct Font {
    int height;
};

Font systemFont{11};

void OpenSvgaScreen(gDrawPort&) {}
void CloseSvgaScreen() {}
