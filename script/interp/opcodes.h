// The opcodes of the script byte code, shared by the interpreter and the
// tools and tests that assemble and disassemble programs for it.
#pragma once

#include <array>
#include <cstdint>

namespace op {

enum Opcode : uint8_t {
    RESERVE = 2,
    DROP,
    PUSHZERO,
    PUSHONE,
    PUSHCONST,
    PUSHCONST2 = 8,
    PUSHBIT = 13,
    PUSHBYTE,
    PUSHWORD,
    SETBIT = 18,
    SETBYTE,
    SETWORD,
    POPBIT = 24,
    POPBYTE,
    POPWORD,
    CALL = 29,
    CALLFAR,
    CCALL,
    CCALLV,
    MCALL,
    MCALLV,
    ENTER,
    RETVAL,
    RET,
    JMP,
    JNZ,
    JZ,
    JNZKEEP,
    JZKEEP,
    SWITCH,
    RNDBRANCH = 45,
    NEG,
    NOT,
    COMPL,
    INC,
    DEC,
    POSTINC,
    POSTDEC,
    ADD,
    SUB,
    MUL,
    DIV,
    MOD,
    EQ = 60,
    NE,
    GT,
    LT,
    GE,
    LE,
    SHR = 72,
    SHL,
    AND,
    OR,
    XOR,
    LAND,
    LOR,
    LXOR,
    FIRSTRESERVED = 92,
    LASTRESERVED = 96,
    SEEDBRANCH = 97,
};

// The operands that follow an opcode, in their order.
enum class Operands : uint8_t {
    None,
    Value,       // value word
    Address,     // address operand
    Bit,         // bit operand
    Call,        // argc byte, off word
    CallFar,     // argc byte, seg word, off word
    Builtin,     // argc byte, func word
    Method,      // argc byte, method byte, object operand
    Frame,       // n word, signed
    Jump,        // off word
    Switch,      // n word, n pairs (value word, off word), default word
    RandomJump,  // count word, total word, count pairs (weight word, off word)
    SeedJump,    // modulus word, then as RandomJump
};

struct OpcodeInfo {
    const char* name;  // null for an undefined opcode
    Operands operands;
};

// Names are the opcodes' own, in lower case, as the assembly language writes them.
constexpr std::array<OpcodeInfo, 256> kOpcodes = [] {
    std::array<OpcodeInfo, 256> table{};
    auto set = [&](Opcode code, const char* name, Operands operands) {
        table[code] = {name, operands};
    };
    set(RESERVE, "reserve", Operands::None);
    set(DROP, "drop", Operands::None);
    set(PUSHZERO, "pushzero", Operands::None);
    set(PUSHONE, "pushone", Operands::None);
    set(PUSHCONST, "pushconst", Operands::Value);
    set(PUSHCONST2, "pushconst2", Operands::Value);
    set(PUSHBIT, "pushbit", Operands::Bit);
    set(PUSHBYTE, "pushbyte", Operands::Address);
    set(PUSHWORD, "pushword", Operands::Address);
    set(SETBIT, "setbit", Operands::Bit);
    set(SETBYTE, "setbyte", Operands::Address);
    set(SETWORD, "setword", Operands::Address);
    set(POPBIT, "popbit", Operands::Bit);
    set(POPBYTE, "popbyte", Operands::Address);
    set(POPWORD, "popword", Operands::Address);
    set(CALL, "call", Operands::Call);
    set(CALLFAR, "callfar", Operands::CallFar);
    set(CCALL, "ccall", Operands::Builtin);
    set(CCALLV, "ccallv", Operands::Builtin);
    set(MCALL, "mcall", Operands::Method);
    set(MCALLV, "mcallv", Operands::Method);
    set(ENTER, "enter", Operands::Frame);
    set(RETVAL, "retval", Operands::None);
    set(RET, "ret", Operands::None);
    set(JMP, "jmp", Operands::Jump);
    set(JNZ, "jnz", Operands::Jump);
    set(JZ, "jz", Operands::Jump);
    set(JNZKEEP, "jnzkeep", Operands::Jump);
    set(JZKEEP, "jzkeep", Operands::Jump);
    set(SWITCH, "switch", Operands::Switch);
    set(RNDBRANCH, "rndbranch", Operands::RandomJump);
    set(NEG, "neg", Operands::None);
    set(NOT, "not", Operands::None);
    set(COMPL, "compl", Operands::None);
    set(INC, "inc", Operands::Address);
    set(DEC, "dec", Operands::Address);
    set(POSTINC, "postinc", Operands::Address);
    set(POSTDEC, "postdec", Operands::Address);
    set(ADD, "add", Operands::None);
    set(SUB, "sub", Operands::None);
    set(MUL, "mul", Operands::None);
    set(DIV, "div", Operands::None);
    set(MOD, "mod", Operands::None);
    set(EQ, "eq", Operands::None);
    set(NE, "ne", Operands::None);
    set(GT, "gt", Operands::None);
    set(LT, "lt", Operands::None);
    set(GE, "ge", Operands::None);
    set(LE, "le", Operands::None);
    set(SHR, "shr", Operands::None);
    set(SHL, "shl", Operands::None);
    set(AND, "and", Operands::None);
    set(OR, "or", Operands::None);
    set(XOR, "xor", Operands::None);
    set(LAND, "land", Operands::None);
    set(LOR, "lor", Operands::None);
    set(LXOR, "lxor", Operands::None);
    set(SEEDBRANCH, "seedbranch", Operands::SeedJump);
    return table;
}();

}  // namespace op
