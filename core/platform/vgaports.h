// The VGA registers the game programs through the processor's I/O ports:
// the DAC's colour registers and the input status register with its
// vertical-retrace bit. Other ports read 0xFF and ignore writes.
#pragma once

#include <array>
#include <cstdint>

uint8_t inp(uint16_t port);
void outp(uint16_t port, uint8_t value);

constexpr uint16_t kDacReadIndexPort = 0x3C7;
constexpr uint16_t kDacWriteIndexPort = 0x3C8;
constexpr uint16_t kDacDataPort = 0x3C9;
constexpr uint16_t kInputStatusPort = 0x3DA;
// Input status bits: the display is blanked, a vertical retrace is on.
constexpr uint8_t kDisplayBlanked = 0x01;
constexpr uint8_t kVerticalRetrace = 0x08;

// The DAC: 256 colours of red, green and blue, 6 bits each.
using DacColours = std::array<uint8_t, 256 * 3>;

// A 6-bit component in 8 bits, its top bits repeated below, so 63 becomes
// 255: how the screen shows the DAC's colours.
constexpr uint8_t widenDacComponent(uint8_t v) {
    return uint8_t((v << 2) | (v >> 4));
}

// The colours as the card's display logic and its BIOS see them.
const DacColours& DacColourTable();
void DacSetColourTable(const DacColours& colours);
// The default palette a mode set loads: 16 standard colours, 16 greys, a
// 6x6x6 colour cube and 8 blacks; the index registers start afresh.
void DacLoadDefault();

// Each read of the status register moves the beam one line down the screen
// (525 lines, 480 shown, the retrace on lines 490 and 491). Entering the
// retrace is the end of a frame: the host's next frame time is waited for
// and the picture presented (VideoVerticalRetrace).
void ResetVgaPorts();
