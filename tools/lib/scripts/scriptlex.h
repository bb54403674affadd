// The words of the script assembly language: names, numbers, quoted texts
// and punctuation, one line at a time, and the escapes of quoted texts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/lib/scripts/scriptgroup.h"

namespace scriptasm {

struct Token {
    enum Kind { Name, Number, Text, Punct };
    Kind kind;
    std::string text;  // a text's raw characters between the quotes, escapes unread
    int64_t number = 0;

    bool is(char punct) const { return kind == Punct && text[0] == punct; }
};

// Reads the tokens of a line one by one; throws ScriptToolError.
class Cursor {
public:
    explicit Cursor(const std::vector<Token>& tokens, size_t at) : tokens_(tokens), at_(at) {}
    bool atEnd() const { return at_ == tokens_.size(); }
    const Token* peek(size_t ahead = 0) const {
        return at_ + ahead < tokens_.size() ? &tokens_[at_ + ahead] : nullptr;
    }
    const Token& next() {
        if (atEnd())
            throw ScriptToolError("the line ends too soon");
        return tokens_[at_++];
    }
    bool accept(char punct) {
        if (!atEnd() && tokens_[at_].is(punct)) {
            ++at_;
            return true;
        }
        return false;
    }
    void expect(char punct) {
        if (!accept(punct))
            throw ScriptToolError(std::string("expected \"") + punct + "\"");
    }
    std::string name() {
        const Token& token = next();
        if (token.kind != Token::Name)
            throw ScriptToolError("expected a name, not \"" + token.text + "\"");
        return token.text;
    }
    void end() const {
        if (!atEnd())
            throw ScriptToolError("unexpected \"" + tokens_[at_].text + "\"");
    }
    // Whether '=' comes before the next ',' or the end: a pair value=target.
    bool pairAhead() const {
        for (size_t i = at_; i < tokens_.size() && !tokens_[i].is(','); ++i)
            if (tokens_[i].is('='))
                return true;
        return false;
    }

private:
    const std::vector<Token>& tokens_;
    size_t at_;
};

// The tokens of a line up to its comment (";"). Throws ScriptToolError.
std::vector<Token> tokenize(std::string_view line);
// The bytes a quoted text stands for: \n, \t, \", \\ and \xNN are escapes.
std::string unescapeText(std::string_view raw);
// The quoted form of bytes, the inverse of unescapeText.
std::string quoteText(std::string_view bytes);

}  // namespace scriptasm
