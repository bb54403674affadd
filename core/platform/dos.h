// DOS services the game calls: the drive probe, DOS's Ctrl-Break checking
// state, and the extender's protected-mode vectors of the break interrupts.
#pragma once

#include <cstdint>

// Drives count from 1 for A (the number is taken modulo 32). The host's file
// system is the one drive, C:.
int driveExists(int drive);
// Bit mask of the drives that exist (bit 0 = A).
uint32_t existingDrives();
int currentDrive();

// DOS's Ctrl-Break checking state (int 21h functions 3300h and 3301h). It is
// only kept: nothing on the host looks at it.
uint8_t getBreakCheck();
void setBreakCheck(uint8_t state);

// The break interrupts: Ctrl-Break calls int 1Bh, Ctrl-C int 23h.
constexpr int kCtrlBreakInterrupt = 0x1B;
constexpr int kCtrlCInterrupt = 0x23;

// A protected-mode interrupt handler; null stands for DOS's own. A handler
// installed on int 23h is also called for SIGINT from the terminal, in signal
// context: it may do no more than set a flag of type volatile
// std::sig_atomic_t or a lock-free std::atomic, and return.
using InterruptHandler = void (*)();

// Vectors of other interrupts are kept but have no effect; numbers outside
// 0..255 are ignored (null when read).
InterruptHandler getInterruptVector(int number);
void setInterruptVector(int number, InterruptHandler handler);
