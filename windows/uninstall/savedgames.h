// The saved games that the uninstall hook offers to remove: the files the
// game writes in its directory, NNN.SAV (the player's slots and the start
// snapshot 999), and only in a directory that holds the game's program.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "windows/winpath/winpath.h"

bool isSavedGameName(std::string_view fileName);

// The names of the files (not the folders) in a directory given with its
// final backslash.
using ListFiles = std::function<std::vector<std::string>(const std::string& directory)>;

// Full paths of the saved games in the game directory that the command line
// names; none when it names none, or one without the game's program.
std::vector<std::string> savedGamesToRemove(std::string_view commandLine, LeadByteTest isLeadByte,
                                            const ListFiles& listFiles);
