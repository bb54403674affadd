// The game's directory as the uninstaller names it. Its command line carries
// the option -c, followed, quoted or not, by the path of a file in the game's
// directory:
//
//     UNINST.EXE -f"C:\GAMES\QZV2\UNINST.ISU" -c"C:\GAMES\QZV2\QZVUNINS.DLL"
//
// The command line is outside input: the option counts only where an
// argument starts, and a path too long for Windows names no directory.
#pragma once

#include <string>
#include <string_view>

#include "windows/winpath/winpath.h"

// The directory of the path after -c, with its final backslash; empty when
// there is no such option or its path has no directory. A quoted path ends at
// its closing quote (or with the line); an unquoted one runs to the end of
// the line, spaces and all.
std::string getGameDirectoryFromCommandLine(std::string_view commandLine, LeadByteTest isLeadByte);
