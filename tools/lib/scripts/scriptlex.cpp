/*
 * Splits a line of script assembly into tokens and converts quoted texts between their written
 * form and their bytes. tokenize chooses a branch by the first character of each token, and number
 * and the quote branch then find where it ends. A text token keeps its escapes as written, so
 * whoever needs the bytes passes it on to unescapeText; quoteText goes the other way. Bad input
 * throws ScriptToolError, and no state is kept between calls.
 */
#include "tools/lib/scripts/scriptlex.h"

#include <cctype>

#include "tools/lib/scripts/scriptgroup.h"

namespace scriptasm {

namespace {

bool isNameStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == '.';
}
bool isNameChar(char c) {
    return isNameStart(c) || std::isdigit(static_cast<unsigned char>(c));
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// Expects `at` on a digit and leaves it just after the number. Letters, '_' and '.' are taken in
// too, so 12ab is an error and not 12 followed by a name. A minus sign is a token of its own.
Token number(std::string_view line, size_t& at) {
    const size_t start = at;
    int base = 10;
    if (line.substr(at, 2) == "0x" || line.substr(at, 2) == "0X") {
        base = 16;
        at += 2;
    }
    int64_t value = 0;
    size_t digits = 0;
    for (; at < line.size() && isNameChar(line[at]); ++at, ++digits) {
        const int d = hexDigit(line[at]);
        // The size is tested before the digit is added: 0xFFFFFFFF passes, since its first seven
        // digits give 0xFFFFFFF, but a ninth significant digit throws. Decimal numbers end at
        // 2684354559.
        if (d < 0 || d >= base || value > 0xFFFFFFF)
            throw ScriptToolError("bad number \"" +
                                  std::string(line.substr(start, at + 1 - start)) + "\"");
        value = value * base + d;
    }
    if (digits == 0)
        throw ScriptToolError("bad number");
    return {Token::Number, std::string(line.substr(start, at - start)), value};
}

}  // namespace

std::vector<Token> tokenize(std::string_view line) {
    std::vector<Token> tokens;
    size_t at = 0;
    while (at < line.size()) {
        const char c = line[at];
        if (c == ';')
            break;
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++at;
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            tokens.push_back(number(line, at));
        } else if (isNameStart(c)) {
            const size_t start = at;
            while (at < line.size() && isNameChar(line[at]))
                ++at;
            tokens.push_back({Token::Name, std::string(line.substr(start, at - start))});
        } else if (c == '"') {
            size_t end = at + 1;
            // A backslash takes the next character with it, so \" does not close the text. At the
            // end of the line this can step past the size, hence the >= below.
            while (end < line.size() && line[end] != '"')
                end += line[end] == '\\' ? 2 : 1;
            if (end >= line.size())
                throw ScriptToolError("a quote is not closed");
            tokens.push_back({Token::Text, std::string(line.substr(at + 1, end - at - 1))});
            at = end + 1;
        } else if (std::string_view(",[]=:@+-").find(c) != std::string_view::npos) {
            tokens.push_back({Token::Punct, std::string(1, c)});
            ++at;
        } else {
            throw ScriptToolError(std::string("unexpected \"") + c + "\"");
        }
    }
    return tokens;
}

std::string unescapeText(std::string_view raw) {
    std::string out;
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '\\') {
            out += raw[i];
            continue;
        }
        // A lone backslash at the end gives '\0', which no branch accepts, so it throws.
        const char e = i + 1 < raw.size() ? raw[++i] : '\0';
        if (e == 'n') {
            out += '\n';
        } else if (e == 't') {
            out += '\t';
        } else if (e == '"' || e == '\\') {
            out += e;
        } else if (e == 'x' && i + 2 < raw.size() && hexDigit(raw[i + 1]) >= 0 &&
                   hexDigit(raw[i + 2]) >= 0) {
            // For \x41 this is 4 * 16 + 1 = 65, the letter A.
            out += static_cast<char>(hexDigit(raw[i + 1]) * 16 + hexDigit(raw[i + 2]));
            i += 2;
        } else {
            throw ScriptToolError("bad escape in \"" + std::string(raw) + "\"");
        }
    }
    return out;
}

std::string quoteText(std::string_view bytes) {
    static const char kHex[] = "0123456789abcdef";
    std::string out = "\"";
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (u < 0x20 || u >= 0x7F) {
            // A tab comes out as \x09. The fixed two digits keep a following character such as 'a'
            // from being read as part of the byte.
            out += "\\x";
            out += kHex[u >> 4];
            out += kHex[u & 15];
        } else {
            out += c;
        }
    }
    return out + "\"";
}

}  // namespace scriptasm
