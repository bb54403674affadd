// The instructions: an opcode of the shared table and its operands.
#include "script/interp/opcodes.h"
#include "tools/lib/scripts/scriptassembler.h"

namespace scriptasm {

// The opcode is the index of the name in the shared table. Entries without a name are passed over
// before the comparison, because comparing a string with a null pointer is undefined. The operands
// then go out in the order in which the disassembler's CodeReader reads them, so a change here
// needs the same change there.
void Assembler::instruction(const std::string& word, Cursor& c) {
    size_t code = 0;
    while (code < op::kOpcodes.size() &&
           (op::kOpcodes[code].name == nullptr || word != op::kOpcodes[code].name))
        ++code;
    if (code == op::kOpcodes.size())
        throw ScriptToolError("unknown statement \"" + word + "\"");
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
            const Place at = location(c);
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
            // The seed goes out ahead of the count and total that branchPairs writes.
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
void Assembler::branchPairs(Cursor& c, bool weighted) {
    int64_t total = 0;
    if (weighted) {
        total = expr(c);
        // The comma may be missing, which lets a total without pairs stand alone.
        c.accept(',');
    }
    // The pairs are held back until the list is read, because their count goes out first: "switch
    // 1=a, 2=b, c" writes 2, 1, a, 2, b, c.
    std::vector<std::pair<int64_t, int64_t>> pairs;
    // -1 means that no default has been read; a target of 0 or more ends the loop.
    int64_t fallback = -1;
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
void Assembler::operand(Cursor& c, OperandUse use, int depth) {
    static const char* const kModes[] = {"var", "frame", "code", "data",
                                         "ref", "elem",  "ind",  "this"};
    const std::string name = c.name();
    int mode = 0;
    while (mode < 8 && name != kModes[mode])
        ++mode;
    if (mode == 8)
        throw ScriptToolError("unknown addressing mode \"" + name + "\"");
    // A bit operand takes modes 0 to 5 and an object operand 3 to 7, the same ranges that
    // CodeReader accepts.
    if ((use == OperandUse::Bit && mode > 5) || (use == OperandUse::Object && mode < 3))
        throw ScriptToolError("this operand cannot take mode \"" + name + "\"");
    // The outermost operand has depth 0, so at most seven ind can enclose a last operand of
    // another mode.
    if (depth > 7)
        throw ScriptToolError("operands nest too deeply");
    byte8(mode);
    c.expect('[');
    // The inner operand lies between the mode byte and the outer fields, and may have any mode
    // whatever the outer use. "ind[var[4], 2, 0]" writes the bytes 6 and 0, then the words 4, 2
    // and 0.
    if (mode == 6) {
        operand(c, OperandUse::Address, depth + 1);
        c.expect(',');
    }
    // These field counts must agree with those in CodeReader::operand, or the instructions after
    // this one would be read from the wrong offset.
    const int fields = mode == 5 ? 3 : mode == 4 || mode == 6 ? 2 : 1;
    for (int f = 0; f < fields; ++f) {
        if (f > 0)
            c.expect(',');
        word16(expr(c));
    }
    c.expect(']');
}

}  // namespace scriptasm
