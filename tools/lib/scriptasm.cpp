/*
 * Assembles script source into a list of segments, each an identifier with its bytes. Every line
 * is tokenized and read from left to right through a Cursor; its statement is tried as a
 * directive, then as a data item and last as an instruction. Statements append to the segment that
 * current_ points to, while names go into symbols_ and export numbers into exported_, which both
 * outlive the first of the two passes. finish() closes each pass with the tables that can be laid
 * out only when a segment's content is complete.
 */
#include "tools/lib/scriptasm.h"

#include <fstream>
#include <map>
#include <sstream>

#include "script/opcodes.h"
#include "tools/lib/residtext.h"
#include "tools/lib/scriptlex.h"

namespace {

enum class SegKind { Data, Exports, Code, Class, Plain };
// What an operand of the form name[...] may address.
enum class OperandUse { Address, Bit, Object };

// The meaning of value follows the kind: a label's offset in its segment, a segment's index in
// segments_, a constant's value, or a string's number in its code segment, counted from 0.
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
    // Ordered by method number, so that finish() finds the highest one in the last entry.
    std::map<int64_t, std::pair<int64_t, int64_t>> methods;  // a class's table
    // Tested only for the data segment, since each of the other segment statements makes a new
    // segment.
    bool started = false;
};

// Comes out as four 0xFF bytes, both for the word none and for numbers a class leaves out.
constexpr std::pair<int64_t, int64_t> kNoMethod{-1, 0xFFFF};

// Reads the tokens of one line from left to right. It keeps a reference to the list, so the list
// must outlive the cursor and the pointers and references that peek() and next() hand out.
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
    // Moves on only when the punctuation matches, so a caller can probe for an optional sign or
    // comma.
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
    // Called once a whole statement is read, so that leftover tokens are an error instead of being
    // ignored.
    void end() const {
        if (!atEnd())
            throw ScriptToolError("unexpected \"" + tokens_[at_].text + "\"");
    }
    // Whether '=' comes before the next ',' or the end: a pair value=target.
    bool pairAhead() const {
        // The comma ends the search: with the cursor at b in "b, 2=c", the later pair does not
        // count.
        for (size_t i = at_; i < tokens_.size() && !tokens_[i].is(','); ++i)
            if (tokens_[i].is('='))
                return true;
        return false;
    }

private:
    const std::vector<Token>& tokens_;
    size_t at_;
};

class Assembler {
public:
    // The first pass learns where every name lies; the second, with all
    // names known, writes the bytes. Sizes never depend on values, so both
    // passes lay the program out alike.
    ScriptProgram assemble(const std::vector<std::string>& lines, const std::string& source) {
        for (final_ = false;; final_ = true) {
            // The segments are rebuilt in each pass while symbols_ and exported_ stay, which is
            // how the second pass knows names used before their definition. The two fixed segments
            // take indexes 0 and 1, so the first one a source adds has index 2.
            segments_ = {Segment(SegKind::Data, kDataSegmentId),
                         Segment(SegKind::Exports, kExportTableId)};
            // The export table opens with two zero bytes, which exportEntry() subtracts when it
            // numbers the entries.
            segments_[1].bytes = {0, 0};
            // The old pointer would aim into the replaced list. Null also lets need() and in()
            // refuse content that comes before any segment statement.
            current_ = nullptr;
            for (size_t n = 0; n < lines.size(); ++n) {
                try {
                    line(tokenize(lines[n]));
                } catch (const ScriptToolError& error) {
                    throw ScriptToolError(source + ":" + std::to_string(n + 1) + ": " +
                                          error.what());
                }
            }
            // No single line is at fault here, so the message carries the source name alone.
            try {
                finish();
            } catch (const ScriptToolError& error) {
                throw ScriptToolError(source + ": " + error.what());
            }
            if (final_)
                break;
        }
        ScriptProgram program;
        // The program keeps the order of segments_, because references inside the bytes name a
        // segment by its index.
        for (Segment& segment : segments_)
            program.push_back({segment.id, std::move(segment.bytes)});
        return program;
    }

private:
    void line(const std::vector<Token>& tokens) {
        size_t at = 0;
        if (tokens.size() >= 2 && tokens[0].kind == Token::Name && tokens[1].is(':')) {
            // The label is defined before the statement behind it is read, so it takes the offset
            // at which that statement's bytes begin. A line may also hold nothing but the label.
            define(tokens[0].text, Symbol::Label, here());
            at = 2;
        }
        Cursor c(tokens, at);
        if (c.atEnd())
            return;
        const std::string word = c.name();
        // Both return false without reading a token or writing a byte when the word is not theirs.
        // Their words therefore win over an opcode of the same name.
        if (!directive(word, c) && !dataItem(word, c))
            instruction(word, c);
        c.end();
    }

    bool directive(const std::string& word, Cursor& c) {
        if (word == "data") {
            if (segments_[0].started)
                throw ScriptToolError("the data segment is started twice");
            segments_[0].started = true;
            current_ = &segments_[0];
        } else if (word == "code" || word == "class" || word == "segment" || word == "array") {
            startSegment(word, c);
        } else if (word == "export") {
            exportEntry(c);
        } else if (word == "const") {
            const std::string name = c.name();
            c.expect('=');
            define(name, Symbol::Const, expr(c));
        } else if (word == "string") {
            Segment& code = in(SegKind::Code, "a string");
            const std::string name = c.name();
            const Token& text = c.next();
            if (text.kind != Token::Text)
                throw ScriptToolError("expected a quoted text");
            define(name, Symbol::String, static_cast<int64_t>(code.strings.size()));
            code.strings.push_back(unescapeText(text.text));
        } else if (word == "method") {
            Segment& table = in(SegKind::Class, "a method");
            const int64_t number = expr(c);
            if (number < 0 || number > 255)
                throw ScriptToolError("method numbers run from 0 to 255");
            // An entry has three forms: none keeps this value, builtin n gives -1 and n, and the
            // rest is read as a location. A label called none or builtin cannot be named here.
            std::pair<int64_t, int64_t> entry = kNoMethod;
            if (c.peek() != nullptr && c.peek()->kind == Token::Name && c.peek()->text == "none") {
                c.next();
            } else if (c.peek() != nullptr && c.peek()->kind == Token::Name &&
                       c.peek()->text == "builtin") {
                c.next();
                entry = {-1, expr(c)};
            } else {
                entry = location(c);
            }
            if (!table.methods.emplace(number, entry).second)
                throw ScriptToolError("method " + std::to_string(number) + " is given twice");
        } else {
            return false;
        }
        return true;
    }

    void startSegment(const std::string& word, Cursor& c) {
        const SegKind kind = word == "code"    ? SegKind::Code
                             : word == "class" ? SegKind::Class
                                               : SegKind::Plain;
        const std::string name = c.name();
        const int64_t elementSize = word == "array" ? expr(c) : 0;
        // The identifier follows from the segment's index unless a quoted text after the name
        // gives one.
        RES_ID id = defaultSegmentId(segments_.size());
        if (const Token* token = c.peek(); token != nullptr && token->kind == Token::Text) {
            const std::optional<RES_ID> given = parseResId(c.next().text);
            if (!given)
                throw ScriptToolError("\"" + token->text + "\" is not a four-character identifier");
            id = *given;
        }
        // The segment is not appended yet, so the size is the index it is about to get.
        define(name, Symbol::Segment, static_cast<int64_t>(segments_.size()));
        segments_.emplace_back(kind, id);
        // Appending may move the whole list in memory, so current_ is taken afresh afterwards.
        current_ = &segments_.back();
        current_->started = true;
        if (kind == SegKind::Code) {
            // The header: two unread bytes, then the string table's reference,
            // whose offset finish() fills in.
            word16(0);
            // The string table lies in the same segment, so the reference holds the segment's own
            // index. The header takes six bytes, which puts the first instruction at offset 6.
            word16(static_cast<int64_t>(segments_.size() - 1));
            word16(0);
        } else if (word == "array") {
            // The element size comes first, so the items of an array start at offset 2.
            word16(elementSize);
        }
    }

    void exportEntry(Cursor& c) {
        const Token* first = c.peek();
        // Only a name standing alone is recorded for @name; an export written as two values has no
        // name to be found by.
        const bool named = first != nullptr && first->kind == Token::Name && c.peek(1) == nullptr;
        const std::pair<int64_t, int64_t> at = location(c);
        Segment& table = segments_[1];
        // The bytes are pushed into the table directly, low byte first, because current_ still
        // points to the segment being written and must stay there.
        table.bytes.push_back(static_cast<uint8_t>(at.first));
        table.bytes.push_back(static_cast<uint8_t>(at.first >> 8));
        table.bytes.push_back(static_cast<uint8_t>(at.second));
        table.bytes.push_back(static_cast<uint8_t>(at.second >> 8));
        // Entries take four bytes each and count from 1: after the first the table holds 6 bytes,
        // and (6 - 2) / 4 is 1. Recording them in the first pass lets @name come before its
        // export. A name exported twice keeps its first number.
        if (named && !final_)
            exported_.emplace(first->text, static_cast<int64_t>((table.bytes.size() - 2) / 4));
    }

    bool dataItem(const std::string& word, Cursor& c) {
        if (word == "byte" || word == "word") {
            need("data item");
            do {
                word == "byte" ? byte8(expr(c)) : word16(expr(c));
            } while (c.accept(','));
        } else if (word == "ref") {
            need("data item");
            // The segment goes first and the offset second, the same order as in a far call.
            const std::pair<int64_t, int64_t> at = location(c);
            word16(at.first);
            word16(at.second);
        } else if (word == "text") {
            need("data item");
            const Token& text = c.next();
            if (text.kind != Token::Text)
                throw ScriptToolError("expected a quoted text");
            for (const char ch : unescapeText(text.text))
                byte8(static_cast<uint8_t>(ch));
            // With the closing zero, "ab" takes three bytes.
            byte8(0);
        } else if (word == "space") {
            need("data item");
            const int64_t n = expr(c);
            if (n < 0 || n > 0xFFFF)
                throw ScriptToolError("space runs from 0 to 65535 bytes");
            current_->bytes.insert(current_->bytes.end(), static_cast<size_t>(n), 0);
        } else {
            return false;
        }
        return true;
    }

    void instruction(const std::string& word, Cursor& c) {
        size_t code = 0;
        // The index in kOpcodes is the opcode byte itself. An entry may have a null name, so that
        // test has to come before the comparison, which reads the name.
        while (code < op::kOpcodes.size() &&
               (op::kOpcodes[code].name == nullptr || word != op::kOpcodes[code].name))
            ++code;
        if (code == op::kOpcodes.size())
            throw ScriptToolError("unknown statement \"" + word + "\"");
        // Called for its check alone: it throws before the opcode byte could land in a segment
        // that is not code.
        in(SegKind::Code, "an instruction");
        byte8(static_cast<int64_t>(code));
        switch (op::kOpcodes[code].operands) {
            case op::Operands::None:
                break;
            case op::Operands::Value:
            case op::Operands::Frame:
                word16(expr(c));
                break;
            case op::Operands::Address:
                operand(c, OperandUse::Address, 0);
                break;
            case op::Operands::Bit:
                operand(c, OperandUse::Bit, 0);
                break;
            case op::Operands::Call:
                byte8(expr(c));
                c.expect(',');
                word16(target(c));
                break;
            case op::Operands::CallFar: {
                byte8(expr(c));
                c.expect(',');
                const std::pair<int64_t, int64_t> at = location(c);
                word16(at.first);
                word16(at.second);
                break;
            }
            case op::Operands::Builtin:
                byte8(expr(c));
                c.expect(',');
                word16(expr(c));
                break;
            case op::Operands::Method:
                byte8(expr(c));
                c.expect(',');
                byte8(expr(c));
                c.expect(',');
                operand(c, OperandUse::Object, 0);
                break;
            case op::Operands::Jump:
                word16(target(c));
                break;
            case op::Operands::Switch:
                branchPairs(c, false);
                break;
            case op::Operands::SeedJump:
                // A seed jump is laid out like a random jump with one more word in front.
                word16(expr(c));
                c.expect(',');
                [[fallthrough]];
            case op::Operands::RandomJump:
                branchPairs(c, true);
                break;
        }
    }

    // switch: value=target, ..., default. The weighted jumps: total, then
    // weight=target, ...; both count their pairs before them.
    void branchPairs(Cursor& c, bool weighted) {
        int64_t total = 0;
        if (weighted) {
            total = expr(c);
            c.accept(',');
        }
        std::vector<std::pair<int64_t, int64_t>> pairs;
        int64_t fallback = -1;
        // A default target ends the loop; tokens left after it are refused by end() in line().
        while (!c.atEnd() && fallback < 0) {
            if (c.pairAhead()) {
                const int64_t value = expr(c);
                c.expect('=');
                pairs.emplace_back(value, target(c));
            } else if (weighted) {
                throw ScriptToolError("expected weight=target");
            } else {
                fallback = target(c);
            }
            if (!c.accept(','))
                break;
        }
        if (!weighted && fallback < 0)
            throw ScriptToolError("a switch ends with its default target");
        // The pairs are gathered first because their count is written ahead of them. The switch
        // "1=a, 2=b, c" gives six words: 2, then 1, a, 2, b and last c.
        word16(static_cast<int64_t>(pairs.size()));
        if (weighted)
            word16(total);
        for (const auto& [value, off] : pairs) {
            word16(value);
            word16(off);
        }
        if (!weighted)
            word16(fallback);
    }

    // name[fields]: the addressing modes 0 to 7.
    void operand(Cursor& c, OperandUse use, int depth) {
        // A word's place in this list is the mode number that goes into the bytes, so the order
        // must not change.
        static const char* const kModes[] = {"var", "frame", "code", "data",
                                             "ref", "elem",  "ind",  "this"};
        const std::string name = c.name();
        int mode = 0;
        while (mode < 8 && name != kModes[mode])
            ++mode;
        if (mode == 8)
            throw ScriptToolError("unknown addressing mode \"" + name + "\"");
        // A bit operand takes modes 0 to 5, an object operand modes 3 to 7, and an address any of
        // them.
        if ((use == OperandUse::Bit && mode > 5) || (use == OperandUse::Object && mode < 3))
            throw ScriptToolError("this operand cannot take mode \"" + name + "\"");
        // Only ind nests. The outermost operand has depth 0, so eight levels pass and a ninth is
        // refused.
        if (depth > 7)
            throw ScriptToolError("operands nest too deeply");
        byte8(mode);
        c.expect('[');
        // A whole address operand comes before the two words of ind: "ind[var[2], 4, 6]" gives the
        // mode bytes 6 and 0, then the words 2, 4 and 6.
        if (mode == 6) {
            operand(c, OperandUse::Address, depth + 1);
            c.expect(',');
        }
        // The number of words hangs on the mode and not on the values, so an operand has the same
        // size in both passes.
        const int fields = mode == 5 ? 3 : mode == 4 || mode == 6 ? 2 : 1;
        for (int f = 0; f < fields; ++f) {
            if (f > 0)
                c.expect(',');
            word16(expr(c));
        }
        c.expect(']');
    }

    // An offset in the current code segment: a label of it or a number.
    int64_t target(Cursor& c) {
        // An offset is meaningful only inside its own segment, so a label of another one is
        // refused. The test waits for the second pass, since a label further down is still unknown
        // in the first.
        if (const Token* token = c.peek();
            final_ && token != nullptr && token->kind == Token::Name) {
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
    std::pair<int64_t, int64_t> location(Cursor& c) {
        const Token* token = c.peek();
        const Token* after = c.peek(1);
        // An operator or comma after the name means an expression instead. With main at offset 6
        // of segment 2, "main" gives (2, 6) and "2, main + 3" gives (2, 9).
        if (token != nullptr && token->kind == Token::Name &&
            (after == nullptr || !isOperator(*after))) {
            c.next();
            const auto found = symbols_.find(token->text);
            if (found == symbols_.end()) {
                if (final_)
                    throw ScriptToolError("unknown name \"" + token->text + "\"");
                // Zeros will do in the first pass, because a place fills the same number of bytes
                // with any values.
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

    static bool isOperator(const Token& token) {
        return token.is('+') || token.is('-') || token.is(',');
    }

    int64_t expr(Cursor& c) {
        // Terms are taken from the left, so 10 - 3 - 2 gives 5.
        int64_t value = term(c);
        while (true) {
            if (c.accept('+'))
                value += term(c);
            else if (c.accept('-'))
                value -= term(c);
            else
                return value;
        }
    }

    int64_t term(Cursor& c) {
        // The minus binds to the next term alone: -2 + 5 gives 3.
        if (c.accept('-'))
            return -term(c);
        // @name stands for the export number, which is separate from the offset or index the bare
        // name stands for.
        if (c.accept('@')) {
            const std::string name = c.name();
            const auto found = exported_.find(name);
            if (found != exported_.end())
                return found->second;
            if (final_)
                throw ScriptToolError(name + " is not exported");
            return 0;
        }
        const Token& token = c.next();
        if (token.kind == Token::Number)
            return token.number;
        if (token.kind != Token::Name)
            throw ScriptToolError("expected a value, not \"" + token.text + "\"");
        const auto found = symbols_.find(token.text);
        // A symbol of any kind may stand in an expression: a label counts as its offset, a segment
        // as its index and a string as its number.
        if (found != symbols_.end())
            return found->second.value;
        if (final_)
            throw ScriptToolError("unknown name \"" + token.text + "\"");
        return 0;
    }

    void define(const std::string& name, Symbol::Kind kind, int64_t value) {
        // current_ points into segments_, so the difference is the segment's index. A constant may
        // come before any segment; it gets 0, and seg is read only for labels.
        const size_t seg =
            current_ == nullptr ? 0 : static_cast<size_t>(current_ - segments_.data());
        if (!final_) {
            if (!symbols_.emplace(name, Symbol{kind, seg, value}).second)
                throw ScriptToolError(name + " is defined twice");
        } else if (kind == Symbol::Const) {
            // A constant may use names defined further down, which counted as 0 in the first pass,
            // so its value is worked out again. Symbols of the other kinds keep what the first
            // pass found.
            symbols_[name].value = value;
        }
    }

    int64_t here() {
        // Has to come first, since it throws when current_ is null.
        need("label");
        return static_cast<int64_t>(current_->bytes.size());
    }
    void need(const char* what) {
        if (current_ == nullptr)
            throw ScriptToolError(std::string("a ") + what +
                                  " needs a segment: data, code, class or segment first");
        if (current_->kind == SegKind::Class)
            throw ScriptToolError("a class holds only methods");
    }
    Segment& in(SegKind kind, const char* what) {
        if (current_ == nullptr || current_->kind != kind)
            throw ScriptToolError(std::string(what) + " belongs in a " +
                                  (kind == SegKind::Code ? "code segment" : "class"));
        return *current_;
    }

    void byte8(int64_t value) {
        // Signed and unsigned readings both pass, so -1 and 255 give the same byte.
        if (value < -128 || value > 255)
            throw ScriptToolError(std::to_string(value) + " does not fit a byte");
        current_->bytes.push_back(static_cast<uint8_t>(value));
    }
    void word16(int64_t value) {
        if (value < -32768 || value > 65535)
            throw ScriptToolError(std::to_string(value) + " does not fit a word");
        // The low byte goes first: 0x1234 becomes 34 12, and -2 becomes FE FF.
        current_->bytes.push_back(static_cast<uint8_t>(value));
        current_->bytes.push_back(static_cast<uint8_t>(value >> 8));
    }

    // Appends the string tables and builds the method tables.
    void finish() {
        for (Segment& segment : segments_) {
            // word16() writes through current_, so the pointer has to follow the loop.
            current_ = &segment;
            if (segment.kind == SegKind::Code) {
                const size_t table = segment.bytes.size();
                if (table > 0x8000)
                    throw ScriptToolError("a code segment is longer than 32 KB");
                // Fills in the header word that startSegment() left at zero: the string table
                // begins right behind the code.
                segment.bytes[4] = static_cast<uint8_t>(table);
                segment.bytes[5] = static_cast<uint8_t>(table >> 8);
                // Offsets count from the start of the table, and the first text follows the offset
                // words. For "ab" and "c" the words are 4 and 7, and at ends as 9, the size of the
                // whole table.
                int64_t at = static_cast<int64_t>(segment.strings.size()) * 2;
                for (const std::string& text : segment.strings) {
                    word16(at);
                    at += static_cast<int64_t>(text.size()) + 1;
                }
                // The length comes from the string's size, so a zero byte inside a text is kept;
                // the one extra byte is the closing zero.
                for (const std::string& text : segment.strings)
                    segment.bytes.insert(segment.bytes.end(), text.c_str(),
                                         text.c_str() + text.size() + 1);
                if (table + static_cast<size_t>(at) > 0x10000)
                    throw ScriptToolError("a code segment's strings pass 64 KB");
            } else if (segment.kind == SegKind::Class && !segment.methods.empty()) {
                // The table reaches up to the highest number given. A class with methods 0 and 3
                // gets four entries, with kNoMethod for 1 and 2.
                const int64_t count = segment.methods.rbegin()->first + 1;
                for (int64_t m = 0; m < count; ++m) {
                    const auto found = segment.methods.find(m);
                    const auto entry = found == segment.methods.end() ? kNoMethod : found->second;
                    word16(entry.first);
                    word16(entry.second);
                }
            }
        }
    }

    bool final_ = false;
    std::vector<Segment> segments_;
    Segment* current_ = nullptr;
    std::map<std::string, Symbol> symbols_;
    std::map<std::string, int64_t> exported_;
};

}  // namespace

ScriptProgram assembleScript(std::string_view text, const std::string& sourceName) {
    std::vector<std::string> lines;
    std::istringstream in{std::string(text)};
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    // Each call uses a new Assembler, because names stay in it after a run and would then count as
    // defined twice.
    return Assembler().assemble(lines, sourceName);
}

ScriptProgram assembleScriptFile(const std::string& path) {
    std::ifstream in(path);
    if (!in)
        throw ScriptToolError("cannot read " + path);
    std::stringstream text;
    text << in.rdbuf();
    return assembleScript(text.str(), path);
}
