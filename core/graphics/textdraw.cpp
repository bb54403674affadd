// Text through drawing ports: a run of characters is rendered with its
// shadow, outline, underline or slant into a buffer of its own, which then
// reaches the port in one copy, so that clip, origin and draw mode apply to
// text as to any image.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/graphics/blitters.h"
#include "core/graphics/drawport.h"
#include "core/graphics/font.h"

namespace {

constexpr uint16_t kMarkerStyles = kTextHotUnderline | kTextHotBackground;

// How far the outline style grows the glyphs.
int outlinePad(uint16_t style) {
    if (style & kTextOutline)
        return 1;
    return (style & kTextThickOutline) ? 2 : 0;
}

// The rows the shadow lies below its glyph.
int shadowDrop(uint16_t style) {
    return (style & kTextThickOutline) && !(style & kTextOutline) ? 2 : 1;
}

// Slants the first `rows` rows of the buffer: the bottom row moves left by
// the slant, and each pair of rows going up one pixel further right, the
// first pair counted from the parity of the rows below the baseline.
void shear(gPixelBuffer& buffer, int rows, int slant, int parityStart) {
    int shift = slant > 0 ? -slant : 0;
    int parity = parityStart;
    const int width = buffer.size.x;
    for (int row = std::min<int>(rows, buffer.size.y) - 1; row >= 0; --row) {
        uint8_t* line = buffer.data + row * width;
        const int by = std::min(std::abs(shift), width);
        if (shift < 0) {
            std::memmove(line, line + by, size_t(width - by));
            std::memset(line + width - by, 0, size_t(by));
        } else if (shift > 0) {
            std::memmove(line + by, line, size_t(width - by));
            std::memset(line, 0, size_t(by));
        }
        parity ^= 1;
        if (parity)
            ++shift;
    }
}

}  // namespace

void gDrawPort::renderChars(const char* text, int16_t length, gPixelBuffer& buffer, int16_t x,
                            int16_t y) {
    if (!font)
        return;
    const Font& f = *font;
    const uint16_t style = textStyles;
    const bool markers = style & kMarkerStyles;
    const int32_t count = textLength(text, length);
    uint8_t c;
    bool marked;

    // Each pass walks the characters with their cells and the port's spacing.
    auto eachChar = [&](auto draw) {
        TextCursor cursor(text, count, markers);
        int32_t cx = x;
        while (cursor.next(c, marked)) {
            draw(cx);
            cx += f.cell(c) + textSpacing;
        }
    };

    if (style & kTextShadow) {
        const int drop = shadowDrop(style);
        eachChar([&](int32_t cx) {
            const int32_t gx = cx - 1 + f.leftOffset[c];
            if (style & kTextOutline)
                f.drawGlyphOutline(c, gx, y + drop, buffer, shPen);
            else if (style & kTextThickOutline)
                f.drawGlyphThickOutline(c, gx, y + drop, buffer, shPen);
            else
                f.drawGlyph(c, gx, y + drop, buffer, shPen);
        });
    }
    if (style & (kTextOutline | kTextThickOutline)) {
        eachChar([&](int32_t cx) {
            if (style & kTextOutline)
                f.drawGlyphOutline(c, cx + f.leftOffset[c], y, buffer, olPen);
            else
                f.drawGlyphThickOutline(c, cx + f.leftOffset[c], y, buffer, olPen);
        });
    }
    const int32_t underlineRow = y + std::min<int32_t>(f.baseline + 2, f.height);
    eachChar([&](int32_t cx) {
        const uint8_t colour = marked && (style & kTextHotBackground) ? bgPen : fgPen;
        f.drawGlyph(c, cx + f.leftOffset[c], y, buffer, colour);
        const bool underline = (style & kTextUnderline) || (marked && (style & kTextHotUnderline));
        if (!underline || underlineRow < 0 || underlineRow >= buffer.size.y)
            return;
        const int32_t from = std::max<int32_t>(cx, 0);
        const int32_t to = std::min<int32_t>(cx + f.cell(c) + textSpacing, buffer.size.x);
        FillPixelRow(buffer.data + underlineRow * buffer.size.x + from, to - from, colour);
    });
}

int16_t gDrawPort::drawChars(const char* text, int16_t length, int16_t x, int16_t y) {
    if (!font)
        return 0;
    const Font& f = *font;
    const uint16_t style = textStyles;
    const bool markers = style & kMarkerStyles;
    int32_t left = textLength(text, length);
    uint8_t c;
    bool marked;

    // Characters wholly left of the clip are passed over.
    int32_t px = x, skipped = 0;
    for (;;) {
        TextCursor peek(text, left, markers);
        int32_t used;
        if (!peek.next(c, marked, &used))
            break;
        const int32_t cell = f.cell(c) + textSpacing;
        if (px + cell >= clip.x)
            break;
        text += used;
        left -= used;
        px += cell;
        skipped += cell;
    }

    // The cells of the rest, and how far any glyph reaches beyond them to the
    // left or the right.
    int32_t cells = 0, leftmost = 0, rightmost = 0;
    {
        TextCursor cursor(text, left, markers);
        while (cursor.next(c, marked)) {
            leftmost = std::min<int32_t>(leftmost, cells + f.leftOffset[c]);
            rightmost = std::max<int32_t>(rightmost, cells + f.leftOffset[c] + f.glyphWidth[c]);
            cells += f.cell(c) + textSpacing;
        }
    }
    const int32_t advance = skipped + cells;
    if (px >= clip.x + clip.width)
        return int16_t(advance);

    // The buffer holds the glyphs with their outline all round; a shadow
    // takes a column to the left and the rows it drops, an underline a row.
    const int pad = outlinePad(style);
    const bool shadow = style & kTextShadow;
    const bool underline = style & (kTextUnderline | kTextHotUnderline);
    const int32_t glyphX = -leftmost + pad + (shadow ? 1 : 0);
    const int32_t glyphY = pad;
    int32_t width = glyphX + std::max(cells, rightmost) + pad + (!shadow && underline ? 1 : 0);
    const int32_t height = f.height + 2 * pad + (shadow ? shadowDrop(style) : underline ? 1 : 0);
    int32_t drawX = px - glyphX;
    const int slant = (f.height - f.baseline - 1) / 2;
    if (style & kTextItalic) {
        if (slant > 0)
            drawX += slant;
        width += height / 2;
    }
    if (width <= 0 || width > INT16_MAX || height > INT16_MAX)
        return int16_t(advance);

    const size_t bytes = size_t(width) * size_t(height);
    auto* pixels = static_cast<uint8_t*>(std::malloc(bytes));
    if (!pixels)
        return int16_t(advance);
    std::memset(pixels, drawMode == kDrawOpaque ? bgPen : 0, bytes);
    gPixelBuffer buffer = {{int16_t(width), int16_t(height)}, pixels};
    renderChars(text, int16_t(left), buffer, int16_t(glyphX), int16_t(glyphY));
    if (style & kTextItalic)
        shear(buffer, f.height, slant, (f.height - f.baseline - 1) % 2);
    bltPixels(buffer, 0, 0, int16_t(drawX), int16_t(y - glyphY), int16_t(width), int16_t(height));
    std::free(pixels);
    return int16_t(advance);
}

void gDrawPort::drawText(const char* text, int16_t length) {
    const int32_t count = textLength(text, length);
    if (count > 0)
        penPos.x = int16_t(penPos.x + drawChars(text, int16_t(count), penPos.x, penPos.y));
}

void gDrawPort::drawTextInBox(const char* text, int16_t length, const Rect16& box, int16_t flags,
                              Point16 margins) {
    if (!font)
        return;
    const int32_t textWidth = font->measureText(text, length, textStyles);
    int32_t textHeight = font->height;
    if ((textStyles & (kTextUnderline | kTextHotUnderline)) && font->baseline + 2 >= font->height)
        ++textHeight;
    int32_t x, y;
    if (flags & 0x01)
        x = box.x + margins.x;
    else if (flags & 0x02)
        x = box.x + box.width - textWidth - margins.x;
    else
        x = box.x + (box.width - textWidth) / 2;
    if (flags & 0x04)
        y = box.y + margins.y;
    else if (flags & 0x08)
        y = box.y + box.height - textHeight - margins.y;
    else
        y = box.y + (box.height - textHeight) / 2;

    const Rect16 saved = clip;
    clip = Rect16::intersect(clip, box);
    moveTo(int16_t(x), int16_t(y));
    drawText(text, length);
    clip = saved;
}
