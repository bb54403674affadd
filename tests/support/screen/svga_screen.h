// An emulated video card with the VESA display open on a fresh `screenPort`
// (origin 0, pens 0, transparent mode, no font or style), and a log of the
// bank switches (VESA function 4F05h) made through its BIOS.
#pragma once

#include <cstdint>
#include <vector>

#include "core/platform/videocard.h"

class SvgaScreen {
public:
    struct Switch {
        int window, position;
        bool operator==(const Switch&) const = default;
    };

    explicit SvgaScreen(const VideoCardConfig& config = {});
    ~SvgaScreen();
    SvgaScreen(const SvgaScreen&) = delete;
    SvgaScreen& operator=(const SvgaScreen&) = delete;

    // The switches since the screen opened or the log was last cleared.
    static std::vector<Switch>& switches();
    // The screen's pixels, row by row, as the card's memory holds them.
    const uint8_t* pixels() const { return VideoMemory(); }
    uint8_t pixel(int x, int y) const { return pixels()[y * 640 + x]; }
};
