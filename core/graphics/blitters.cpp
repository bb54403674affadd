/*
 * Fills, copies and XORs runs of palette bytes; the multi-row versions repeat a row operation and
 * advance each pointer by its own step. Nothing is clipped here, so callers must pass runs that
 * lie wholly inside their buffers. The transparent copy works on eight bytes at a time with a byte
 * mask and finishes the remainder singly.
 */
#include "core/graphics/blitters.h"

#include <cstring>

namespace {

constexpr uint64_t kLowBits = 0x7F7F7F7F7F7F7F7FULL;
constexpr uint64_t kHighBits = 0x8080808080808080ULL;

// 0xFF in every byte of the word that is not 0, 0x00 in the others.
uint64_t nonZeroBytes(uint64_t word) {
    // Adding 0x7F to the low seven bits sets bit 7 unless they are all 0: 0x05 gives 0x84, 0x00
    // gives 0x7F. The sum is at most 0xFE, so nothing carries into the next byte; OR with the word
    // catches 0x80 itself.
    const uint64_t high = (((word & kLowBits) + kLowBits) | word) & kHighBits;
    // Each high bit becomes a 1 in its byte, and the product widens it to 0xFF.
    return (high >> 7) * 0xFF;
}

}  // namespace

void FillPixelRow(uint8_t* dest, int32_t width, uint8_t colour) {
    if (width > 0)
        std::memset(dest, colour, size_t(width));
}

void FillPixelRows(uint8_t* dest, int32_t step, int32_t width, int32_t rows, uint8_t colour) {
    for (; rows > 0; --rows, dest += step)
        FillPixelRow(dest, width, colour);
}

void CopyPixelRows(const uint8_t* src, int32_t srcStep, uint8_t* dest, int32_t destStep,
                   int32_t width, int32_t rows) {
    // A negative width would become a huge size_t in memcpy.
    if (width <= 0)
        return;
    for (; rows > 0; --rows, src += srcStep, dest += destStep)
        std::memcpy(dest, src, size_t(width));
}

// Eight bytes are decided at once: the destination keeps the bytes where the
// source is 0 and takes the others.
void CopyPixelRowTransparent(const uint8_t* src, uint8_t* dest, int32_t width) {
    int32_t i = 0;
    for (; i + 8 <= width; i += 8) {
        uint64_t s, d;
        std::memcpy(&s, src + i, 8);
        if (s == 0)
            continue;
        std::memcpy(&d, dest + i, 8);
        // The mask clears exactly the bytes the source will fill, so a plain OR merges the two.
        d = (d & ~nonZeroBytes(s)) | s;
        std::memcpy(dest + i, &d, 8);
    }
    for (; i < width; ++i) {
        if (src[i])
            dest[i] = src[i];
    }
}

void CopyPixelRowsTransparent(const uint8_t* src, int32_t srcStep, uint8_t* dest, int32_t destStep,
                              int32_t width, int32_t rows) {
    for (; rows > 0; --rows, src += srcStep, dest += destStep)
        CopyPixelRowTransparent(src, dest, width);
}

void XorPixelRow(const uint8_t* from, uint8_t* to, int32_t width, uint8_t colour) {
    for (int32_t i = 0; i < width; ++i)
        to[i] = uint8_t(from[i] ^ colour);
}

void ColourPixelRow(const uint8_t* src, uint8_t* dest, int32_t width, uint8_t colour) {
    for (int32_t i = 0; i < width; ++i) {
        if (src[i])
            dest[i] = colour;
    }
}

void XorColourPixelRow(const uint8_t* src, const uint8_t* from, uint8_t* to, int32_t width,
                       uint8_t colour) {
    for (int32_t i = 0; i < width; ++i) {
        if (src[i])
            to[i] = uint8_t(from[i] ^ colour);
    }
}
