// Stand-in for the ghosted images and the outlined text of the game screens
// until they land: a ghosted image is an unpacked image drawn with every
// other pixel cleared (packed ones are left out, as drawCompressedImage's
// stand-in leaves them), and outlined text takes its outline at the four
// side neighbours.
#include <cstdarg>
#include <cstdio>
#include <vector>

#include "core/files/lebytes.h"
#include "core/graphics/drawport.h"
#include "core/services/screens.h"

void drawCompressedImageGhosted(gDrawPort& port, Point16 position, const void* image) {
    constexpr size_t kHeader = 6;
    const auto* bytes = static_cast<const uint8_t*>(image);
    const int width = int16_t(getLE16(bytes)), height = int16_t(getLE16(bytes + 2));
    if (getLE16(bytes + 4) != 0 || width <= 0 || height <= 0)
        return;
    std::vector<uint8_t> copy(bytes, bytes + kHeader + size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y)
        for (int x = y % 2; x < width; x += 2)
            copy[kHeader + size_t(y) * width + x] = 0;
    drawCompressedImage(port, position, copy.data());
}

void drawOutlinedText(gDrawPort& port, const Rect16& box, const Font* font, int16_t flags,
                      const uint8_t colours[6], bool selected, const char* format, ...) {
    char text[128];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    PenState pens;
    port.getPenState(pens);
    port.setFont(font);
    port.setMode(kDrawTransparent);
    const uint8_t* set = colours + (selected ? 3 : 0);
    const Point16 around[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        port.setColor(set[i / 2]);
        const Rect16 moved = {int16_t(box.x + around[i].x), int16_t(box.y + around[i].y), box.width,
                              box.height};
        port.drawTextInBox(text, -1, moved, flags, {0, 0});
    }
    port.setColor(set[2]);
    port.drawTextInBox(text, -1, box, flags, {0, 0});
    port.setPenState(pens);
}
