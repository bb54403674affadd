// Stand-in for the interface image drawing of the game screens until they
// land: unpacked images are drawn, packed ones are left out, and outlined
// text is drawn with its outline at the four side neighbours.
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/graphics/drawport.h"
#include "core/lebytes.h"
#include "core/services/screens.h"

namespace {

struct ImageHeader {
    int16_t width, height;
    bool packed;
};

ImageHeader headerOf(const void* image) {
    const auto* bytes = static_cast<const uint8_t*>(image);
    return {int16_t(getLE16(bytes)), int16_t(getLE16(bytes + 2)), getLE16(bytes + 4) != 0};
}

void drawImage(gDrawPort& port, Point16 position, const void* image, bool ghosted) {
    if (!image)
        return;
    const ImageHeader header = headerOf(image);
    if (header.packed || header.width <= 0 || header.height <= 0)
        return;
    const auto* pixels = static_cast<const uint8_t*>(image) + 6;
    std::vector<uint8_t> copy(pixels, pixels + size_t(header.width) * size_t(header.height));
    if (ghosted)
        for (int y = 0; y < header.height; ++y)
            for (int x = y % 2; x < header.width; x += 2)
                copy[size_t(y) * header.width + x] = 0;
    gPixelBuffer buffer = {{header.width, header.height}, copy.data()};
    const int8_t mode = port.drawMode;
    port.setMode(kDrawTransparent);
    port.bltPixels(buffer, 0, 0, position.x, position.y, header.width, header.height);
    port.setMode(mode);
}

}  // namespace

void drawCompressedImage(gDrawPort& port, Point16 position, const void* image) {
    drawImage(port, position, image, false);
}

void drawCompressedImageGhosted(gDrawPort& port, Point16 position, const void* image) {
    drawImage(port, position, image, true);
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
