// Ctrl-Break and Ctrl-C: caught by an interrupt handler that only notes the
// key; the main loop turns the note into the quit question.
#pragma once

#include <csignal>
#include <cstdint>

// Set at interrupt time (or in a signal handler), read and cleared by the loop.
extern volatile std::sig_atomic_t breakPressed;

// Tower step 4 and its term.
int32_t hookBreakKeys();
void restoreBreakKeys();
void breakKeyHandler();
// Turns a noted break key into a quit request. When the host asks the run
// to stop, the loops end at once instead, with no question.
void checkBreakKey();
// Asks "Are you sure you want to exit"; yes blacks out the display, which
// ends the loops.
void requestQuit();
