// The emulated video card: video memory seen by the processor through two
// 64 KB windows whose position in that memory the BIOS sets, the one
// 256-colour mode of 640x480 the game uses, and the picture the host shows.
//
// The processor reaches a window through 64 KB of host addresses mapped onto
// video memory at the window's position, with unmapped guard pages on either
// side: an access that runs past a window's end faults, where on a real card
// a bank-split fault would corrupt the screen, instead of landing in the next
// bank. The host addresses change with the position, so they are asked for
// again after the window moves.
#pragma once

#include <cstdint>

#include "core/platform/host.h"

// What the card offers; tests vary it. Window attributes take the VESA bits.
struct VideoCardConfig {
    uint32_t memoryKB = 512;
    // Window positions count in this many KB; a multiple of 4, at most 64.
    uint16_t granularityKB = 64;
    uint8_t windowAAttributes = 0x07;
    uint16_t windowASegment = 0xA000;
    uint8_t windowBAttributes = 0x00;
    uint16_t windowBSegment = 0x0000;
    // Whether the BIOS offers the VESA functions (4Fxxh) at all.
    bool vesaBios = true;
    // Whether the VESA state functions (4F04h) work.
    bool stateFunctions = true;
};

// VESA window attribute bits.
constexpr uint8_t kWindowPresent = 0x01;
constexpr uint8_t kWindowReadable = 0x02;
constexpr uint8_t kWindowWritable = 0x04;

constexpr uint32_t kWindowSize = 0x10000;
// The VESA mode of 640x480 pixels in 256 colours, and the BIOS text mode the
// machine starts in.
constexpr uint16_t kSvgaMode = 0x101;
constexpr uint16_t kTextMode = 0x03;
constexpr uint16_t kSvgaWidth = 640;
constexpr uint16_t kSvgaHeight = 480;

// The picture is looked at, and the host shown it when it changed, at most
// once in each frame time of the host's clock.
constexpr uint64_t kVideoFrameMicros = host::kFrameMicros;

// Powers the card up afresh: memory cleared, text mode, windows at 0, the
// default palette; its BIOS becomes the handler of interrupt 10h.
void ResetVideoCard(const VideoCardConfig& config = {});
const VideoCardConfig& VideoCardSettings();

// The card's registers, as its BIOS programs them.
uint16_t VideoMode();
// Sets a BIOS or VESA mode; false for a mode the card does not have. The
// 640x480 mode starts with a line length of 640, the display at 0 and the
// default palette; the text modes leave the DAC alone.
bool VideoSetMode(uint16_t mode, bool clearMemory);
// Whether the memory holds the 640x480 mode.
bool VideoHasSvgaMode();
// Window 0 is A, 1 is B; the position counts in granularity units. False
// when the window is absent or the position lies beyond the memory.
bool VideoSetWindow(int window, uint16_t position);
uint16_t VideoWindowPosition(int window);
// Pixels per line of memory; false when the lines would not fit the memory.
bool VideoSetLineLength(uint16_t pixels);
uint16_t VideoLineLength();
bool VideoSetDisplayStart(uint16_t x, uint16_t y);
uint16_t VideoDisplayStartX();
uint16_t VideoDisplayStartY();
uint32_t VideoMemorySize();

// The processor's view: the host addresses of the 64 KB window at a linear
// address (segment times 16) that is writable, or readable, at the window's
// present position. Where the card has no such window the address leads to
// 64 KB of open bus: reads give 0, writes are lost.
uint8_t* VideoWindowForWrite(uint32_t linear);
const uint8_t* VideoWindowForRead(uint32_t linear);

// The whole memory as the card's display logic sees it.
const uint8_t* VideoMemory();

// The vertical retrace, the end of a screen frame: when the picture was
// already looked at in the present frame time, waits for the next one,
// passing time as the main loop's endHostPass does (at once when the host's
// clock stands still), then presents the picture.
void VideoVerticalRetrace();

// Hands the host the picture on the screen (black outside the 640x480 mode)
// with the DAC's colours, when it changed since the host was last shown it;
// looks at most once a frame time. The machine layer calls it.
void PresentVideo();
// Looks at once, whatever the frame time: the program calls it as it ends,
// so that the last frame the host holds is the picture on the screen.
void PresentVideoNow();
