// The data folder: where the game's files are found, the settings file first
// and then every file its paths name.
#pragma once

// Makes the data folder the emulated current directory: the folder named by
// QZV2_DATA; else, when the running program is `builtProgram`, the demo world
// built beside it; else the process's current directory. False, told on
// stderr, when QZV2_DATA names no folder.
bool chooseDataFolder(const char* builtProgram, const char* builtDemo);
