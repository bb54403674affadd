/*
 * Drives the two passes that turn script source into segments, and holds the parts of the
 * Assembler that write bytes. In each pass line() takes a label, if there is one, and tries the
 * next word as a directive, a data item and then an instruction. Bytes go through current_ into
 * the segment started last, with byte8() and word16() checking the range of a value and room() the
 * size of the segment. After the last line finish() adds the string and method tables.
 */
#include "tools/lib/scripts/scriptasm.h"

#include <optional>
#include <sstream>

#include "core/files/inputfile.h"
#include "tools/lib/resources/residtext.h"
#include "tools/lib/scripts/scriptassembler.h"

namespace scriptasm {

namespace {
// Written as FF FF FF FF for a method that a class marks none or leaves out.
constexpr Place kNoMethod{-1, 0xFFFF};
}  // namespace

// The first pass learns where every name lies; the second, with all
// names known, writes the bytes. Sizes never depend on values, so both
// passes lay the program out alike.
ScriptProgram Assembler::assemble(const std::vector<std::string>& lines,
                                  const std::string& source) {
    for (final_ = false;; final_ = true) {
        // Both passes start from the same two segments, at indexes 0 and 1, so a segment gets the
        // same index in each pass.
        segments_ = {Segment(SegKind::Data, kDataSegmentId),
                     Segment(SegKind::Exports, kExportTableId)};
        segments_[1].bytes = {0, 0};
        // The pointer would otherwise still aim at an element of the replaced list.
        current_ = nullptr;
        for (size_t n = 0; n < lines.size(); ++n) {
            try {
                line(tokenize(lines[n]));
            } catch (const ScriptToolError& error) {
                // The loop counts from 0 and the reported lines from 1.
                throw ScriptToolError(source + ":" + std::to_string(n + 1) + ": " + error.what());
            }
        }
        try {
            finish();
        } catch (const ScriptToolError& error) {
            throw ScriptToolError(source + ": " + error.what());
        }
        if (final_)
            break;
    }
    ScriptProgram program;
    for (Segment& segment : segments_)
        program.push_back({segment.id, std::move(segment.bytes)});
    return program;
}

void Assembler::line(const std::vector<Token>& tokens) {
    size_t at = 0;
    if (tokens.size() >= 2 && tokens[0].kind == Token::Name && tokens[1].is(':')) {
        // here() is read before the statement behind the label, so in "a: word 5" the label is the
        // offset of the 5.
        define(tokens[0].text, Symbol::Label, here());
        at = 2;
    }
    Cursor c(tokens, at);
    if (c.atEnd())
        return;
    const std::string word = c.name();
    if (!directive(word, c) && !dataItem(word, c))
        instruction(word, c);
    // Refuses whatever the statement did not use, such as a second value after a complete one.
    c.end();
}

bool Assembler::directive(const std::string& word, Cursor& c) {
    if (word == "data") {
        if (segments_[0].started)
            throw ScriptToolError("the data segment is started twice");
        // The data segment exists from the start of the pass, so this word only selects it, and
        // may do so once.
        segments_[0].started = true;
        current_ = &segments_[0];
    } else if (word == "code" || word == "class" || word == "segment" || word == "array") {
        startSegment(word, c);
    } else if (word == "export") {
        exportEntry(c);
    } else if (word == "const") {
        const std::string name = c.name();
        c.expect('=');
        define(name, Symbol::Const, knownValue(c));
    } else if (word == "string") {
        Segment& code = in(SegKind::Code, "a string");
        const std::string name = c.name();
        const Token& text = c.next();
        if (text.kind != Token::Text)
            throw ScriptToolError("expected a quoted text");
        // The name stands for the string's number, so the size is taken before the text is added:
        // the first string of a segment is 0.
        define(name, Symbol::String, static_cast<int64_t>(code.strings.size()));
        code.strings.push_back(unescapeText(text.text));
    } else if (word == "method") {
        Segment& table = in(SegKind::Class, "a method");
        const int64_t number = expr(c);
        if (number < 0 || number > 255)
            throw ScriptToolError("method numbers run from 0 to 255");
        Place entry = kNoMethod;
        // The words none and builtin are tested before location(), which would take them for names
        // of places.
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

void Assembler::startSegment(const std::string& word, Cursor& c) {
    const SegKind kind = word == "code"    ? SegKind::Code
                         : word == "class" ? SegKind::Class
                                           : SegKind::Plain;
    const std::string name = c.name();
    const int64_t elementSize = word == "array" ? expr(c) : 0;
    RES_ID id = defaultSegmentId(segments_.size());
    if (const Token* token = c.peek(); token != nullptr && token->kind == Token::Text) {
        const std::optional<RES_ID> given = parseResId(c.next().text);
        if (!given)
            throw ScriptToolError("\"" + token->text + "\" is not a four-character identifier");
        id = *given;
    }
    // The size is the index of the segment about to be appended. current_ has to wait until after
    // that, as growing the list may move its elements.
    define(name, Symbol::Segment, static_cast<int64_t>(segments_.size()));
    segments_.emplace_back(kind, id);
    current_ = &segments_.back();
    current_->started = true;
    if (kind == SegKind::Code) {
        // The header: two unread bytes, then the string table's reference,
        // whose offset finish() fills in.
        word16(0);
        // The segment refers to itself here, since its strings follow its own code. With this
        // header of six bytes the code begins at offset 6.
        word16(static_cast<int64_t>(segments_.size() - 1));
        word16(0);
    } else if (word == "array") {
        word16(elementSize);
    }
}

void Assembler::exportEntry(Cursor& c) {
    const Token* first = c.peek();
    const bool named = first != nullptr && first->kind == Token::Name && c.peek(1) == nullptr;
    const Place at = location(c);
    Segment& table = segments_[1];
    // Pushed straight into the export table, low byte first, so that current_ stays on the segment
    // being written.
    table.bytes.push_back(static_cast<uint8_t>(at.first));
    table.bytes.push_back(static_cast<uint8_t>(at.first >> 8));
    table.bytes.push_back(static_cast<uint8_t>(at.second));
    table.bytes.push_back(static_cast<uint8_t>(at.second >> 8));
    // The two opening bytes are taken off before dividing by the entry size. The second export
    // leaves 10 bytes, and (10 - 2) / 4 gives it number 2.
    if (named && !final_)
        exported_.emplace(first->text, static_cast<int64_t>((table.bytes.size() - 2) / 4));
}

bool Assembler::dataItem(const std::string& word, Cursor& c) {
    if (word == "byte" || word == "word") {
        need("data item");
        do {
            word == "byte" ? byte8(expr(c)) : word16(expr(c));
        } while (c.accept(','));
    } else if (word == "ref") {
        need("data item");
        const Place at = location(c);
        word16(at.first);
        word16(at.second);
    } else if (word == "text") {
        need("data item");
        const Token& text = c.next();
        if (text.kind != Token::Text)
            throw ScriptToolError("expected a quoted text");
        for (const char ch : unescapeText(text.text))
            byte8(static_cast<uint8_t>(ch));
        // The closing zero is written even for an empty text, which thus takes one byte.
        byte8(0);
    } else if (word == "space") {
        need("data item");
        const int64_t n = knownValue(c);
        if (n < 0 || n > 0xFFFF)
            throw ScriptToolError("space runs from 0 to 65535 bytes");
        // The insert below does not pass through byte8() or word16(), so the size is checked here,
        // before any memory is taken.
        room(static_cast<size_t>(n));
        current_->bytes.insert(current_->bytes.end(), static_cast<size_t>(n), 0);
    } else {
        return false;
    }
    return true;
}

int64_t Assembler::here() {
    // Throws when there is no current segment, so it must come before current_ is used.
    need("label");
    return static_cast<int64_t>(current_->bytes.size());
}

void Assembler::need(const char* what) {
    if (current_ == nullptr)
        throw ScriptToolError(std::string("a ") + what +
                              " needs a segment: data, code, class or segment first");
    if (current_->kind == SegKind::Class)
        throw ScriptToolError("a class holds only methods");
}

Segment& Assembler::in(SegKind kind, const char* what) {
    if (current_ == nullptr || current_->kind != kind)
        throw ScriptToolError(std::string(what) + " belongs in a " +
                              (kind == SegKind::Code ? "code segment" : "class"));
    return *current_;
}

// A segment is one resource, so it cannot pass the largest one.
void Assembler::room(size_t n) {
    // Tested before the bytes are added; a segment of exactly kMostResourceSize still passes.
    if (current_->bytes.size() + n > kMostResourceSize)
        throw ScriptToolError("the segment passes 16 MB");
}

void Assembler::byte8(int64_t value) {
    // The range covers signed and unsigned bytes, so -128 and 128 both become 0x80.
    if (value < -128 || value > 255)
        throw ScriptToolError(std::to_string(value) + " does not fit a byte");
    room(1);
    current_->bytes.push_back(static_cast<uint8_t>(value));
}

void Assembler::word16(int64_t value) {
    if (value < -32768 || value > 65535)
        throw ScriptToolError(std::to_string(value) + " does not fit a word");
    // Asks for both bytes at once, so a word is never half written.
    room(2);
    current_->bytes.push_back(static_cast<uint8_t>(value));
    current_->bytes.push_back(static_cast<uint8_t>(value >> 8));
}

// Appends the string tables and builds the method tables.
void Assembler::finish() {
    for (Segment& segment : segments_) {
        // word16() appends to the segment current_ points to, so the pointer moves along with the
        // loop.
        current_ = &segment;
        if (segment.kind == SegKind::Code) {
            const size_t table = segment.bytes.size();
            if (table > 0x8000)
                throw ScriptToolError("a code segment is longer than 32 KB");
            // The header has held zero here since startSegment(); only now is the length of the
            // code, and with it the start of the string table, known.
            segment.bytes[4] = static_cast<uint8_t>(table);
            segment.bytes[5] = static_cast<uint8_t>(table >> 8);
            // Offsets are relative to the table, whose words come before the texts. For "go" and
            // an empty string they are 4 and 7, and at ends as 8.
            int64_t at = static_cast<int64_t>(segment.strings.size()) * 2;
            for (const std::string& text : segment.strings) {
                word16(at);
                at += static_cast<int64_t>(text.size()) + 1;
            }
            for (const std::string& text : segment.strings)
                segment.bytes.insert(segment.bytes.end(), text.c_str(),
                                     text.c_str() + text.size() + 1);
            // By now at is the size of the table, so the sum is the length of the whole segment.
            if (table + static_cast<size_t>(at) > 0x10000)
                throw ScriptToolError("a code segment's strings pass 64 KB");
        } else if (segment.kind == SegKind::Class && !segment.methods.empty()) {
            // The map is ordered, so its last key is the highest number. Method 2 alone gives
            // three entries, or 12 bytes, the first two being kNoMethod.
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

}  // namespace scriptasm

ScriptProgram assembleScript(std::string_view text, const std::string& sourceName) {
    std::vector<std::string> lines;
    std::istringstream in{std::string(text)};
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    // The Assembler lives for this one call, so no names carry over from one source to the next.
    return scriptasm::Assembler().assemble(lines, sourceName);
}

ScriptProgram assembleScriptFile(const std::string& path) {
    // A program fills a few 64 KB segments; a source far longer is a mistake.
    constexpr size_t kMostSourceBytes = 16u << 20;
    std::string error;
    const std::optional<std::string> text =
        readInputFile(path, "script source", kMostSourceBytes, error);
    if (!text)
        throw ScriptToolError(error);
    return assembleScript(*text, path);
}
