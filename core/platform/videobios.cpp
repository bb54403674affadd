/*
 * Answers the video interrupt by turning the registers of a RealModeCall into calls on the
 * emulated card. VideoBiosInterrupt picks the service from AH; VESA services go on to
 * vesaFunction, which picks a handler by AL and whose result decides the AX sent back. The
 * handlers take their arguments from the call, write answers into its registers or the caller's
 * buffer, and return false to refuse. No state is kept here: mode, windows, line length and
 * display start live in the card.
 */
#include "core/platform/videobios.h"

#include <cstring>

#include "core/platform/vgaports.h"
#include "core/platform/videocard.h"

namespace {

constexpr uint16_t kVesaSuccess = 0x004F;
constexpr uint16_t kVesaFailure = 0x014F;
constexpr uint8_t kDontClear = 0x80;         // BIOS mode bit 7
constexpr uint16_t kVesaDontClear = 0x8000;  // VESA mode bit 15
constexpr uint16_t kVesaLinear = 0x4000;     // a linear frame buffer, which the card lacks

// Places in the VBE information block where the card puts the OEM text and
// its mode list, which the block's far pointers then point at.
constexpr uint16_t kOemTextAt = 0x20;
constexpr uint16_t kModeListAt = 0x40;
constexpr char kOemText[] = "QZV2 emulated SVGA";

// Sizes of the saved states, in 64-byte blocks, in the order of their bits.
constexpr uint16_t kStateBlocks[4] = {1, 1, (sizeof(DacColours) + 63) / 64, 1};

uint16_t low(uint32_t value) {
    return uint16_t(value & 0xFFFF);
}

void setAx(RealModeCall& call, uint16_t ax) {
    call.eax = (call.eax & 0xFFFF0000) | ax;
}

// Stores byte by byte, low byte first, so the field may lie at an odd address and the host's byte
// order does not matter.
void put16(uint8_t* at, uint16_t value) {
    at[0] = uint8_t(value);
    at[1] = uint8_t(value >> 8);
}

void put32(uint8_t* at, uint32_t value) {
    put16(at, uint16_t(value));
    put16(at + 2, uint16_t(value >> 16));
}

// The caller's buffer at segment:offset, when all of it lies in memory.
uint8_t* buffer(uint16_t segment, uint32_t offset, uint32_t size) {
    // The offset has 16 bits, so the upper half of EDI or EBX is dropped: 2000h:0010h leads to
    // 0x20010.
    return ConventionalMemory(uint32_t(segment) * 16 + low(offset), size);
}

bool vbeInfo(RealModeCall& call) {
    uint8_t* block = buffer(call.es, call.edi, kVbeInfoSize);
    if (!block)
        return false;
    // Fields not set below must read as 0.
    std::memset(block, 0, kVbeInfoSize);
    std::memcpy(block, "VESA", 4);
    put16(block + 0x04, 0x0102);
    const uint16_t offset = low(call.edi);
    // The far pointers, offset before segment, lead back into the caller's own block: with DI =
    // 0x0100 the text is at ES:0120h and the list at ES:0140h.
    put16(block + 0x06, uint16_t(offset + kOemTextAt));
    put16(block + 0x08, call.es);
    put32(block + 0x0A, 0);  // a DAC of 6 bits only
    put16(block + 0x0E, uint16_t(offset + kModeListAt));
    put16(block + 0x10, call.es);
    // Counted in units of 64 KB, so 512 KB gives 8.
    put16(block + 0x12, uint16_t(VideoMemorySize() / kWindowSize));
    std::memcpy(block + kOemTextAt, kOemText, sizeof kOemText);
    uint8_t* modes = block + kModeListAt;
    if (VideoHasSvgaMode()) {
        put16(modes, kSvgaMode);
        modes += 2;
    }
    // The end mark is written even when the list is empty, since a caller reads on until it meets
    // it.
    put16(modes, 0xFFFF);
    return true;
}

bool modeInfo(RealModeCall& call) {
    // The mask drops the flag bits, so 0x8101 is looked up as 0x101.
    if ((low(call.ecx) & 0x1FF) != kSvgaMode || !VideoHasSvgaMode())
        return false;
    uint8_t* block = buffer(call.es, call.edi, kVbeModeInfoSize);
    if (!block)
        return false;
    const VideoCardConfig& config = VideoCardSettings();
    std::memset(block, 0, kVbeModeInfoSize);
    put16(block + 0x00, 0x001B);  // supported, extended information, colour, graphics
    block[0x02] = config.windowAAttributes;
    block[0x03] = config.windowBAttributes;
    // ResetVideoCard has already rounded this to a multiple of 4 from 4 to 64, so it is the unit
    // in which windowControl's positions really count.
    put16(block + 0x04, config.granularityKB);
    put16(block + 0x06, kWindowSize / 1024);
    put16(block + 0x08, config.windowASegment);
    put16(block + 0x0A, config.windowBSegment);
    put16(block + 0x10, kSvgaWidth);
    put16(block + 0x12, kSvgaWidth);
    put16(block + 0x14, kSvgaHeight);
    block[0x16] = 8;  // character cell
    block[0x17] = 16;
    block[0x18] = 1;  // planes
    block[0x19] = 8;  // bits per pixel
    block[0x1A] = 1;  // banks
    block[0x1B] = 4;  // packed pixels
    // Further pictures that fit behind the first: 512 KB holds one, giving 0, and 1024 KB holds
    // three, giving 2. VideoHasSvgaMode, checked above, keeps the quotient from being 0.
    block[0x1D] = uint8_t(VideoMemorySize() / (uint32_t(kSvgaWidth) * kSvgaHeight) - 1);
    block[0x1E] = 1;
    return true;
}

// Serves both as the size of a whole buffer and, given just the lower bits, as the offset of a
// section within it.
uint16_t stateBlocks(uint16_t states) {
    uint16_t blocks = 0;
    for (int bit = 0; bit < 4; ++bit) {
        if (states & (1 << bit))
            blocks = uint16_t(blocks + kStateBlocks[bit]);
    }
    return blocks;
}

// Function 4F04h. Only the DAC's state is kept in the buffer; the sections
// of the other states are reserved and left alone.
bool videoState(RealModeCall& call) {
    if (!VideoCardSettings().stateFunctions)
        return false;
    const uint16_t states = low(call.ecx) & 0x000F;
    const uint8_t subfunction = uint8_t(call.edx);
    if (subfunction == 0) {
        call.ebx = stateBlocks(states);
        return true;
    }
    if (subfunction != 1 && subfunction != 2)
        return false;
    uint8_t* block = buffer(call.es, call.ebx, uint32_t(stateBlocks(states)) * 64);
    if (!block)
        return false;
    if (!(states & kStateDac))
        return true;
    // Sections follow one another in bit order: for states 0x0007 the two below the DAC take 2
    // blocks, so its colours start at byte 128.
    uint8_t* dac = block + uint32_t(stateBlocks(states & (kStateDac - 1))) * 64;
    if (subfunction == 1) {
        std::memcpy(dac, DacColourTable().data(), sizeof(DacColours));
    } else {
        DacColours colours;
        std::memcpy(colours.data(), dac, sizeof colours);
        DacSetColourTable(colours);
    }
    return true;
}

bool windowControl(RealModeCall& call) {
    const uint8_t window = uint8_t(call.ebx);
    switch (uint8_t(call.ebx >> 8)) {
        case 0:
            return VideoSetWindow(window, low(call.edx));
        case 1: {
            const VideoCardConfig& config = VideoCardSettings();
            const uint8_t attributes =
                window == 0 ? config.windowAAttributes : config.windowBAttributes;
            // VideoWindowPosition answers 0 for an absent window, which would look like a real
            // position, so absence has to be caught here.
            if (window > 1 || !(attributes & kWindowPresent))
                return false;
            call.edx = VideoWindowPosition(window);
            return true;
        }
        default:
            return false;
    }
}

bool lineLength(RealModeCall& call) {
    const uint8_t subfunction = uint8_t(call.ebx);
    if (subfunction == 0 && !VideoSetLineLength(low(call.ecx)))
        return false;
    if (subfunction > 1)
        return false;
    // Setting and asking share this answer. BX is in bytes and CX in pixels, equal at one byte per
    // pixel; DX is the number of whole lines in memory, 819 for 512 KB at 640.
    call.ebx = VideoLineLength();
    call.ecx = VideoLineLength();
    call.edx = uint16_t(VideoMemorySize() / VideoLineLength());
    return true;
}

bool displayStart(RealModeCall& call) {
    switch (uint8_t(call.ebx)) {
        case 0x00:
        case 0x80:  // the same, at the next retrace
            return VideoSetDisplayStart(low(call.ecx), low(call.edx));
        case 0x01:
            call.ebx = 0;
            call.ecx = VideoDisplayStartX();
            call.edx = VideoDisplayStartY();
            return true;
        default:
            return false;
    }
}

bool vesaFunction(RealModeCall& call) {
    switch (uint8_t(call.eax)) {
        case 0x00:
            return vbeInfo(call);
        case 0x01:
            return modeInfo(call);
        case 0x02: {
            const uint16_t mode = low(call.ebx);
            if (mode & kVesaLinear)
                return false;
            // Bit 15 asks to keep the memory: 0x8101 sets mode 0x101 and leaves the old pixels in
            // place.
            return VideoSetMode(mode & 0x1FF, !(mode & kVesaDontClear));
        }
        case 0x03:
            call.ebx = VideoMode();
            return true;
        case 0x04:
            return videoState(call);
        case 0x05:
            return windowControl(call);
        case 0x06:
            return lineLength(call);
        case 0x07:
            return displayStart(call);
        default:
            return false;
    }
}

}  // namespace

void VideoBiosInterrupt(RealModeCall& call) {
    const uint8_t function = uint8_t(call.eax >> 8);
    if (function == 0x00) {
        const uint8_t mode = uint8_t(call.eax);
        // The result can be ignored, since VideoSetMode refuses nothing below 0x100. AL = 83h sets
        // mode 3 without clearing.
        VideoSetMode(mode & 0x7F, !(mode & kDontClear));
    } else if (function == 0x0F) {
        // AL the mode, AH the columns of text, BH the page.
        call.eax = (call.eax & 0xFFFF0000) | (80 << 8) | (VideoMode() & 0xFF);
        call.ebx &= 0xFFFF00FF;
    } else if (function == 0x4F && VideoCardSettings().vesaBios) {
        setAx(call, vesaFunction(call) ? kVesaSuccess : kVesaFailure);
    }
}

void registerVideoBios() {
    registerRealModeInterrupt(0x10, VideoBiosInterrupt);
}
