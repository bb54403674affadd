// What the launcher tells the player when a program does not start.
#pragma once

#include <cstdint>

// The text for a ShellExecute result of 32 or less.
const char* launchErrorText(std::intptr_t result);
