/*
 * Computes a dusk landscape of 640 by 480 palette indices, once, on the first request, and puts it
 * on the screen. The palette and the pixels are painted separately but share the same index
 * ranges, so a change to a range has to suit both. Showing copies the pixels, then cuts the
 * palette to 6-bit values and sets it. A shared flag records that the picture counts as shown:
 * redrawing depends on it, and marking or clearing changes it without touching the screen.
 */
#include "world/display/heldpicture.h"

#include <algorithm>
#include <cmath>

#include "core/graphics/screenport.h"
#include "world/display/display.h"
#include "world/display/vpal.h"

int16_t heldPictureShown = 0;

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

// The colours of the picture: a dusk sky from deep blue to orange at the
// horizon, a low sun, a few stars and three ranges of hills, each range in
// shades from its lit ridge down into its shadow.
constexpr int kSky = 1, kSkyShades = 96;
// The ranges must not overlap: sky 1 to 96, sun 97 to 112, stars 113 to 116, hills 128 to 175.
// Other entries stay zero, as the picture is static.
constexpr int kSun = 97, kSunShades = 16;
constexpr int kStar = 113;
constexpr int kHillShades = 16;
constexpr int kHills[3] = {128, 144, 160};  // far, middle, near

struct Rgb {
    double r, g, b;
};

Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

void setColour(HeldPicture& picture, int index, Rgb colour) {
    uint8_t* entry = picture.palette + index * 4;
    // Clamped first, because converting a double outside the range of the byte is undefined.
    entry[0] = static_cast<uint8_t>(std::clamp(colour.r, 0.0, 255.0));
    entry[1] = static_cast<uint8_t>(std::clamp(colour.g, 0.0, 255.0));
    entry[2] = static_cast<uint8_t>(std::clamp(colour.b, 0.0, 255.0));
}

void paintPalette(HeldPicture& picture) {
    const Rgb sky[] = {{10, 8, 40}, {60, 30, 90}, {200, 90, 80}, {250, 170, 90}};
    const double at[] = {0.0, 0.45, 0.8, 1.0};
    for (int i = 0; i < kSkyShades; ++i) {
        const double t = double(i) / (kSkyShades - 1);
        int k = 0;
        // Finds the stretch of the gradient t lies in; t is at most 1.0, so k stops at 2. Shade 48
        // has t = 0.505, hence k = 1, about 0.16 of the way from the second colour to the third.
        while (t > at[k + 1])
            ++k;
        setColour(picture, kSky + i, mix(sky[k], sky[k + 1], (t - at[k]) / (at[k + 1] - at[k])));
    }
    for (int i = 0; i < kSunShades; ++i)
        setColour(picture, kSun + i, mix({255, 190, 100}, {255, 250, 225}, i / 15.0));
    for (int i = 0; i < 4; ++i)
        setColour(picture, kStar + i, mix({120, 120, 150}, {255, 255, 255}, i / 3.0));
    const Rgb ridge[3][2] = {
        {{90, 55, 115}, {45, 28, 75}}, {{45, 65, 85}, {16, 26, 42}}, {{28, 48, 36}, {6, 12, 10}}};
    for (int h = 0; h < 3; ++h)
        for (int i = 0; i < kHillShades; ++i)
            setColour(picture, kHills[h] + i, mix(ridge[h][0], ridge[h][1], i / 15.0));
}

// The ridge line of a range of hills: its height on the screen at column x.
double ridgeAt(int range, int x) {
    static const double base[] = {300, 350, 405};
    static const double wave[3][4] = {
        {26, 0.011, 12, 0.031}, {30, 0.008, 11, 0.027}, {34, 0.006, 16, 0.019}};
    const double* w = wave[range];
    // Rows count downwards, so subtracting a wave raises the ridge. The far range stays between
    // rows 262 and 338.
    return base[range] - w[0] * std::sin(x * w[1] + range) - w[2] * std::sin(x * w[3] + 2 * range);
}

// A fixed scatter of stars over the dark top of the sky.
bool starAt(int x, int y) {
    // The hash depends on the position alone, so the stars fall in the same places each time;
    // about one position in 1500 gets one.
    uint32_t h = uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u;
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    h ^= h >> 15;
    return y < 150 && h % 1500 == 0;
}

uint8_t skyPixel(int x, int y) {
    if (starAt(x, y))
        return static_cast<uint8_t>(kStar + x % 4);
    const double dx = x - 450, dy = y - 290, r = 46;
    const double d = std::sqrt(dx * dx + dy * dy);
    // The centre gets the brightest shade, 15, and the rim 0; at d = 23 it is 7, index 104.
    if (d < r)
        return static_cast<uint8_t>(kSun + int((1 - d / r) * (kSunShades - 1)));
    // Ordered dithering keeps the bands of the gradient from showing.
    static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    // The threshold adds less than one shade. In row 170 the shade is 47.5, so column 0 adds 3/16
    // and stays at 47 while column 1 adds 11/16 and becomes 48.
    const double shade = std::min(1.0, y / 340.0) * (kSkyShades - 1) + bayer[y & 3][x & 3] / 16.0;
    return static_cast<uint8_t>(kSky + std::min(int(shade), kSkyShades - 1));
}

void paintPixels(HeldPicture& picture) {
    for (int x = 0; x < kWidth; ++x) {
        double ridges[3];
        for (int h = 0; h < 3; ++h)
            ridges[h] = ridgeAt(h, x);
        for (int y = 0; y < kHeight; ++y) {
            uint8_t pixel = skyPixel(x, y);
            // Far to near, so a nearer range paints over those behind it. Each shade lasts 5 rows:
            // 12 rows below the far ridge is shade 2, index 130, and from 75 rows down the last
            // shade holds.
            for (int h = 0; h < 3; ++h)
                if (y >= ridges[h])
                    pixel = static_cast<uint8_t>(
                        kHills[h] + std::min(int((y - ridges[h]) / 5), kHillShades - 1));
            picture.pixels[y * kWidth + x] = pixel;
        }
    }
}

}  // namespace

const HeldPicture& heldPicture() {
    static HeldPicture picture;
    // The initialiser of a static runs once, so later calls return the finished picture.
    static const bool painted = [] {
        picture.width = kWidth;
        picture.height = kHeight;
        paintPalette(picture);
        paintPixels(picture);
        return true;
    }();
    (void)painted;
    return picture;
}

void showHeldPicture() {
    heldPictureShown = 1;
    const HeldPicture& picture = heldPicture();
    drawOnScreen([&](gScreenDrawPort& port) {
        // The buffer takes a non-const pointer, but later shows reuse these pixels, so nothing may
        // write through it.
        gPixelBuffer pixels{{int16_t(picture.width), int16_t(picture.height)},
                            const_cast<uint8_t*>(picture.pixels)};
        port.bltPixels(pixels, 0, 0, 0, 0, pixels.size.x, pixels.size.y);
    });
    setConvertedPalette(picture.palette);
}

void redrawHeldPicture() {
    if (heldPictureShown)
        showHeldPicture();
}

void markHeldPicture() {
    heldPictureShown = 1;
}

void clearHeldPicture() {
    heldPictureShown = 0;
}

void convertPalette(const uint8_t* palette8, uint8_t* palette) {
    // Packs four-byte entries into three, writing 768 bytes; 255 becomes 63.
    for (int i = 0; i < 256; ++i)
        for (int c = 0; c < 3; ++c)
            palette[i * 3 + c] = static_cast<uint8_t>(palette8[i * 4 + c] >> 2);
}

void setConvertedPalette(const uint8_t* palette8) {
    static uint8_t palette[kPaletteBytes];
    convertPalette(palette8, palette);
    setPalette(palette);
}
