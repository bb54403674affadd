// The VESA BIOS calls and the BIOS video mode services.
#include "core/errors/errors.h"
#include "core/graphics/vesa.h"
#include "core/platform/dpmi.h"

namespace {

constexpr uint16_t kVesaSuccess = 0x004F;
constexpr uint16_t kAllStates = 0x000F;
constexpr uint16_t kDacState = 0x0004;

// Registers a call does not name go to the BIOS as zero; ax has no default and must be given.
struct Registers {
    uint32_t ax, bx = 0, cx = 0, dx = 0, di = 0;
    uint32_t buffer = 0;  // linear address given as ES with DI or BX
};

RealModeRegisters video(const Registers& in) {
    RealModeRegisters regs = {in.ax, in.bx, in.cx, in.dx, 0, in.di, false};
    SegmentRegisters segments = {};
    // Splits the linear address into segment and offset: 0x12345 becomes ES 0x1234 and DI 0x5.
    if (in.buffer) {
        segments.es = uint16_t(in.buffer >> 4);
        regs.edi |= in.buffer & 0xF;
    }
    // The same record goes in and comes out, so the caller gets the registers as the BIOS left
    // them.
    RealModeInterrupt(0x10, regs, regs, segments);
    return regs;
}

bool succeeded(const RealModeRegisters& regs) {
    // Only AX carries the VESA status, so the upper half of EAX is masked off before comparing.
    return (regs.eax & 0xFFFF) == kVesaSuccess;
}

}  // namespace

bool GetVesaInfo(uint32_t buffer) {
    return succeeded(video({.ax = 0x4F00, .buffer = buffer}));
}

bool GetVesaModeInfo(uint32_t buffer, uint16_t mode) {
    return succeeded(video({.ax = 0x4F01, .cx = mode, .buffer = buffer}));
}

bool SetVesaMode(uint16_t mode) {
    // Keeps the nine low bits as the mode number and drops the flag bits above: 0x8101 is sent as
    // 0x101.
    return succeeded(video({.ax = 0x4F02, .bx = uint32_t(mode & 0x1FF)}));
}

uint16_t GetVesaMode() {
    const RealModeRegisters regs = video({.ax = 0x4F03});
    return succeeded(regs) ? uint16_t(regs.ebx) : 0;
}

uint32_t SaveSvgaState(uint16_t& selector) {
    // DX 0 asks for the size only, answered in BX as 64-byte blocks: 3 means 192 bytes.
    const RealModeRegisters size = video({.ax = 0x4F04, .cx = kAllStates, .dx = 0});
    if (!succeeded(size))
        return 0;
    const uint32_t buffer = DosAlloc((size.ebx & 0xFFFF) * 64, selector);
    if (!buffer) {
        AbortToConsole("SaveSvgaState() failed to allocate real mode memory!");
        return 0;
    }
    // The buffer lies at offset 0 of its segment, so BX is 0.
    if (!succeeded(video({.ax = 0x4F04, .cx = kDacState, .dx = 1, .buffer = buffer}))) {
        AbortToConsole("SaveSvgaState() failed to save svga info!");
        return 0;
    }
    return buffer;
}

int16_t RestoreSvgaState(uint32_t buffer) {
    if (!buffer)
        return 0;
    // DX 2 restores. CX must name the same state as the save did, since the buffer holds nothing
    // else.
    if (!succeeded(video({.ax = 0x4F04, .cx = kDacState, .dx = 2, .buffer = buffer})))
        AbortToConsole("RestoreSvgaState() failed!");
    return 1;
}

// The BIOS status is ignored here, so the result of 1 does not show that the length was accepted.
int16_t SetScanLineLength(uint16_t pixels) {
    video({.ax = 0x4F06, .bx = 0, .cx = pixels});
    return 1;
}

int16_t SetDisplayStart(uint16_t x, uint16_t y) {
    video({.ax = 0x4F07, .bx = 0, .cx = x, .dx = y});
    return 1;
}

uint8_t GetVideoMode() {
    // Service 0Fh answers the mode in AL; the cast drops the column count in AH.
    return uint8_t(video({.ax = 0x0F00}).eax);
}

void SetVideoMode(uint8_t mode) {
    // An 8-bit mode leaves AH zero, which selects service 00h.
    video({.ax = mode});
}
