/*
 * Parses the parts of a statement: numbers, heights, comma lists, names and attributes. Text that
 * does not fit throws HresError at once, so callers get values already within the range they asked
 * for. Attributes sorts its words into a table when it is made, and its getters parse the stored
 * text on demand through the free functions. A getter without a default throws when the key is
 * missing.
 */
#include "tools/lib/world/worldwords.h"

#include <algorithm>
#include <cctype>

#include "tools/lib/resources/hreswriter.h"

int64_t parseNumber(const std::string& text, int64_t least, int64_t most, const std::string& what) {
    // A bare "0x" is too short to be hexadecimal; it is read as decimal and fails at the 'x'.
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const std::string digits = hex ? text.substr(2) : text;
    // A minus is for decimal only: "-0x10" is refused.
    const bool negative = !hex && !digits.empty() && digits[0] == '-';
    const std::string body = negative ? digits.substr(1) : digits;
    const auto isDigit = [hex](char c) {
        return hex ? std::isxdigit(static_cast<unsigned char>(c)) != 0
                   : std::isdigit(static_cast<unsigned char>(c)) != 0;
    };
    // Nine digits at most, leading zeros included, so stoll cannot overflow: even nine hexadecimal
    // F's stay below 2^36. The digit test also refuses the blanks and plus sign that stoll would
    // accept.
    if (body.empty() || body.size() > 9 || !std::all_of(body.begin(), body.end(), isDigit))
        throw HresError(what + " \"" + text + "\" is not a number");
    int64_t value = std::stoll(body, nullptr, hex ? 16 : 10);
    if (negative)
        value = -value;
    if (value < least || value > most)
        throw HresError(what + " " + text + " is not in " + std::to_string(least) + ".." +
                        std::to_string(most));
    return value;
}

int64_t parseHeightSteps(const std::string& text, int64_t mostSteps, const std::string& what) {
    // With mostSteps 32 the range is 0 to 256 units: "24" gives 3 steps, "20" is no multiple and
    // "264" is too high.
    const int64_t units = parseNumber(text, 0, mostSteps * 8, what);
    if (units % 8 != 0)
        throw HresError(what + " " + text + " is not a multiple of 8 units");
    return units / 8;
}

std::vector<std::string> splitList(const std::string& text) {
    std::vector<std::string> items;
    size_t at = 0;
    while (true) {
        const size_t comma = text.find(',', at);
        // At the last item comma is npos, and the huge length left after subtracting takes the
        // rest of the text. Empty items are kept: "a,,b" gives three, and an empty text gives one.
        items.push_back(text.substr(at, comma - at));
        if (comma == std::string::npos)
            return items;
        at = comma + 1;
    }
}

void checkName(const std::string& name, const char* what) {
    // This keeps out the marks that split words elsewhere, such as ',', '=', '@' and '/'. The cast
    // is needed because isalnum is undefined for negative char values.
    const bool good = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-';
    });
    if (!good)
        throw HresError(std::string("\"") + name + "\" is not a " + what +
                        " name (letters, digits, _ and -)");
}

Attributes::Attributes(const std::vector<std::string>& words, size_t first,
                       std::initializer_list<const char*> keys,
                       std::initializer_list<const char*> flags) {
    for (size_t i = first; i < words.size(); ++i) {
        const std::string& word = words[i];
        // The first '=' splits the word, so a value may hold another. Without one, the key is the
        // whole word and must be a flag: an attribute name alone is refused.
        const size_t equals = word.find('=');
        const std::string key = word.substr(0, equals);
        const auto& allowed = equals == std::string::npos ? flags : keys;
        if (std::none_of(allowed.begin(), allowed.end(),
                         [&](const char* name) { return key == name; }))
            throw HresError("unknown " +
                            std::string(equals == std::string::npos ? "word" : "attribute") +
                            " \"" + key + "\"");
        if (has(key))
            throw HresError("\"" + key + "\" is given twice");
        // A flag is stored with an empty text, so has() is the way to ask for it.
        values_[key] = equals == std::string::npos ? "" : word.substr(equals + 1);
    }
}

const std::string& Attributes::text(const std::string& key) const {
    require(key);
    return values_.at(key);
}

int64_t Attributes::number(const std::string& key, int64_t least, int64_t most,
                           int64_t otherwise) const {
    // The default is returned as it is, without the range check.
    return has(key) ? parseNumber(text(key), least, most, key) : otherwise;
}

std::vector<std::string> Attributes::list(const std::string& key) const {
    return splitList(text(key));
}

std::vector<int64_t> Attributes::numbers(const std::string& key, size_t count, int64_t least,
                                         int64_t most) const {
    const std::vector<std::string> items = list(key);
    if (items.size() != count)
        throw HresError(key + " needs " + std::to_string(count) + " numbers separated by commas");
    std::vector<int64_t> values;
    for (const std::string& item : items)
        values.push_back(parseNumber(item, least, most, key));
    return values;
}

void Attributes::require(const std::string& key) const {
    if (!has(key))
        throw HresError("\"" + key + "=\" is missing");
}
