/*
 * Switches the display into a VESA mode through BIOS calls, puts the earlier state back at close,
 * and loads palette colours into the VGA DAC. The static driver record carries the DOS buffers,
 * earlier modes and saved DAC state from opening to closing. Opening fills the mode information
 * block, which the screen setup then reads to choose memory windows, so that block has to stay
 * allocated after the mode is set.
 */
#include "core/graphics/vesa.h"

#include <cstring>

#include "core/errors/errors.h"
#include "core/graphics/screenpage.h"
#include "core/graphics/screenport.h"
#include "core/platform/dpmi.h"
#include "core/platform/vgaports.h"

namespace {

constexpr uint32_t kBlockSize = 256;
constexpr uint32_t kDefaultWindow = 0xA0000;

// A block of conventional memory that the BIOS fills.
struct RealModeBlock {
    uint32_t linear = 0;
    uint16_t selector = 0;
};

// What the open driver holds, and what it restores at close.
struct Driver {
    RealModeBlock vbeInfo, modeInfo;
    uint8_t biosMode = 0;
    uint16_t vesaMode = 0;
    uint32_t state = 0;
    uint16_t stateSelector = 0;
};

Driver driver;

void freeBlock(RealModeBlock& block) {
    // A zero linear address marks a block that was not allocated. Clearing the record afterwards
    // makes a repeated call harmless.
    if (block.linear)
        DosFree(block.selector);
    block = {};
}

// Fields of the VBE mode information block.
struct ModeInfo {
    uint8_t winAAttributes, winBAttributes;
    uint16_t granularity, winASegment, winBSegment, xResolution, yResolution;
    uint8_t imagePages;
};

ModeInfo readModeInfo() {
    const uint8_t* block = ConventionalMemory(driver.modeInfo.linear, kBlockSize);
    // Words are stored low byte first: bytes 0x80, 0x02 give 0x0280, which is 640.
    auto word = [block](int at) { return uint16_t(block[at] | block[at + 1] << 8); };
    // The values fill ModeInfo in declaration order, so its fields and this list must change
    // together.
    return {block[2], block[3], word(4), word(8), word(10), word(18), word(20), block[29]};
}

// The window with the attribute bits `need` (besides "present"), A first;
// else 0xA0000 as window A.
void chooseWindow(const ModeInfo& info, uint8_t need, uint32_t& window, uint16_t& number) {
    // With need 0x04 the mask is 0x05: attributes 0x07 pass, while 0x03 fail because the needed
    // bit is missing.
    const uint8_t wanted = uint8_t(0x01 | need);
    if ((info.winAAttributes & wanted) == wanted) {
        // A real-mode segment counts 16-byte paragraphs, so 0xA000 becomes 0xA0000.
        window = uint32_t(info.winASegment) * 16;
        number = 0;
    } else if ((info.winBAttributes & wanted) == wanted) {
        window = uint32_t(info.winBSegment) * 16;
        number = 1;
    } else {
        window = kDefaultWindow;
        number = 0;
    }
}

}  // namespace

bool OpenVesaDriver(uint16_t mode) {
    driver.vbeInfo.linear = DosAlloc(kBlockSize, driver.vbeInfo.selector);
    if (!driver.vbeInfo.linear) {
        AbortToConsole("Error: Failure to allocate real-mode memory.\n");
        return false;
    }
    if (!GetVesaInfo(driver.vbeInfo.linear) ||
        std::memcmp(ConventionalMemory(driver.vbeInfo.linear, 4), "VESA", 4) != 0) {
        AbortToConsole("Error: Attempt to access VESA driver failed.\n");
        return false;
    }
    driver.modeInfo.linear = DosAlloc(kBlockSize, driver.modeInfo.selector);
    if (!driver.modeInfo.linear) {
        AbortToConsole("Error: Failure to allocate real-mode memory.\n");
        return false;
    }
    // Without the mode's information its windows and size are unknown, and
    // the mode is not used.
    if (!GetVesaModeInfo(driver.modeInfo.linear, mode)) {
        AbortToConsole("Attempt to set SVGA mode 0x101 failed\n");
        return false;
    }
    // The modes and the DAC are read before the switch, since afterwards the BIOS would report the
    // new mode.
    driver.biosMode = GetVideoMode();
    driver.vesaMode = GetVesaMode();
    driver.state = SaveSvgaState(driver.stateSelector);
    if (!SetVesaMode(mode)) {
        AbortToConsole("Attempt to set SVGA mode 0x101 failed\n");
        return false;
    }
    SetScanLineLength(readModeInfo().xResolution);
    SetDisplayStart(0, 0);
    return true;
}

void CloseVesaDriver() {
    // A nonzero state means a buffer was saved. It is freed only after the restore has read it,
    // and zeroing it stops a second close from using it again.
    if (driver.state) {
        SetVesaMode(driver.vesaMode);
        RestoreSvgaState(driver.state);
        DosFree(driver.stateSelector);
        driver.state = 0;
    }
    SetVideoMode(driver.biosMode);
    freeBlock(driver.modeInfo);
    freeBlock(driver.vbeInfo);
}

void OpenSvgaScreen(gScreenDrawPort& port) {
    if (!OpenVesaDriver(0x101))
        return;
    const ModeInfo info = readModeInfo();
    SvgaWindows layout;
    // Rounds up so that a partly filled last bank counts: 640 x 480 is 307200 bytes, which takes 5
    // banks if kBankSize is 65536.
    layout.bankCount =
        uint16_t((uint32_t(info.xResolution) * info.yResolution + kBankSize - 1) / kBankSize);
    // Writing and reading are matched separately, because a card may offer one window for each.
    chooseWindow(info, 0x04, layout.writeWindow, layout.writeWindowNumber);
    chooseWindow(info, 0x02, layout.readWindow, layout.readWindowNumber);
    if (info.imagePages > 1)
        layout.pageCount = 2;
    // Finds the smallest shift that brings 64 down to the granularity: 64 gives 0, and 4 gives 4.
    // A granularity of 0 ends at 7, where 64 has been shifted away.
    uint16_t shift = 0;
    while (shift < 16 && (64u >> shift) > info.granularity)
        ++shift;
    layout.granularityShift = shift;
    svgaPage.attach(layout, int16_t(info.xResolution), int16_t(info.yResolution));
    displayMap = {{int16_t(info.xResolution), int16_t(info.yResolution)}, &svgaPage};
    port.setScreenPage(&svgaPage);
}

void CloseSvgaScreen() {
    CloseVesaDriver();
}

void WriteDacColors(const uint8_t* colours, int16_t first, int16_t count) {
    // The first wait lets a retrace already under way finish; the second catches the start of the
    // next, so the burst gets its full length.
    while (inp(kInputStatusPort) & kVerticalRetrace) {
    }
    while (!(inp(kInputStatusPort) & kVerticalRetrace)) {
    }
    // The index is written once, as the DAC advances by itself after three components.
    outp(kDacWriteIndexPort, uint8_t(first));
    for (int i = 0; i < count * 3; ++i)
        outp(kDacDataPort, colours[i]);
}
