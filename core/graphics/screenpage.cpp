/*
 * Carries pixel, rectangle and buffer requests into banked display memory. The drawing calls end
 * in forEachRun, which cuts the rectangle to the page, splits its rows at bank boundaries, selects
 * the banks and hands each stretch to a row routine working through write_ and read_. attach has
 * to come first, as it supplies the page size and the window layout. The remembered bank numbers
 * must match the card, or a needed switch is left out.
 */
#include "core/graphics/screenpage.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "core/graphics/blitters.h"
#include "core/platform/dpmi.h"
#include "core/platform/videocard.h"

SvgaScreenPage svgaPage;

void SvgaScreenPage::attach(const SvgaWindows& layout, int16_t pageWidth, int16_t pageHeight) {
    layout_ = layout;
    width = pageWidth;
    height = pageHeight;
    // Matches no bank of the page, so the first access selects its bank whatever the card was
    // showing before.
    writeBank_ = readBank_ = -1;
    findWindows();
}

// VESA function 4F05h, select window position, through the BIOS.
void SvgaScreenPage::selectBank(uint16_t window, int16_t bank) {
    RealModeRegisters regs = {};
    regs.eax = 0x4F05;
    regs.ebx = window;
    // The position counts in granularity units: with units of 16 KB the shift is 2, and bank 3
    // becomes position 12.
    regs.edx = uint32_t(bank) << layout_.granularityShift;
    RealModeInterrupt(0x10, regs, regs, SegmentRegisters{});
}

void SvgaScreenPage::setPutBank(int16_t bank) {
    if (bank == writeBank_)
        return;
    selectBank(layout_.writeWindowNumber, bank);
    writeBank_ = bank;
    // One window serving both ways moves for both. If bank 2 stayed noted for reading after a
    // write had switched to 3, a later read of bank 2 would skip the switch and take its pixels
    // from 3.
    if (layout_.readWindowNumber == layout_.writeWindowNumber)
        readBank_ = bank;
    findWindows();
}

void SvgaScreenPage::setGetBank(int16_t bank) {
    if (bank == readBank_)
        return;
    selectBank(layout_.readWindowNumber, bank);
    readBank_ = bank;
    if (layout_.readWindowNumber == layout_.writeWindowNumber)
        writeBank_ = bank;
    findWindows();
}

void SvgaScreenPage::findWindows() {
    write_ = VideoWindowForWrite(layout_.writeWindow);
    read_ = VideoWindowForRead(layout_.readWindow);
}

// Row by row, calls run(offset in window, x, y, count) for each stretch of
// the rectangle (cut to the page) that lies in one bank, with that bank
// selected in the windows the access needs. A row that crosses a bank
// boundary is split there.
template <typename Run>
void SvgaScreenPage::forEachRun(const Rect16& rect, Access access, Run run) {
    const Rect16 r = Rect16::intersect(rect, {0, 0, width, height});
    if (r.isEmpty())
        return;
    for (int32_t y = r.y; y < r.y + r.height; ++y) {
        uint32_t offset = uint32_t(y) * uint32_t(width) + uint32_t(r.x);
        int32_t x = r.x;
        int32_t remaining = r.width;
        while (remaining > 0) {
            const auto bank = int16_t(offset / kBankSize);
            const uint32_t at = offset % kBankSize;
            // On a page 640 wide, row 102 starts at offset 65,280: its first run is 256 pixels in
            // bank 0, and the other 384 start at 0 in bank 1.
            const int32_t count = std::min<int32_t>(remaining, int32_t(kBankSize - at));
            if (access & kWrite)
                setPutBank(bank);
            if (access & kRead)
                setGetBank(bank);
            // Called after the selection because a switch renews write_ and read_; the callbacks
            // read these members afresh for each run.
            run(at, x, y, count);
            offset += uint32_t(count);
            x += count;
            remaining -= count;
        }
    }
}

// The same, with the run's place in a buffer laid over the whole rectangle.
template <typename Run>
void SvgaScreenPage::forEachBufferRun(const Rect16& rect, int32_t step, Access access, Run run) {
    forEachRun(rect, access, [&](uint32_t at, int32_t x, int32_t y, int32_t count) {
        // Counted from the corner of the uncut rectangle, so cutting does not shift the image: for
        // a rectangle at (-3, -2) and a step of 20, the first visible pixel is at 2 x 20 + 3 = 43.
        run(at, std::ptrdiff_t(y - rect.y) * step + (x - rect.x), count);
    });
}

void SvgaScreenPage::setPixel(int16_t x, int16_t y, uint8_t colour) {
    forEachRun({x, y, 1, 1}, kWrite,
               [&](uint32_t at, int32_t, int32_t, int32_t) { write_[at] = colour; });
}

uint8_t SvgaScreenPage::getPixel(int16_t x, int16_t y) {
    // Stays 0 for a point off the page, where no run is made.
    uint8_t pixel = 0;
    forEachRun({x, y, 1, 1}, kRead,
               [&](uint32_t at, int32_t, int32_t, int32_t) { pixel = read_[at]; });
    return pixel;
}

void SvgaScreenPage::fillRect(const Rect16& rect, uint8_t colour) {
    forEachRun(rect, kWrite, [&](uint32_t at, int32_t, int32_t, int32_t count) {
        FillPixelRow(write_ + at, count, colour);
    });
}

// The old pixel comes through the read window and the result leaves through the write window, so
// both need the bank. The same call again restores the pixels.
void SvgaScreenPage::complementRect(const Rect16& rect, uint8_t colour) {
    forEachRun(rect, kReadWrite, [&](uint32_t at, int32_t, int32_t, int32_t count) {
        XorPixelRow(read_ + at, write_ + at, count, colour);
    });
}

void SvgaScreenPage::hLine(int16_t x, int16_t y, int16_t length, uint8_t colour) {
    fillRect({x, y, length, 1}, colour);
}

// Pixel after pixel down the column; the bank changes as the column crosses
// a boundary.
void SvgaScreenPage::vLine(int16_t x, int16_t y, int16_t length, uint8_t colour) {
    fillRect({x, y, 1, length}, colour);
}

// Buffer bytes whose pixels lie off the page are left as they were.
void SvgaScreenPage::readPixels(const Rect16& rect, uint8_t* buffer, int32_t step) {
    forEachBufferRun(rect, step, kRead, [&](uint32_t at, std::ptrdiff_t place, int32_t count) {
        std::memcpy(buffer + place, read_ + at, size_t(count));
    });
}

void SvgaScreenPage::putPixels(const Rect16& rect, const uint8_t* buffer, int32_t step) {
    forEachBufferRun(rect, step, kWrite, [&](uint32_t at, std::ptrdiff_t place, int32_t count) {
        std::memcpy(write_ + at, buffer + place, size_t(count));
    });
}

// Skipped pixels keep what the screen holds, so nothing is read back and the write bank is enough.
void SvgaScreenPage::putPixelsTransparent(const Rect16& rect, const uint8_t* buffer, int32_t step) {
    forEachBufferRun(rect, step, kWrite, [&](uint32_t at, std::ptrdiff_t place, int32_t count) {
        CopyPixelRowTransparent(buffer + place, write_ + at, count);
    });
}

void SvgaScreenPage::putPixelsColour(const Rect16& rect, const uint8_t* buffer, int32_t step,
                                     uint8_t colour) {
    forEachBufferRun(rect, step, kWrite, [&](uint32_t at, std::ptrdiff_t place, int32_t count) {
        ColourPixelRow(buffer + place, write_ + at, count, colour);
    });
}

void SvgaScreenPage::putPixelsComplement(const Rect16& rect, const uint8_t* buffer, int32_t step,
                                         uint8_t colour) {
    forEachBufferRun(rect, step, kReadWrite, [&](uint32_t at, std::ptrdiff_t place, int32_t count) {
        XorColourPixelRow(buffer + place, read_ + at, write_ + at, count, colour);
    });
}
