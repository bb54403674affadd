// Windows paths as the disc helpers meet them: byte strings in the system's
// ANSI code page. In a double-byte code page the second byte of a character
// may have the value of a backslash, so every walk over a path goes forward
// character by character, told by the caller which bytes lead a pair (on
// Windows, IsDBCSLeadByte).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The longest path Windows' file calls take, its terminating zero included.
inline constexpr std::size_t kMaxPath = 260;

// The game's program: both helpers know the install directory by it.
inline constexpr std::string_view kGameProgram = "QZV2.EXE";

using LeadByteTest = bool (*)(unsigned char);

// A test for single-byte code pages: no byte leads a pair.
bool noLeadBytes(unsigned char);

// Calls `step` with the offset of every character of `text` and whether it is
// a single byte; a lead byte at the very end stands alone.
template <typename Step>
void forEachCharacter(std::string_view text, LeadByteTest isLeadByte, Step step) {
    for (std::size_t i = 0; i < text.size();) {
        const bool pair = isLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size();
        step(i, !pair);
        i += pair ? 2 : 1;
    }
}

struct SplitPath {
    std::string_view directory;  // up to and with the last backslash; empty without one
    std::string_view fileName;   // the rest
};

// Splits at the last backslash that is a character of its own.
SplitPath splitPath(std::string_view path, LeadByteTest isLeadByte);

// The path with a backslash at its end: added unless its last character is
// one already.
std::string withFinalBackslash(std::string_view path, LeadByteTest isLeadByte);

// Whether two names are the same to Windows' file system, which ignores the
// case of ASCII letters.
bool sameFileName(std::string_view a, std::string_view b);
