/*
 * Splits source lines into words and reads whole source files, turning a failure of either into
 * HresError.
 */
#include "tools/lib/resources/textwords.h"

#include <optional>

#include "core/files/inputfile.h"
#include "tools/lib/resources/hreswriter.h"

std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    size_t at = 0;
    while (true) {
        at = line.find_first_not_of(" \t\r", at);
        if (at == std::string::npos)
            return words;
        // A quote counts only at the start of a word: ab"c d" gives ab"c and d", while "" gives an
        // empty word.
        if (line[at] == '"') {
            const size_t close = line.find('"', at + 1);
            if (close == std::string::npos)
                throw HresError("a quote is not closed");
            words.push_back(line.substr(at + 1, close - at - 1));
            at = close + 1;
        } else {
            // For the last word end may be npos; substr then stops at the line's end and the next
            // search finds nothing.
            const size_t end = line.find_first_of(" \t\r", at);
            words.push_back(line.substr(at, end - at));
            at = end;
        }
    }
}

std::string readToolFile(const std::string& path, const char* what, size_t most) {
    std::string error;
    std::optional<std::string> bytes = readInputFile(path, what, most, error);
    if (!bytes)
        throw HresError(error);
    return std::move(*bytes);
}
