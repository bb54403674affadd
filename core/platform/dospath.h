// DOS file names on the host's file system. Backslashes become slashes; a
// file or folder that exists is found whatever the case of its name; a new
// file is created with the name as given.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// The host path of a DOS name, each existing component matched without
// regard to case.
std::string hostPath(std::string_view dosName);

std::FILE* dosOpen(std::string_view dosName, const char* mode);
bool dosExists(std::string_view dosName);
bool dosRemove(std::string_view dosName);
// Replaces `to` by `from` in one step.
bool dosRename(std::string_view from, std::string_view to);
// DOS function 3Bh.
bool dosChangeDirectory(std::string_view dosName);
