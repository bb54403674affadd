// The script program with which tests and fuzz targets call built-ins: class
// 1, which every prototype of the demo world names, leaves the engine's
// events to the engine and reaches member built-in k as method 144 + k;
// export 2 is the function `body` (which ends leaving a word on the stack);
// class 3 reaches the three mission members as methods 0 to 2. The code
// segment's strings are those of BuiltinString.
#pragma once

#include <initializer_list>
#include <string>

constexpr int kMemberMethodBase = 144;
constexpr int kBuiltinMainEntry = 2;
constexpr int kMissionMembersClass = 3;
// The last entry of the program's export table.
constexpr int kBuiltinLastExport = kMissionMembersClass;

enum BuiltinString { kHello, kNamed, kTraveller, kCode, kLetterOnly, kSound, kStringCount };

std::string builtinProgramText(const std::string& body);
// Pushes the words so that the first is on top, as a call takes them.
std::string pushWords(std::initializer_list<int> words);
// Assembles the program and writes it as a resource file at `path`.
void writeBuiltinProgram(const std::string& body, const char* path);
