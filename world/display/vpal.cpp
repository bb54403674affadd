/*
 * Keeps the colours to be shown in currentPalette and sends them to the DAC through applyPalette,
 * so a change made while writes are held back is kept and goes out with the next permitted call.
 * startFade only records where a fade begins, its target and its clock time; the colours move as
 * fadeStep is called repeatedly, which blends the two recorded palettes and ends through
 * finishFade. loadPalettes must come before showDarkPalette and showNoonPalette, which dereference
 * its handles.
 */
#include "world/display/vpal.h"

#include <algorithm>
#include <cstring>

#include "core/errors/errors.h"
#include "core/graphics/vesa.h"
#include "core/resources/resources.h"
#include "core/time/gameclock.h"
#include "core/time/gamerate.h"
#include "world/display/display.h"

RMemHandle noonPalette = nullptr;
RMemHandle midnightPalette = nullptr;
RMemHandle darkPalette = nullptr;

uint8_t currentPalette[kPaletteBytes];
uint8_t fadeSource[kPaletteBytes];
uint8_t fadeTarget[kPaletteBytes];
int32_t fadeStart = 0;
int32_t fadeDuration = 0;
uint8_t dayNightPalette[kPaletteBytes];
int32_t lastLightLevel = 0;
int32_t fadeOutNest = 1;

namespace {

uint8_t savedPalette[kPaletteBytes];

const uint8_t* paletteOf(RMemHandle handle) {
    return static_cast<const uint8_t*>(*handle);
}

RMemHandle newPalette(const char* label) {
    return allocHandle(kPaletteBytes, label);
}

// Night darkens reds most and greens less, and lifts the blues toward the
// top of their range; the interface's colours stay as they are by noon.
void deriveMidnight(uint8_t* midnight, const uint8_t* noon) {
    std::memcpy(midnight, noon, kPaletteBytes);
    auto darken = [&](int entry) {
        const uint8_t* in = noon + entry * 3;
        uint8_t* out = midnight + entry * 3;
        out[0] = static_cast<uint8_t>(in[0] / 3);
        out[1] = static_cast<uint8_t>(in[1] / 2);
        // The two halves meet without a jump: 31 gives 46, 32 gives 47, and 63 stays 63, so a
        // 6-bit blue stays within 6 bits.
        out[2] = static_cast<uint8_t>(in[2] >= 32 ? (in[2] + 63) / 2 : in[2] * 3 / 2);
    };
    for (int entry = 0; entry < 256; ++entry) {
        if (!keptAtNight(entry))
            darken(entry);
    }
}

// Skips a handle not yet allocated and nulls the others once freed, so cleanupPalettes can follow
// a load that stopped halfway and can run twice.
void freePalette(RMemHandle& handle) {
    if (handle)
        RMemFreeHandle(handle);
    handle = nullptr;
}

}  // namespace

void loadPalettes() {
    try {
        darkPalette = newPalette("dark palette");
        std::memset(*darkPalette, 0, kPaletteBytes);
        noonPalette = readResourceHandle(tileRes, numberedId(MAKE_ID('P', 'A', 'L', 0), 0),
                                         "noon palette", kPaletteBytes);
        midnightPalette = newPalette("midnight palette");
    } catch (...) {
        cleanupPalettes();
        throw;
    }
    deriveMidnight(static_cast<uint8_t*>(*midnightPalette), paletteOf(noonPalette));
    std::memset(dayNightPalette, 0, kPaletteBytes);
    lastLightLevel = 0;
    fadeOutNest = 1;
}

void cleanupPalettes() {
    freePalette(midnightPalette);
    freePalette(noonPalette);
    freePalette(darkPalette);
}

void setPalette(const uint8_t* palette) {
    std::memmove(currentPalette, palette, kPaletteBytes);
    applyPalette();
}

void getPalette(uint8_t* palette) {
    std::memcpy(palette, currentPalette, kPaletteBytes);
}

void applyPalette() {
    if (paletteWritesAllowed())
        WriteDacColors(currentPalette, 0, 256);
}

void clearPalette() {
    std::memset(currentPalette, 0, kPaletteBytes);
    applyPalette();
}

void showDarkPalette() {
    setPalette(paletteOf(darkPalette));
}

void showNoonPalette() {
    setPalette(paletteOf(noonPalette));
    // Without this the next fadeStep would paint a running fade over the noon colours.
    fadeDuration = 0;
    applyPalette();
}

void setPaletteBytes(const uint8_t* source, int32_t count) {
    // A count below 0 copies nothing and one above 768 copies 768; bytes past the count keep their
    // values.
    std::memmove(currentPalette, source, size_t(std::clamp(count, 0, kPaletteBytes)));
    applyPalette();
}

void paletteModalHook() {}

void blendPalettes(uint8_t* out, const uint8_t* from, const uint8_t* to, int32_t amount,
                   int32_t total) {
    VERIFY_TEXT(total != 0, "totalTime != 0");
    // In 64 bits, so that an amount of any size stays defined; a shift
    // right of a negative value floors.
    const int64_t t = int64_t(amount) * 256 / total;
    for (int i = 0; i < kPaletteBytes; ++i)
        out[i] = static_cast<uint8_t>(from[i] + (((int64_t(to[i]) - from[i]) * t) >> 8));
}

void startFade(const uint8_t* target, int32_t duration) {
    fadeStart = static_cast<int32_t>(uint32_t(gameTime));
    fadeDuration = duration;
    // Starting from the current colours, even halfway through another fade, avoids a jump.
    std::memcpy(fadeSource, currentPalette, kPaletteBytes);
    std::memmove(fadeTarget, target, kPaletteBytes);
}

void finishFade() {
    fadeDuration = 0;
    setPalette(fadeTarget);
}

bool fadeStep() {
    if (fadeDuration == 0)
        return false;
    // Counted like a countdown, unsigned: a start ahead of the clock (only a
    // damaged saved game has one) ends the fade instead of holding it for
    // years.
    const uint32_t elapsed = uint32_t(gameTime) - uint32_t(fadeStart);
    // The sign is tested first, as a negative duration cast to unsigned would pass for a very long
    // fade.
    if (fadeDuration < 0 || elapsed >= uint32_t(fadeDuration)) {
        finishFade();
        return false;
    }
    statusLinePrintf(1, "Fade: %d/%d", int(elapsed), int(fadeDuration));
    uint8_t work[kPaletteBytes];
    blendPalettes(work, fadeSource, fadeTarget, int32_t(elapsed), fadeDuration);
    // Neighbouring ticks can round to the same bytes, and then the DAC write is skipped.
    if (std::memcmp(work, currentPalette, kPaletteBytes) != 0) {
        statusLinePrintf(2, "Fade:*%d/%d", int(elapsed), int(fadeDuration));
        setPalette(work);
    }
    return true;
}

void savePalette() {
    // There is one slot, so a second save overwrites the first.
    std::memcpy(savedPalette, currentPalette, kPaletteBytes);
}

void restorePalette() {
    setPalette(savedPalette);
}
