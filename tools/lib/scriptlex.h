// The words of the script assembly language: names, numbers, quoted texts
// and punctuation, one line at a time, and the escapes of quoted texts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct Token {
    enum Kind { Name, Number, Text, Punct };
    Kind kind;
    std::string text;  // a text's raw characters between the quotes, escapes unread
    int64_t number = 0;

    bool is(char punct) const { return kind == Punct && text[0] == punct; }
};

// The tokens of a line up to its comment (";"). Throws ScriptToolError.
std::vector<Token> tokenize(std::string_view line);
// The bytes a quoted text stands for: \n, \t, \", \\ and \xNN are escapes.
std::string unescapeText(std::string_view raw);
// The quoted form of bytes, the inverse of unescapeText.
std::string quoteText(std::string_view bytes);
