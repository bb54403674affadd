// The video card's BIOS, interrupt 10h: the BIOS video services 00h (set
// mode) and 0Fh (get mode) and the VESA functions 4F00h to 4F07h.
//
// VESA functions answer AX = 004Fh on success and 014Fh on failure; without
// the VESA BIOS (VideoCardConfig::vesaBios) AX comes back unchanged. Buffers
// are addressed ES:DI (ES:BX for the state) in conventional memory.
#pragma once

#include "core/platform/dpmi.h"

void VideoBiosInterrupt(RealModeCall& call);

// Makes VideoBiosInterrupt the handler of interrupt 10h (the card does so
// when it is reset).
void registerVideoBios();

// Sizes of the VESA blocks the BIOS fills.
constexpr uint32_t kVbeInfoSize = 256;
constexpr uint32_t kVbeModeInfoSize = 256;
// The states of function 4F04h (CX bits); the card keeps the DAC's.
constexpr uint16_t kStateHardware = 0x0001;
constexpr uint16_t kStateBiosData = 0x0002;
constexpr uint16_t kStateDac = 0x0004;
constexpr uint16_t kStateSvga = 0x0008;
