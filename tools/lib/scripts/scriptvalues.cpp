// Values: numbers, names and their sums, code targets and places.
#include "tools/lib/scripts/scriptassembler.h"

namespace scriptasm {

int64_t Assembler::knownValue(Cursor& c) {
    // An error ends the assembly, so the flag needs no reset on the way out.
    known_ = true;
    const int64_t value = expr(c);
    known_ = false;
    return value;
}

// An offset in the current code segment: a label of it or a number.
int64_t Assembler::target(Cursor& c) {
    if (const Token* token = c.peek(); final_ && token != nullptr && token->kind == Token::Name) {
        const auto found = symbols_.find(token->text);
        if (found != symbols_.end() && found->second.kind == Symbol::Label &&
            &segments_[found->second.seg] != current_)
            throw ScriptToolError(token->text + " lies in another segment");
    }
    const int64_t off = expr(c);
    if (off < 0 || off >= 0x8000)
        throw ScriptToolError("code offsets run from 0 to 32767");
    return off;
}

// (segment, offset): a label, a segment's start, or two values.
Place Assembler::location(Cursor& c) {
    const Token* token = c.peek();
    const Token* after = c.peek(1);
    if (token != nullptr && token->kind == Token::Name &&
        (after == nullptr || !isOperator(*after))) {
        c.next();
        const auto found = symbols_.find(token->text);
        if (found == symbols_.end()) {
            if (final_)
                throw ScriptToolError("unknown name \"" + token->text + "\"");
            return {0, 0};
        }
        if (found->second.kind == Symbol::Label)
            return {static_cast<int64_t>(found->second.seg), found->second.value};
        if (found->second.kind == Symbol::Segment)
            return {found->second.value, 0};
        throw ScriptToolError(token->text + " is not a label or a segment");
    }
    const int64_t seg = expr(c);
    c.expect(',');
    return {seg, expr(c)};
}

bool Assembler::isOperator(const Token& token) {
    return token.is('+') || token.is('-') || token.is(',');
}

// Sums are checked: constants built from constants could otherwise double
// past 64 bits and wrap to a value that fits a word.
int64_t Assembler::expr(Cursor& c) {
    int64_t value = term(c);
    while (true) {
        bool overflow = false;
        if (c.accept('+'))
            overflow = __builtin_add_overflow(value, term(c), &value);
        else if (c.accept('-'))
            overflow = __builtin_sub_overflow(value, term(c), &value);
        else
            return value;
        if (overflow)
            throw ScriptToolError("the value passes 64 bits");
    }
}

int64_t Assembler::term(Cursor& c) {
    // A few signs in a row may be meant; a long run is a slip.
    constexpr int kMostSigns = 8;
    int signs = 0;
    while (c.accept('-'))
        if (++signs > kMostSigns)
            throw ScriptToolError("more than 8 signs before a value");
    int64_t value = unsignedTerm(c);
    if (signs % 2 != 0 && __builtin_sub_overflow(0, value, &value))
        throw ScriptToolError("the value passes 64 bits");
    return value;
}

int64_t Assembler::unsignedTerm(Cursor& c) {
    if (c.accept('@')) {
        const std::string name = c.name();
        const auto found = exported_.find(name);
        if (found != exported_.end())
            return found->second;
        if (final_ || known_)
            throw ScriptToolError(name + " is not exported");
        return 0;
    }
    const Token& token = c.next();
    if (token.kind == Token::Number)
        return token.number;
    if (token.kind != Token::Name)
        throw ScriptToolError("expected a value, not \"" + token.text + "\"");
    const auto found = symbols_.find(token.text);
    if (found != symbols_.end())
        return found->second.value;
    if (final_ || known_)
        throw ScriptToolError("unknown name \"" + token.text + "\"");
    return 0;
}

void Assembler::define(const std::string& name, Symbol::Kind kind, int64_t value) {
    const size_t seg = current_ == nullptr ? 0 : static_cast<size_t>(current_ - segments_.data());
    if (!final_) {
        if (!symbols_.emplace(name, Symbol{kind, seg, value}).second)
            throw ScriptToolError(name + " is defined twice");
    } else if (kind == Symbol::Const) {
        symbols_[name].value = value;
    }
}

}  // namespace scriptasm
