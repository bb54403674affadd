/*
 * Writes a script program as assembly text and checks the text by assembling it again.
 * disassembleScript gives the Disassembler a set of segments to write as plain words, compares
 * what assembleScript makes of the text with the program, and adds the segments that differ to the
 * set for another try, as long as the set grows. Each try goes over the program twice: the first
 * round collects in wanted_ the places referred to and in starts_ the offsets where lines start,
 * the second turns them into labels. CodeReader decodes one instruction at a time and gets its
 * names from placeName through a callback.
 */
#include "tools/lib/scripts/scriptdis.h"

#include <functional>
#include <optional>
#include <set>
#include <sstream>

#include "script/interp/opcodes.h"
#include "tools/lib/resources/residtext.h"
#include "tools/lib/scripts/scriptasm.h"
#include "tools/lib/scripts/scriptlex.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Place = std::pair<size_t, uint32_t>;  // segment, offset

// Words lie low byte first: the bytes 34 12 (hex) read as 0x1234. Nothing is checked here, so the
// caller must know that at + 1 still lies inside bytes.
uint16_t wordAt(const Bytes& bytes, size_t at) {
    return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
}
// 0x7FFF comes out as 32767 and 0xFFFF as -1.
std::string signedWord(uint16_t value) {
    return std::to_string(static_cast<int16_t>(value));
}

// An identifier between quotes, as the assembler reads it back.
std::string idText(RES_ID id) {
    std::string text;
    // A bare quote would end the quoted identifier early, so it goes out as an escape; the other
    // characters of formatResId's text pass unchanged.
    for (const char c : formatResId(id))
        text += c == '"' ? std::string("\\x22") : std::string(1, c);
    return text;
}

// Reads the operands of one instruction; throws Bad when they do not fit.
struct Bad {};

// Keeps references to the bytes and to the naming callback, so both must outlive the reader.
// code() passes the start of the string table as end, and reading past end throws Bad, so string
// bytes are not taken for operands.
class CodeReader {
public:
    CodeReader(const Bytes& bytes, size_t seg, uint32_t end,
               const std::function<std::string(Place)>& name)
        : bytes_(bytes), seg_(seg), end_(end), name_(name) {}

    // The instruction at `at` as text, moving past it.
    std::string instruction(uint32_t& at) {
        // at_ runs ahead while the operands are read, and at is set only on success. After a Bad
        // the caller therefore still holds the start of the instruction.
        at_ = at;
        const uint8_t code = byte();
        const op::OpcodeInfo& info = op::kOpcodes[code];
        if (info.name == nullptr)
            throw Bad{};
        std::string text = info.name;
        std::string args;
        switch (info.operands) {
            case op::Operands::None:
                break;
            case op::Operands::Value:
            case op::Operands::Frame:
                args = signedWord(word());
                break;
            case op::Operands::Address:
                args = operand(0, 7, 0);
                break;
            case op::Operands::Bit:
                args = operand(0, 5, 0);
                break;
            case op::Operands::Call:
                args = std::to_string(byte());
                args += ", " + target();
                break;
            case op::Operands::CallFar: {
                args = std::to_string(byte());
                const auto seg = static_cast<int16_t>(word());
                const uint16_t off = word();
                // A negative segment is no index into the program, so it is not looked up. Such a
                // place, like one without a name, is written as two numbers.
                const std::string name = seg >= 0 ? name_({static_cast<size_t>(seg), off}) : "";
                args +=
                    ", " + (name.empty() ? std::to_string(seg) + ", " + std::to_string(off) : name);
                break;
            }
            case op::Operands::Builtin:
                args = std::to_string(byte());
                args += ", " + std::to_string(word());
                break;
            case op::Operands::Method:
                args = std::to_string(byte());
                args += ", " + std::to_string(byte());
                // Modes below 3 are refused, just as the assembler refuses them for an object
                // operand.
                args += ", " + operand(3, 7, 0);
                break;
            case op::Operands::Jump:
                args = target();
                break;
            case op::Operands::Switch: {
                // The count is not written, since branchPairs counts the pairs itself. A count of
                // 2 gives text such as "1=L2_20, 2=L2_30, L2_40", with the default last.
                const uint16_t n = word();
                for (uint32_t i = 0; i < n; ++i) {
                    args += signedWord(word());
                    // Appended, not "=" + string: GCC 12 at -O3 takes that
                    // for an overlapping copy (-Wrestrict). So below too.
                    args.append("=").append(target()).append(", ");
                }
                args += target();
                break;
            }
            case op::Operands::SeedJump:
                // This leading word is all that sets the seeded jump apart; the rest is read by
                // the next case.
                args = signedWord(word()) + ", ";
                [[fallthrough]];
            case op::Operands::RandomJump: {
                // The count lies before the total, but the text has just the total: count 2 and
                // total 10 give "10, 3=L2_20, 7=L2_30". With a count of 0 the total stands alone.
                const uint16_t count = word();
                args += signedWord(word());
                for (uint32_t i = 0; i < count; ++i) {
                    args += ", " + signedWord(word());
                    args.append("=").append(target());
                }
                break;
            }
        }
        at = at_;
        return args.empty() ? text : text + " " + args;
    }

private:
    uint8_t byte() {
        if (at_ + 1 > end_)
            throw Bad{};
        return bytes_[at_++];
    }
    uint16_t word() {
        const uint16_t low = byte();
        return static_cast<uint16_t>(low | byte() << 8);
    }
    std::string target() {
        const uint16_t off = word();
        // A target from 0x8000 up makes the instruction unreadable, and code() then writes it as
        // bytes.
        if (off >= 0x8000)
            throw Bad{};
        const std::string name = name_({seg_, off});
        return name.empty() ? std::to_string(off) : name;
    }
    std::string operand(int lowest, int highest, int depth) {
        static const char* const kModes[] = {"var", "frame", "code", "data",
                                             "ref", "elem",  "ind",  "this"};
        const uint8_t mode = byte();
        // This must come before kModes is indexed with the mode. The depth limit is the
        // assembler's own, so text that nests deeper is not produced.
        if (mode < lowest || mode > highest || depth > 7)
            throw Bad{};
        std::string text = std::string(kModes[mode]) + "[";
        if (mode == 6)
            text += operand(0, 7, depth + 1) + ", ";
        // The first field is signed for frame and for the modes from ref up: 0xFFFE is -2 in
        // frame[...] but 65534 in var[...].
        if (mode == 1 || mode >= 4)
            text += signedWord(word());
        else
            text += std::to_string(word());
        // elem has three fields, ref and ind two, the others one. The first is already written, so
        // the loop starts at 1; these later fields are unsigned.
        for (int f = 1; f < (mode == 5 ? 3 : mode == 4 || mode == 6 ? 2 : 1); ++f)
            text += ", " + std::to_string(word());
        return text + "]";
    }

    const Bytes& bytes_;
    size_t seg_;
    uint32_t end_;
    uint32_t at_ = 0;
    const std::function<std::string(Place)>& name_;
};

// Refers to the program without copying it, so the program must outlive this object. exports_ is
// filled once by the constructor, while the sets and naming_ are set anew by each call of text().
class Disassembler {
public:
    explicit Disassembler(const ScriptProgram& program) : program_(program) {
        if (program.size() < 2 || program[0].id != kDataSegmentId ||
            program[1].id != kExportTableId)
            throw ScriptToolError("the group does not start with __DA and _EXP");
        const Bytes& table = program[1].bytes;
        // A zero word and four bytes an entry make the size two more than a multiple of 4: 2 bytes
        // for no exports, 10 for two. The loop below relies on this to stay inside the table.
        if (table.size() < 2 || table.size() % 4 != 2 || table[0] != 0 || table[1] != 0)
            throw ScriptToolError("the export table is not a zero word and whole entries");
        for (size_t at = 2; at < table.size(); at += 4)
            exports_.emplace_back(static_cast<int16_t>(wordAt(table, at)), wordAt(table, at + 2));
    }

    std::string text(const std::set<size_t>& plain) {
        plain_ = plain;
        // The first round learns which places are named and where lines
        // start; the second names the places that start lines.
        wanted_.clear();
        // Results of an earlier call must go, because a segment that is now plain has no
        // instruction lines and so can carry no labels.
        starts_.clear();
        naming_ = false;
        // This text is thrown away. A jump may lead forward, so its label is not known to exist
        // until the whole program has been gone through.
        write();
        naming_ = true;
        return write();
    }

private:
    std::string write() {
        std::ostringstream out;
        out << "data\n";
        words(out, program_[0].bytes);
        for (const auto& [seg, off] : exports_) {
            const std::string name = seg >= 0 ? placeName({static_cast<size_t>(seg), off}) : "";
            out << "export "
                << (name.empty() ? std::to_string(seg) + ", " + std::to_string(off) : name) << "\n";
        }
        // Segments 0 and 1 are already written above, as the data and the export lines.
        for (size_t s = 2; s < program_.size(); ++s) {
            const ScriptSegment& segment = program_[s];
            std::ostringstream body;
            // code() and methods() write nothing to body until they have accepted the segment, so
            // a refusal leaves it empty for the next form.
            std::string kind = "segment";
            if (plain_.count(s) == 0 && code(body, s))
                kind = "code";
            else if (plain_.count(s) == 0 && methods(body, s))
                kind = "class";
            else
                words(body, segment.bytes);
            out << "\n" << kind << " seg" << s;
            if (segment.id != defaultSegmentId(s))
                out << " \"" << idText(segment.id) << "\"";
            out << "\n" << body.str();
        }
        return out.str();
    }

    // A segment's name at its start, a label's elsewhere; empty when none.
    std::string placeName(Place place) {
        // In the first round the empty answer makes callers write numbers, and the place is
        // remembered for code() to label.
        if (!naming_) {
            wanted_.insert(place);
            return "";
        }
        // Instruction lines start at offset 6 or later, so a label never competes with a segment
        // name at offset 0. A place in the middle of an instruction has no name and stays a pair
        // of numbers or an offset.
        if (starts_.count(place) != 0)
            return std::string("L")
                .append(std::to_string(place.first))
                .append("_")
                .append(std::to_string(place.second));
        if (place.second == 0 && place.first >= 2 && place.first < program_.size())
            return "seg" + std::to_string(place.first);
        return "";
    }

    static void words(std::ostream& out, const Bytes& bytes) {
        // Eight words go on a line. An odd last byte fits no word and follows on its own: 19 bytes
        // give eight words, one word and a byte.
        for (size_t at = 0; at + 1 < bytes.size(); at += 16) {
            out << "    word ";
            for (size_t i = at; i < at + 16 && i + 1 < bytes.size(); i += 2)
                out << (i > at ? ", " : "") << signedWord(wordAt(bytes, i));
            out << "\n";
        }
        if (bytes.size() % 2 != 0)
            out << "    byte " << int(bytes.back()) << "\n";
    }

    // A code segment as the assembler lays it out: header, code, strings.
    bool code(std::ostream& out, size_t s) {
        const Bytes& bytes = program_[s].bytes;
        // The header is three words: zero, the segment's own number and the offset of the string
        // table, which is also where the code ends.
        if (bytes.size() < 6 || wordAt(bytes, 0) != 0 || wordAt(bytes, 2) != s)
            return false;
        const uint32_t table = wordAt(bytes, 4);
        std::vector<std::string> texts;
        if (table < 6 || table > bytes.size() || !strings(bytes, table, texts))
            return false;
        for (size_t k = 0; k < texts.size(); ++k)
            out << "    string str" << s << "_" << k << " " << scriptasm::quoteText(texts[k])
                << "\n";
        // The reader keeps a reference to this object. Passing the lambda straight to the
        // constructor would bind that reference to a temporary that is gone before the first
        // instruction is read.
        const std::function<std::string(Place)> name = [this](Place p) { return placeName(p); };
        CodeReader reader(bytes, s, table, name);
        for (uint32_t at = 6; at < table;) {
            if (!naming_)
                starts_.insert({s, at});
            if (naming_ && wanted_.count({s, at}) != 0)
                out << "L" << s << "_" << at << ":\n";
            const uint32_t start = at;
            std::string line;
            try {
                line = reader.instruction(at);
            } catch (const Bad&) {
                // at has not moved, so just the first byte is written as data and decoding tries
                // again at the next one. The loop thus always advances.
                line = "byte " + std::to_string(bytes[start]);
                at = start + 1;
            }
            out << "    " << line << "\n";
        }
        return true;
    }

    // The string table: offsets in order, then the texts one after another.
    static bool strings(const Bytes& bytes, uint32_t table, std::vector<std::string>& texts) {
        const uint32_t size = static_cast<uint32_t>(bytes.size()) - table;
        if (size == 0)
            return true;
        if (size < 2)
            return false;
        // The first text follows the offsets directly, so the first offset is twice the count. For
        // "ab" and "c" the offsets are 4 and 7: the count is 2, and the table ends at 9 after the
        // second zero.
        const uint32_t count = wordAt(bytes, table) / 2u;
        uint32_t next = count * 2;
        for (uint32_t k = 0; k < count; ++k) {
            // next is where text k has to start. A gap, an overlap or a changed order is refused,
            // as is an odd first offset, which cannot equal count * 2.
            if (next >= size || table + 2 * k + 1 >= bytes.size() ||
                wordAt(bytes, table + 2 * k) != next)
                return false;
            std::string text;
            while (next < size && bytes[table + next] != 0)
                text += static_cast<char>(bytes[table + next++]);
            if (next == size)
                return false;
            ++next;
            texts.push_back(text);
        }
        // Bytes left over after the last text, or a table without entries, mean this is not such a
        // table.
        return next == size && count > 0;
    }

    // A method table: named by an export at its start, whole entries of
    // built-ins, absent methods and code places.
    bool methods(std::ostream& out, size_t s) {
        const Bytes& bytes = program_[s].bytes;
        bool exported = false;
        for (const auto& [seg, off] : exports_)
            exported = exported || (seg == static_cast<int16_t>(s) && off == 0);
        if (!exported || bytes.empty() || bytes.size() % 4 != 0)
            return false;
        for (size_t at = 0; at < bytes.size(); at += 4) {
            // -1 marks a built-in or an absent method; other values must be segment numbers of
            // this program.
            const auto seg = static_cast<int16_t>(wordAt(bytes, at));
            if (seg < -1 || seg >= static_cast<int32_t>(program_.size()))
                return false;
        }
        const size_t count = bytes.size() / 4;
        for (size_t m = 0; m < count; ++m) {
            const auto seg = static_cast<int16_t>(wordAt(bytes, 4 * m));
            const uint16_t off = wordAt(bytes, 4 * m + 2);
            std::string entry;
            if (seg == -1 && off == 0xFFFF) {
                // Absent methods are left out and show as gaps in the numbering, but the last
                // entry is written even so, as it alone shows the table's length. Three entries
                // with just the first present give "method 0 ..." and "method 2 none".
                if (m + 1 < count)
                    continue;
                entry = "none";
            } else if (seg == -1) {
                entry = "builtin " + std::to_string(off);
            } else {
                entry = placeName({static_cast<size_t>(seg), off});
                if (entry.empty())
                    entry = std::to_string(seg) + ", " + std::to_string(off);
            }
            out << "    method " << m << " " << entry << "\n";
        }
        return true;
    }

    const ScriptProgram& program_;
    std::vector<std::pair<int16_t, uint16_t>> exports_;
    std::set<size_t> plain_;
    std::set<Place> wanted_;
    std::set<Place> starts_;
    bool naming_ = false;
};

}  // namespace

// plain gains at least one segment in each round that leads to another, so the loop ends.
std::string disassembleScript(const ScriptProgram& program) {
    Disassembler disassembler(program);
    std::set<size_t> plain;
    for (;;) {
        const std::string text = disassembler.text(plain);
        std::set<size_t> wrong;
        try {
            const ScriptProgram again = assembleScript(text, "disassembly");
            if (again.size() != program.size())
                throw ScriptToolError("segment count");
            for (size_t s = 2; s < program.size(); ++s)
                if (again[s].bytes != program[s].bytes || again[s].id != program[s].id)
                    wrong.insert(s);
            if (again[0].bytes != program[0].bytes || again[1].bytes != program[1].bytes)
                throw ScriptToolError("data or exports");
        } catch (const ScriptToolError&) {
            // A failed assembly or a difference in segments 0 and 1 does not tell which segment is
            // at fault, so all from 2 on are marked.
            for (size_t s = 2; s < program.size(); ++s)
                wrong.insert(s);
        }
        const size_t before = plain.size();
        plain.insert(wrong.begin(), wrong.end());
        if (wrong.empty())
            return text;
        // The same plain set would give the same text again, so another round could not help.
        if (plain.size() == before)
            throw ScriptToolError("the group cannot be written as assembly");
    }
}
