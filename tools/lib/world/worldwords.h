// The words of a world source statement: its leading words, then
// `key=value` attributes and bare flags, and the numbers and names they
// hold. Every reader throws HresError with a message that says what was
// read; the statement reader puts the file and line before it.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

// A number written in decimal or, after 0x, in hexadecimal, from `least` to
// `most`; `what` names it in the message.
int64_t parseNumber(const std::string& text, int64_t least, int64_t most, const std::string& what);
// A height in units: a multiple of 8 from 0 to 8 * `mostSteps`; gives steps.
int64_t parseHeightSteps(const std::string& text, int64_t mostSteps, const std::string& what);
// Words joined by commas.
std::vector<std::string> splitList(const std::string& text);
// Names are letters, digits, '_' and '-'.
void checkName(const std::string& name, const char* what);

class Attributes {
public:
    // The words from `first` on; every key must be one of `keys`, and a word
    // without '=' one of `flags`.
    Attributes(const std::vector<std::string>& words, size_t first,
               std::initializer_list<const char*> keys,
               std::initializer_list<const char*> flags = {});

    bool has(const std::string& key) const { return values_.count(key) != 0; }
    const std::string& text(const std::string& key) const;
    int64_t number(const std::string& key, int64_t least, int64_t most, int64_t otherwise) const;
    std::vector<std::string> list(const std::string& key) const;
    // A list of exactly `count` numbers from `least` to `most`.
    std::vector<int64_t> numbers(const std::string& key, size_t count, int64_t least,
                                 int64_t most) const;
    void require(const std::string& key) const;

private:
    std::map<std::string, std::string> values_;
};
