/*
 * Takes the game's directory from the -c option of a command line. The option is found first, then
 * its path is cut out, with or without quotes, and last the directory part is split off. An empty
 * string stands for a missing option and for a path that is too long.
 */
#include "windows/uninstall/gamedirectory.h"

namespace {

constexpr std::string_view kOption = "-c";

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Offset of the first argument after the program's name that starts with
// the option, or npos. Blanks inside double quotes belong to the argument.
std::size_t findOption(std::string_view commandLine, LeadByteTest isLeadByte) {
    std::size_t found = std::string_view::npos;
    bool quoted = false;
    bool blankBefore = false;
    bool pastProgram = false;
    forEachCharacter(commandLine, isLeadByte, [&](std::size_t at, bool single) {
        if (found != std::string_view::npos)
            return;
        // A character of more than one byte is read as zero here, so none of its bytes can pass
        // for a blank or a quote.
        const char c = single ? commandLine[at] : '\0';
        if (!quoted && isBlank(c)) {
            blankBefore = true;
            pastProgram = true;
            return;
        }
        if (blankBefore && pastProgram && commandLine.substr(at).starts_with(kOption))
            found = at;
        blankBefore = false;
        if (c == '"')
            quoted = !quoted;
    });
    return found;
}

// The path that the option's argument gives.
std::string_view optionPath(std::string_view rest, LeadByteTest isLeadByte) {
    // Without an opening quote the path runs to the end of the command line, blanks included.
    if (!rest.starts_with('"'))
        return rest;
    rest.remove_prefix(1);
    std::size_t end = rest.size();
    forEachCharacter(rest, isLeadByte, [&](std::size_t at, bool single) {
        // An end still equal to the size means no quote has been seen yet, so the first one
        // counts; if none comes, the whole rest is the path.
        if (single && rest[at] == '"' && end == rest.size())
            end = at;
    });
    return rest.substr(0, end);
}

}  // namespace

std::string getGameDirectoryFromCommandLine(std::string_view commandLine, LeadByteTest isLeadByte) {
    const std::size_t option = findOption(commandLine, isLeadByte);
    if (option == std::string_view::npos)
        return {};
    const std::string_view path =
        optionPath(commandLine.substr(option + kOption.size()), isLeadByte);
    if (path.size() >= kMaxPath)
        return {};
    return std::string(splitPath(path, isLeadByte).directory);
}
