/*
 * Splits, completes and compares path strings. Splitting and completing share one forward scan for
 * the last real backslash, while names are compared byte by byte.
 */
#include "windows/winpath/winpath.h"

bool noLeadBytes(unsigned char) {
    return false;
}

namespace {

// Offset of the last backslash character, or npos.
std::size_t lastBackslash(std::string_view path, LeadByteTest isLeadByte) {
    std::size_t found = std::string_view::npos;
    // A pair reports its first byte's offset with single false, so a second byte equal to a
    // backslash is never tested.
    forEachCharacter(path, isLeadByte, [&](std::size_t at, bool single) {
        if (single && path[at] == '\\')
            found = at;
    });
    return found;
}

}  // namespace

SplitPath splitPath(std::string_view path, LeadByteTest isLeadByte) {
    const std::size_t at = lastBackslash(path, isLeadByte);
    if (at == std::string_view::npos)
        return {{}, path};
    return {path.substr(0, at + 1), path.substr(at + 1)};
}

std::string withFinalBackslash(std::string_view path, LeadByteTest isLeadByte) {
    std::string result(path);
    // The empty test is needed: size() - 1 would wrap to npos, match the failed search and leave
    // the backslash out.
    if (path.empty() || lastBackslash(path, isLeadByte) != path.size() - 1)
        result += '\\';
    return result;
}

bool sameFileName(std::string_view a, std::string_view b) {
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; };
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upper(a[i]) != upper(b[i]))
            return false;
    return true;
}
