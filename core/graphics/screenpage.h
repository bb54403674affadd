// Screen pages: the surfaces behind screen drawing ports, which turn pixel,
// rectangle and row-copy requests in screen coordinates into accesses of the
// display memory.
#pragma once

#include <cstdint>

#include "core/geometry.h"

class ScreenPage {
public:
    virtual ~ScreenPage() = default;

    // Selects the 64 KB bank seen through the write (put) or read (get) window.
    virtual void setPutBank(int16_t bank) = 0;
    virtual void setGetBank(int16_t bank) = 0;
    virtual void setPixel(int16_t x, int16_t y, uint8_t colour) = 0;
    virtual uint8_t getPixel(int16_t x, int16_t y) = 0;
    virtual void fillRect(const Rect16& rect, uint8_t colour) = 0;
    // XORs every pixel with the colour.
    virtual void complementRect(const Rect16& rect, uint8_t colour) = 0;
    virtual void hLine(int16_t x, int16_t y, int16_t length, uint8_t colour) = 0;
    virtual void vLine(int16_t x, int16_t y, int16_t length, uint8_t colour) = 0;
    // Copies between the rectangle and a buffer whose rows lie `step` apart.
    virtual void readPixels(const Rect16& rect, uint8_t* buffer, int32_t step) = 0;
    virtual void putPixels(const Rect16& rect, const uint8_t* buffer, int32_t step) = 0;
    // The same, skipping source bytes of 0.
    virtual void putPixelsTransparent(const Rect16& rect, const uint8_t* buffer, int32_t step) = 0;
    // The colour where the source byte is not 0.
    virtual void putPixelsColour(const Rect16& rect, const uint8_t* buffer, int32_t step,
                                 uint8_t colour) = 0;
    // The colour XORed into the screen where the source byte is not 0.
    virtual void putPixelsComplement(const Rect16& rect, const uint8_t* buffer, int32_t step,
                                     uint8_t colour) = 0;

    int16_t width = 0, height = 0;
};

// The VESA mode's memory is reached a bank of 64 KB at a time.
constexpr uint32_t kBankSize = 0x10000;

// How the VESA mode's memory is reached: the windows used for writes and for
// reads (linear addresses and window numbers, 0 for A and 1 for B), and how
// far a 64 KB bank number is shifted to give a window position.
struct SvgaWindows {
    uint32_t writeWindow = 0xA0000, readWindow = 0xA0000;
    uint16_t writeWindowNumber = 0, readWindowNumber = 0;
    uint16_t bankCount = 0;
    uint16_t granularityShift = 0;
    uint16_t pageCount = 1, currentPage = 0;
};

// The banked page of the VESA mode. A pixel's linear offset is y x width + x;
// its bank is the offset divided by 65,536. The page remembers the banks in
// its windows and switches (a BIOS call) only when an access leaves them.
// Requests are cut to the page, so nothing outside it is touched.
class SvgaScreenPage final : public ScreenPage {
public:
    // Takes the window layout of an opened mode; no bank is selected yet.
    void attach(const SvgaWindows& layout, int16_t pageWidth, int16_t pageHeight);
    const SvgaWindows& windows() const { return layout_; }
    int16_t putBank() const { return writeBank_; }
    int16_t getBank() const { return readBank_; }

    void setPutBank(int16_t bank) override;
    void setGetBank(int16_t bank) override;
    void setPixel(int16_t x, int16_t y, uint8_t colour) override;
    uint8_t getPixel(int16_t x, int16_t y) override;
    void fillRect(const Rect16& rect, uint8_t colour) override;
    void complementRect(const Rect16& rect, uint8_t colour) override;
    void hLine(int16_t x, int16_t y, int16_t length, uint8_t colour) override;
    void vLine(int16_t x, int16_t y, int16_t length, uint8_t colour) override;
    void readPixels(const Rect16& rect, uint8_t* buffer, int32_t step) override;
    void putPixels(const Rect16& rect, const uint8_t* buffer, int32_t step) override;
    void putPixelsTransparent(const Rect16& rect, const uint8_t* buffer, int32_t step) override;
    void putPixelsColour(const Rect16& rect, const uint8_t* buffer, int32_t step,
                         uint8_t colour) override;
    void putPixelsComplement(const Rect16& rect, const uint8_t* buffer, int32_t step,
                             uint8_t colour) override;

private:
    enum Access : uint8_t { kWrite = 1, kRead = 2, kReadWrite = 3 };

    void selectBank(uint16_t window, int16_t bank);
    // Where the processor now reaches the two windows.
    void findWindows();
    template <typename Run>
    void forEachRun(const Rect16& rect, Access access, Run run);
    template <typename Run>
    void forEachBufferRun(const Rect16& rect, int32_t step, Access access, Run run);

    SvgaWindows layout_;
    int16_t writeBank_ = -1, readBank_ = -1;
    // The processor's view of the two windows.
    uint8_t* write_ = nullptr;
    const uint8_t* read_ = nullptr;
};

// The page of the VESA display, built before the program starts.
extern SvgaScreenPage svgaPage;
