// Draws a page of text in each of the five built-in fonts, with the text
// styles, into a 640x480 PNG: fontsheet [output.png] (fontsheet.png unless
// given).
#include <cstdio>

#include "core/graphics/drawport.h"
#include "core/graphics/font.h"
#include "core/platform/host.h"
#include "host/lastframe.h"

namespace {

enum Ink : uint8_t { kPaper = 0, kBlack, kRed, kGrey, kBlue, kWhite };

constexpr const char* kLines[] = {
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789",
    "abcdefghijklmnopqrstuvwxyz !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~",
    "The quick brown fox jumps over the lazy dog; Jim's quay, 42 gold.",
};

struct Sample {
    const char* name;
    const Font& font;
};

void write(gDrawPort& port, const char* text) {
    port.drawText(text);
}

}  // namespace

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
    port.setOutlineColor(kRed);
    port.setShadowColor(kGrey);

    const Sample samples[] = {
        {"largeFont", largeFont},   {"dialogFont", dialogFont},     {"systemFont", systemFont},
        {"speechFont", speechFont}, {"documentFont", documentFont},
    };
    int16_t y = 4;
    for (const Sample& sample : samples) {
        port.setFont(&sample.font);
        port.setStyle(0);
        port.setColor(kBlue);
        port.moveTo(4, y);
        write(port, sample.name);
        y = int16_t(y + sample.font.height + 1);
        port.setColor(kBlack);
        for (const char* line : kLines) {
            port.moveTo(4, y);
            write(port, line);
            y = int16_t(y + sample.font.height + 1);
        }
        y = int16_t(y + 4);
    }

    // The styles, in the system font.
    struct Style {
        const char* text;
        uint16_t style;
    };
    const Style styles[] = {
        {"Outline", kTextOutline},
        {"Thick outline", kTextThickOutline},
        {"Shadow", kTextShadow},
        {"Outline and shadow", kTextOutline | kTextShadow},
        {"Underline", kTextUnderline},
        {"_File (hot key)", kTextHotUnderline},
        {"_Quit (hot key)", kTextHotBackground},
        {"Italic text", kTextItalic},
    };
    port.setFont(&systemFont);
    int16_t x = 4;
    y = int16_t(y + 2);
    for (const Style& style : styles) {
        port.setStyle(style.style);
        port.setColor(style.style & (kTextOutline | kTextThickOutline) ? kWhite : kBlack);
        const int16_t width = systemFont.measureText(style.text, -1, style.style);
        if (x + width > host::kScreenWidth - 4) {
            x = 4;
            y = int16_t(y + systemFont.height + 6);
        }
        port.moveTo(x, y);
        write(port, style.text);
        x = int16_t(x + width + 12);
    }

    host::Colour palette[256] = {};
    palette[kPaper] = {240, 234, 214};
    palette[kBlack] = {20, 20, 20};
    palette[kRed] = {190, 40, 30};
    palette[kGrey] = {150, 150, 150};
    palette[kBlue] = {30, 60, 170};
    palette[kWhite] = {255, 255, 255};
    host::LastFrame frame;
    frame.keep(port.map->data, palette);
    if (!frame.writePng(path)) {
        std::fprintf(stderr, "fontsheet: cannot write %s\n", path);
        return 1;
    }
    std::printf("%s\n", path);
    return 0;
}
