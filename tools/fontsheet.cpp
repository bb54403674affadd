// Draws a page of text in each of the five built-in fonts, with the text
// styles, into a 640x480 PNG: fontsheet [output.png] (fontsheet.png unless
// given).
#include <cstdio>

#include "core/graphics/drawport.h"
#include "core/graphics/font.h"
#include "core/platform/host.h"
#include "host/lastframe.h"

namespace {

// These are pixel values in the port's map, not colours. The palette at the end of main gives each
// one its colour, so an ink added here needs an entry there as well.
enum Ink : uint8_t { kPaper = 0, kBlack, kRed, kGrey, kBlue, kField, kDark, kYellow };

constexpr int16_t kMargin = 4;
constexpr uint16_t kLineWidth = host::kScreenWidth - 2 * kMargin;

constexpr const char* kLines[] = {
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789",
    "abcdefghijklmnopqrstuvwxyz !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~",
    "The quick brown fox jumps over the lazy dog; Jim's quay, 42 gold.",
};

struct Sample {
    const char* name;
    const Font& font;
};

// Draws a text from the margin at y, broken into lines that fit the page;
// answers the y below it.
int16_t writeLines(gDrawPort& port, const char* text, int16_t y) {
    // One blank row is added below the font's own height, so a tall letter does not touch the line
    // above.
    const int16_t height = int16_t(port.font->height + 1);
    for (;;) {
        int16_t count = 0;
        // fitLine sets count to the characters to draw now and returns how far to step to the next
        // piece, or a negative value when this piece is the last. That last piece is still drawn
        // before the loop ends.
        const int16_t used = port.font->fitLine(text, count, kLineWidth, port.textStyles);
        port.moveTo(kMargin, y);
        port.drawText(text, count);
        y = int16_t(y + height);
        if (used < 0)
            return y;
        text += used;
    }
}

}  // namespace

// The page is built from top to bottom, with y carried from one block to the next. Pixels stay
// palette indices until the end, when the map and the palette go to the PNG writer together. The
// exit status is 1 if the map cannot be allocated or the file cannot be written.
int main(int argc, char** argv) {
    const char* path = argc > 1 ? argv[1] : "fontsheet.png";
    gDrawPort port;
    if (port.allocMap(host::kScreenWidth, host::kScreenHeight) != 0) {
        std::fprintf(stderr, "fontsheet: out of memory\n");
        return 1;
    }
    port.setColor(kPaper);
    port.clear();
    port.setMode(kDrawTransparent);
    port.setBgColor(kRed);

    const Sample samples[] = {
        {"largeFont", largeFont},   {"dialogFont", dialogFont},     {"systemFont", systemFont},
        {"speechFont", speechFont}, {"documentFont", documentFont},
    };
    int16_t y = kMargin;
    for (const Sample& sample : samples) {
        // writeLines takes the font and the text styles from the port, so both are set before it
        // is called.
        port.setFont(&sample.font);
        port.setStyle(0);
        port.setColor(kBlue);
        y = writeLines(port, sample.name, y);
        port.setColor(kBlack);
        for (const char* line : kLines)
            y = writeLines(port, line, y);
        y = int16_t(y + 4);
    }

    // The styles. Outlined text is drawn over the map, light on a dark
    // outline: the pointer's text line in the system font with an outline,
    // speech in the speech font with the thick one.
    struct Style {
        const char* text;
        const Font& font;
        uint16_t style;
    };
    const Style styles[] = {
        {"Outline", systemFont, kTextOutline},
        {"Outline and shadow", systemFont, kTextOutline | kTextShadow},
        {"Thick outline", speechFont, kTextThickOutline},
        {"Shadow", systemFont, kTextShadow},
        {"Underline", systemFont, kTextUnderline},
        {"_File (hot key)", systemFont, kTextHotUnderline},
        {"_Quit (hot key)", systemFont, kTextHotBackground},
        {"Italic text", systemFont, kTextItalic},
    };
    // Shadow is left out, so a sample with only a shadow belongs to the plain group below the
    // band.
    constexpr uint16_t kOutlined = kTextOutline | kTextThickOutline;
    y = int16_t(y + 2);
    const int16_t bandHeight = int16_t(speechFont.height + 10);
    port.setColor(kField);
    port.fillRect({0, y, host::kScreenWidth, bandHeight});
    int16_t x = kMargin;
    // The band is filled once, for one row. The outlined samples must therefore lead the list and
    // fit on that row together.
    bool outlined = true;
    for (const Style& style : styles) {
        const bool nowOutlined = (style.style & kOutlined) != 0;
        const int16_t width = style.font.measureText(style.text, -1, style.style);
        // A new row starts when the group changes or when the sample would cross the right margin.
        // At this point outlined still describes the row just finished, so it picks the step down,
        // and only then is it updated.
        if (outlined != nowOutlined || x + width > host::kScreenWidth - kMargin) {
            x = kMargin;
            y = int16_t(y + (outlined ? bandHeight + 4 : systemFont.height + 6));
            outlined = nowOutlined;
        }
        port.setFont(&style.font);
        port.setStyle(style.style);
        port.setColor(nowOutlined ? kYellow : kBlack);
        port.setOutlineColor(nowOutlined ? kDark : kRed);
        port.setShadowColor(nowOutlined ? kBlack : kGrey);
        // Outlined text is centred in the band, while plain text starts at y. The band is the
        // speech font's height plus 10, so a speech sample has 5 rows above and below it.
        port.moveTo(x, int16_t(y + (nowOutlined ? (bandHeight - style.font.height) / 2 : 0)));
        port.drawText(style.text);
        x = int16_t(x + width + 12);
    }

    host::Colour palette[256] = {};
    palette[kPaper] = {240, 234, 214};
    palette[kBlack] = {20, 20, 20};
    palette[kRed] = {190, 40, 30};
    palette[kGrey] = {150, 150, 150};
    palette[kBlue] = {30, 60, 170};
    palette[kField] = {96, 128, 72};
    palette[kDark] = {28, 24, 20};
    palette[kYellow] = {250, 230, 140};
    host::LastFrame frame;
    frame.keep(port.map->data, palette);
    if (!frame.writePng(path)) {
        std::fprintf(stderr, "fontsheet: cannot write %s\n", path);
        return 1;
    }
    std::printf("%s\n", path);
    return 0;
}
