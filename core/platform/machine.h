// The emulated PC's link to the host: host events reach the BIOS keyboard,
// the mouse driver and the break interrupts here. Without a host
// (host::current() null) there are no events and these calls do nothing.
#pragma once

// Starts keyboard, mouse and video card afresh and reads the machine
// settings of the environment: QZV2_NO_MOUSE=1 leaves the machine without a
// mouse driver. The program calls it once at start.
void initMachine();

// Takes in the host's waiting events: keys and shift flags go to the BIOS
// keyboard, pointer moves and buttons to the mouse driver. Ctrl-C calls the
// int 23h vector and Ctrl-Break (or closing the window) the int 1Bh vector
// when that holds a handler; otherwise the key is buffered as the BIOS buffers
// it (0x2E03, 0x0000).
void serviceHost();

// The end of a main-loop pass or of one wait: events are taken in, the
// screen's picture is presented when it changed, then the host paces the
// loop.
void endHostPass(bool busy);

// Whether the host asks the run to stop without a question (a stop from
// outside, or a headless run whose input has closed).
bool hostStopRequested();
