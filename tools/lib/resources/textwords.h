// The text sources of the tools: whole files read with a bound, and the
// words of a line, separated by blanks (a word in double quotes may hold
// blanks).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Throws HresError when a quote is not closed.
std::vector<std::string> splitWords(const std::string& line);

// The bytes of a file, at most `most` of them; throws HresError naming the
// path and the `what` when the file cannot be read, is a folder or is longer.
std::string readToolFile(const std::string& path, const char* what, size_t most);
