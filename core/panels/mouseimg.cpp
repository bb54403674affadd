// The pointer image, composed from the base image, the text line and the
// gauge, stacked top to bottom with one empty row between them and lined up
// on their own alignment columns.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "core/errors/errors.h"
#include "core/graphics/drawport.h"
#include "core/graphics/font.h"
#include "core/memory/rmem.h"
#include "core/panels/builtinimages.h"
#include "core/panels/gpointer.h"
#include "core/panels/mouseptr.h"
#include "core/panels/windows/winmgr.h"

namespace {

constexpr int16_t kGaugeWidth = 48;
constexpr int16_t kGaugeHeight = 5;
constexpr int kMouseTextSize = 80;
// The text line is kept this far inside the 640-pixel screen.
constexpr int32_t kTextMargin = 5;
constexpr int32_t kTextRightLimit = 635;

// Pattern indices of the gauge's pixels, rows top to bottom.
constexpr uint8_t gaugePattern(int x, int y) {
    const bool end = x == 0 || x == kGaugeWidth - 1;
    switch (y) {
        case 0:
        case 4:
            return end ? 0 : 1;
        case 1:
            return end ? 1 : x == 1 ? 4 : 2;
        case 2:
            return end ? 1 : x == 1 ? 4 : x == 45 ? 6 : x == 46 ? 2 : 3;
        default:
            return end ? 1 : x == 1 ? 5 : 4;
    }
}

// Palette indices of the pattern indices: the empty part, then the filled
// part when low, middle and high.
constexpr uint8_t kGaugeColours[4][7] = {
    {0, 24, 20, 18, 22, 23, 14},
    {0, 24, 131, 129, 134, 114, 57},
    {0, 24, 92, 90, 94, 96, 73},
    {0, 24, 226, 209, 229, 231, 201},
};

// Copies at most size - 1 characters of a text, terminated.
void copyText(char* to, size_t size, const char* from) {
    const size_t length = strnlen(from, size - 1);
    std::memcpy(to, from, length);
    to[length] = '\0';
}

struct MouseImageState {
    const gPixelBuffer* baseImage = &arrowImage;
    Point16 baseOffset = {0, 0};
    char mouseText[kMouseTextSize] = {};
    gPixelBuffer textImage = {{0, 0}, nullptr};
    int32_t textOffset = 0;
    int16_t gaugeOn = 0;
    int32_t gaugeNumerator = 0;
    int32_t gaugeDenominator = 0;
    uint8_t gaugeMap[kGaugeWidth * kGaugeHeight] = {};
    gPixelBuffer gaugeImage = {{kGaugeWidth, kGaugeHeight}, nullptr};
    gPixelBuffer combinedImage = {{0, 0}, nullptr};
};

MouseImageState state;

struct ImagePart {
    const gPixelBuffer* image;
    int32_t alignment;  // the column lined up with the others'
};

// Stacks the parts into `newImage`, a block of the memory manager; answers
// the column on which the parts are lined up.
int32_t composeImages(const ImagePart* parts, int count, gPixelBuffer& newImage) {
    VERIFY_TEXT(count != 0, "images != 0");
    VERIFY_TEXT(newImage.data == nullptr, "newImage->data == NULL");
    int32_t middle = 0;
    for (int i = 0; i < count; ++i)
        middle = std::max(middle, parts[i].alignment);
    int32_t width = 0;
    int32_t height = count - 1;
    for (int i = 0; i < count; ++i) {
        width = std::max(width, parts[i].image->size.x - parts[i].alignment + middle);
        height += parts[i].image->size.y;
    }
    auto* data = static_cast<uint8_t*>(
        RMemAllocPtrClear(size_t(width) * size_t(height), nullptr, "mouse image"));
    if (data == nullptr)
        throw EngineError::allocationFailed(width * height);
    newImage = {{int16_t(width), int16_t(height)}, data};

    gDrawPort port;
    port.setMap(&newImage);
    port.setMode(kDrawTransparent);
    int32_t y = 0;
    for (int i = 0; i < count; ++i) {
        const gPixelBuffer& part = *parts[i].image;
        port.bltPixels(part, 0, 0, int16_t(middle - parts[i].alignment), int16_t(y), part.size.x,
                       part.size.y);
        y += part.size.y + 1;
    }
    return middle;
}

void rebuildImage() {
    ImagePart parts[3];
    int count = 0;
    parts[count++] = {state.baseImage, state.baseImage->size.x / 2};
    if (state.mouseText[0] != '\0')
        parts[count++] = {&state.textImage, state.textOffset};
    if (state.gaugeOn)
        parts[count++] = {&state.gaugeImage, kGaugeWidth / 2};

    RMemFreePtr(state.combinedImage.data);
    state.combinedImage = {{0, 0}, nullptr};
    const int32_t middle = composeImages(parts, count, state.combinedImage);

    pointer.hide();
    pointer.setImage(state.combinedImage,
                     int16_t(state.baseOffset.x - (middle - state.baseImage->size.x / 2)),
                     state.baseOffset.y);
    pointer.show();
}

void freeTextImage() {
    RMemFreePtr(state.textImage.data);
    state.textImage = {{0, 0}, nullptr};
}

// Renders the text line, outlined, and lines it up under the base image's
// middle while keeping it inside the screen.
void makeTextImage(const char* line) {
    copyText(state.mouseText, sizeof state.mouseText, line);
    freeTextImage();
    const Font& font = systemFont;
    const int32_t width = font.measureText(state.mouseText, -1, 0) + 2;
    const int32_t height = font.height + 2;
    auto* data = static_cast<uint8_t*>(
        RMemAllocPtrClear(size_t(width) * size_t(height), nullptr, "mouse text image"));
    if (data == nullptr)
        throw EngineError::allocationFailed(width * height);
    state.textImage = {{int16_t(width), int16_t(height)}, data};

    gDrawPort port;
    port.setMap(&state.textImage);
    port.setFont(&font);
    port.setColor(11);
    port.setOutlineColor(24);
    port.setStyle(kTextOutline);
    port.setMode(kDrawOpaque);
    port.moveTo(1, 1);
    port.drawText(state.mouseText);

    // The base image's middle from the pointer's own position: the image
    // drawn now may be wider than the base, holding the text it replaces.
    state.textOffset = width / 2;
    const int32_t hotSpot = pointer.drawPos.x - pointer.hotOffset.x;
    const int32_t centre = hotSpot + state.baseOffset.x + state.baseImage->size.x / 2;
    if (centre - state.textOffset < kTextMargin)
        state.textOffset = centre - kTextMargin;
    else if (centre - state.textOffset + width >= kTextRightLimit)
        state.textOffset = width - (kTextRightLimit - centre);
}

void drawGauge(int32_t numerator, int32_t denominator) {
    // Wide arithmetic: the values come from the game and may be large.
    const int32_t fill =
        int32_t((int64_t(numerator) * 46 + denominator - 1) / int64_t(denominator));
    const uint8_t* filled = kGaugeColours[fill <= 15 ? 1 : fill <= 30 ? 2 : 3];
    for (int y = 0; y < kGaugeHeight; ++y) {
        for (int x = 0; x < kGaugeWidth; ++x) {
            const uint8_t* table = x <= fill ? filled : kGaugeColours[0];
            state.gaugeMap[y * kGaugeWidth + x] = table[gaugePattern(x, y)];
        }
    }
}

}  // namespace

void setMouseImage(const gPixelBuffer& image, int16_t offsetX, int16_t offsetY) {
    // The first image is always composed, though the state starts with the
    // arrow that start-up sets.
    if (state.baseImage == &image && state.baseOffset.x == offsetX &&
        state.baseOffset.y == offsetY && state.combinedImage.data != nullptr)
        return;
    state.baseImage = &image;
    state.baseOffset = {offsetX, offsetY};
    rebuildImage();
}

void setMouseText(const char* text) {
    if (text == nullptr) {
        if (state.mouseText[0] == '\0')
            return;
        state.mouseText[0] = '\0';
        freeTextImage();
        rebuildImage();
        return;
    }
    char line[kMouseTextSize];
    copyText(line, sizeof line, text);
    if (std::strcmp(line, state.mouseText) == 0)
        return;
    makeTextImage(line);
    rebuildImage();
}

void setMouseTextF(const char* format, ...) {
    windowManager.pointerTextSet = 1;
    if (format == nullptr) {
        setMouseText(nullptr);
        return;
    }
    char buffer[224];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    setMouseText(buffer);
}

void setMouseGauge(int32_t numerator, int32_t denominator) {
    VERIFY(denominator != 0);
    VERIFY(numerator <= denominator);
    if (state.gaugeOn && state.gaugeNumerator == numerator && state.gaugeDenominator == denominator)
        return;
    state.gaugeNumerator = numerator;
    state.gaugeDenominator = denominator;
    state.gaugeImage.data = state.gaugeMap;
    drawGauge(numerator, denominator);
    state.gaugeOn = 1;
    rebuildImage();
}

void clearMouseGauge() {
    state.gaugeOn = 0;
    rebuildImage();
}

void cleanupMouseImage() {
    RMemFreePtr(state.combinedImage.data);
    freeTextImage();
    state = MouseImageState();
}

bool mouseImageSet() {
    return state.combinedImage.data != nullptr;
}
