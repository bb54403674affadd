// Resource identifiers as the tools write them: the four characters, with a
// byte that is not a printable character (or is a blank or a backslash)
// written as \xNN and a backslash as \\, so that "TILE" and "MAP\x01" read
// back as the identifiers they name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/resources/resfile.h"

std::string formatResId(RES_ID id);
// The identifier, or nothing when the text is not exactly four characters.
std::optional<RES_ID> parseResId(std::string_view text);
