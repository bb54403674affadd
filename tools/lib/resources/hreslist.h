// Lists a resource file through the engine's own reader, so that the tools
// show exactly what the game reads: each group with its offset and size,
// and each resource with its identifier, offset, size and, for an external
// one, the name of its file.
#pragma once

#include <ostream>
#include <string>

// Needs a main heap (ToolHeap). False when the file cannot be read as a
// resource file; what is wrong goes to `errors`.
bool listResourceFile(const std::string& path, std::ostream& out, std::ostream& errors);
