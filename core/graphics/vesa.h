// The VESA display: the 640x480 mode in 256 colours, reached through the
// video card's VESA BIOS, and the palette written to the VGA DAC.
#pragma once

#include <cstdint>

class gScreenDrawPort;

// VESA BIOS calls, each a real-mode interrupt 10h through the extender.
// Buffers are linear addresses of conventional memory (DosAlloc).
bool GetVesaInfo(uint32_t buffer);
bool GetVesaModeInfo(uint32_t buffer, uint16_t mode);
bool SetVesaMode(uint16_t mode);
// The current VESA mode, 0 when the query fails.
uint16_t GetVesaMode();
// Saves the DAC's state into a new real-mode buffer sized for all states;
// answers its linear address (its selector in `selector`), or 0 when the
// BIOS cannot tell the size. Other failures end the program.
uint32_t SaveSvgaState(uint16_t& selector);
// Restores the DAC's state; 0 for a null buffer, else 1. A failure ends the
// program.
int16_t RestoreSvgaState(uint32_t buffer);
int16_t SetScanLineLength(uint16_t pixels);
int16_t SetDisplayStart(uint16_t x, uint16_t y);

// BIOS video services 0Fh and 00h.
uint8_t GetVideoMode();
void SetVideoMode(uint8_t mode);

// Opens the card's VESA driver in a mode, remembering the modes and the DAC
// to restore. Every failure ends the program with its text; false comes back
// only when the program is ending already.
bool OpenVesaDriver(uint16_t mode);
void CloseVesaDriver();

// Opens the 640x480 mode, lays out the SVGA page's windows, sets the
// display map and binds the port to the page.
void OpenSvgaScreen(gScreenDrawPort& port);
void CloseSvgaScreen();

// Writes `count` colours of three 6-bit components (red, green, blue) from
// DAC index `first` on, all in one burst at the start of a vertical retrace.
void WriteDacColors(const uint8_t* colours, int16_t first, int16_t count);
