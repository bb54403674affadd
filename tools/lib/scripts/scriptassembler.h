// The script assembler's working state, shared by its source files: the
// segments being laid out, the names defined, and the statement readers.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tools/lib/scripts/scriptgroup.h"
#include "tools/lib/scripts/scriptlex.h"

namespace scriptasm {

enum class SegKind { Data, Exports, Code, Class, Plain };
// What an operand of the form name[...] may address.
enum class OperandUse { Address, Bit, Object };

struct Symbol {
    enum Kind { Label, Segment, Const, String } kind;
    size_t seg;  // where a label lies
    int64_t value;
};

struct Segment {
    Segment(SegKind k, RES_ID i) : kind(k), id(i) {}

    SegKind kind;
    RES_ID id;
    std::vector<uint8_t> bytes;
    std::vector<std::string> strings;                        // a code segment's table
    std::map<int64_t, std::pair<int64_t, int64_t>> methods;  // a class's table
    bool started = false;
};

// A segment and an offset.
using Place = std::pair<int64_t, int64_t>;

class Assembler {
public:
    // The first pass learns where every name lies; the second, with all
    // names known, writes the bytes. Sizes never depend on values, so both
    // passes lay the program out alike.
    ScriptProgram assemble(const std::vector<std::string>& lines, const std::string& source);

private:
    // Statements (scriptasm.cpp).
    void line(const std::vector<Token>& tokens);
    bool directive(const std::string& word, Cursor& c);
    void startSegment(const std::string& word, Cursor& c);
    void exportEntry(Cursor& c);
    bool dataItem(const std::string& word, Cursor& c);
    void finish();
    int64_t here();
    void need(const char* what);
    Segment& in(SegKind kind, const char* what);
    void room(size_t n);
    void byte8(int64_t value);
    void word16(int64_t value);

    // Instructions and their operands (scriptinstr.cpp).
    void instruction(const std::string& word, Cursor& c);
    void branchPairs(Cursor& c, bool weighted);
    void operand(Cursor& c, OperandUse use, int depth);

    // Values and names (scriptvalues.cpp).
    int64_t target(Cursor& c);
    Place location(Cursor& c);
    static bool isOperator(const Token& token);
    int64_t expr(Cursor& c);
    // A value whose names are all defined on earlier lines, for the
    // statements whose value the first pass must know (a size, a constant).
    int64_t knownValue(Cursor& c);
    int64_t term(Cursor& c);
    int64_t unsignedTerm(Cursor& c);
    void define(const std::string& name, Symbol::Kind kind, int64_t value);

    bool final_ = false;
    bool known_ = false;
    std::vector<Segment> segments_;
    Segment* current_ = nullptr;
    std::map<std::string, Symbol> symbols_;
    std::map<std::string, int64_t> exported_;
};

}  // namespace scriptasm
