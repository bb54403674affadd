// DOS file names on the host's file system. Backslashes become slashes; a
// file or folder that exists is found whatever the case of its name; a new
// file is created with the name as given. A relative name is found in the
// emulated drive's current directory, which is kept apart from the process's
// own: paths the user gives the host stay relative to where the program was
// started.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// The host path of a DOS name, each existing component matched without
// regard to case.
std::string hostPath(std::string_view dosName);

// The emulated current directory as a host folder; empty, the start value,
// is the process's current directory.
const std::string& dosCurrentDirectory();
void setDosCurrentDirectory(std::string hostFolder);

std::FILE* dosOpen(std::string_view dosName, const char* mode);
bool dosExists(std::string_view dosName);
bool dosRemove(std::string_view dosName);
// Replaces `to` by `from` in one step.
bool dosRename(std::string_view from, std::string_view to);
// DOS function 3Bh: changes the emulated current directory.
bool dosChangeDirectory(std::string_view dosName);
