/*
 * Emulates the DAC and the input status register behind inp and outp. A program sets an index once
 * and then streams bytes, three to a colour, after which the index steps on by itself. Reads and
 * writes keep separate positions but share one colour table. The beam moves only when the status
 * port is read, so polling that port is what brings on VideoVerticalRetrace.
 */
#include "core/platform/vgaports.h"

#include "core/platform/videocard.h"

namespace {

constexpr int kLinesPerFrame = 525;
constexpr int kShownLines = 480;
constexpr int kRetraceLine = 490;
constexpr int kRetraceLines = 2;

struct Dac {
    DacColours colours{};
    uint8_t writeIndex = 0, readIndex = 0;
    // Which component of the colour the next data access takes: 0 red, 1
    // green, 2 blue.
    uint8_t writeComponent = 0, readComponent = 0;
};

Dac dac;
int beamLine = 0;

void writeData(uint8_t value) {
    // Six bits are kept, so 0xFF is stored as 63. Index 10 with component 2 lands in entry 32.
    dac.colours[dac.writeIndex * 3 + dac.writeComponent] = value & 0x3F;
    if (++dac.writeComponent == 3) {
        dac.writeComponent = 0;
        // The byte index wraps from 255 to 0, which keeps the offset within 255 * 3 + 2 = 767.
        ++dac.writeIndex;
    }
}

uint8_t readData() {
    const uint8_t value = dac.colours[dac.readIndex * 3 + dac.readComponent];
    if (++dac.readComponent == 3) {
        dac.readComponent = 0;
        ++dac.readIndex;
    }
    return value;
}

uint8_t readStatus() {
    beamLine = (beamLine + 1) % kLinesPerFrame;
    // Tested for equality so that the frame ends once in 525 reads, not on both retrace lines.
    if (beamLine == kRetraceLine)
        VideoVerticalRetrace();
    uint8_t status = 0;
    if (beamLine >= kShownLines)
        status |= kDisplayBlanked;
    if (beamLine >= kRetraceLine && beamLine < kRetraceLine + kRetraceLines)
        status |= kVerticalRetrace;
    return status;
}

}  // namespace

uint8_t inp(uint16_t port) {
    switch (port) {
        case kDacWriteIndexPort:
            return dac.writeIndex;
        case kDacDataPort:
            return readData();
        case kInputStatusPort:
            return readStatus();
        default:
            return 0xFF;
    }
}

void outp(uint16_t port, uint8_t value) {
    switch (port) {
        case kDacReadIndexPort:
            dac.readIndex = value;
            // Setting an index abandons a half-read colour, so the next data access starts at red.
            dac.readComponent = 0;
            break;
        case kDacWriteIndexPort:
            dac.writeIndex = value;
            dac.writeComponent = 0;
            break;
        case kDacDataPort:
            writeData(value);
            break;
        default:
            break;
    }
}

const DacColours& DacColourTable() {
    return dac.colours;
}

void DacSetColourTable(const DacColours& colours) {
    // The values are taken as they are, without the 6-bit mask of writeData, and the index
    // registers keep their place.
    dac.colours = colours;
}

void DacLoadDefault() {
    static constexpr uint8_t kStandard[16][3] = {
        {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
        {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
        {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
    };
    // Clearing the table first also makes the last 8 entries black, as the loops below fill only
    // 16 + 16 + 216 = 248.
    dac = Dac{};
    int i = 0;
    for (const auto& colour : kStandard) {
        for (int c = 0; c < 3; ++c)
            dac.colours[i * 3 + c] = colour[c];
        ++i;
    }
    for (int grey = 0; grey < 16; ++grey, ++i) {
        for (int c = 0; c < 3; ++c)
            dac.colours[i * 3 + c] = uint8_t(grey * 63 / 15);
    }
    // `i` runs on from 32 with blue changing fastest, so a cube colour sits at 32 + 36r + 6g + b.
    // The six levels are 0, 12, 25, 37, 50 and 63.
    for (int r = 0; r < 6; ++r) {
        for (int g = 0; g < 6; ++g) {
            for (int b = 0; b < 6; ++b, ++i) {
                dac.colours[i * 3] = uint8_t(r * 63 / 5);
                dac.colours[i * 3 + 1] = uint8_t(g * 63 / 5);
                dac.colours[i * 3 + 2] = uint8_t(b * 63 / 5);
            }
        }
    }
}

void ResetVgaPorts() {
    beamLine = 0;
}
