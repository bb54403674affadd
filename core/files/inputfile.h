// Whole input files read with a bound: the settings files, the text of an
// input script, a tool's source or description, a file packed as a resource,
// a voice stream to decode. A folder, a file that cannot be read and a file
// longer than the bound (a device such as /dev/zero never ends) are faults
// with a message, never an empty text or a read without end. The game, the
// hosts and the tools all read with it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

// The bytes of the file at `path`, at most `most` of them. On a fault:
// nothing, and `error` says "<path>: cannot read the <what>", "<path>: the
// <what> is a folder" or "<path>: the <what> is larger than <most> bytes".
std::optional<std::string> readInputFile(const std::string& path, const char* what, size_t most,
                                         std::string& error);
