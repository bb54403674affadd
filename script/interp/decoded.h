// The checked, pre-decoded form of a code segment, which the interpreter runs
// in place of its bytes. Every byte offset of the segment has an entry, so a
// program counter stays a byte offset (as threads and saved games hold it),
// a jump may land anywhere, and a thread may start or resume anywhere.
//
// An entry holds the instruction that starts at its offset, checked once:
// its operands lie within the segment and are of a kind that the fast path
// runs. Anything else (a call that leaves the segment, an operand outside the
// stack, an opcode that faults) is `kSlow`: the interpreter runs it from the
// bytes, exactly as it always has, and so raises any fault when the thread
// reaches the instruction, with the same text.
//
// Common runs of instructions are fused into one entry (`kind`, `length`
// instructions); the same entry keeps the first instruction alone (`single`)
// for the end of a slice, where the run would not fit, and a jump into the
// middle of a run finds the rest decoded at its own offset.
#pragma once

#include <cstdint>
#include <vector>

#include "script/interp/opcodes.h"
#include "script/scriptres.h"

namespace decoded {

// The binary operators, in the order of their kinds.
constexpr op::Opcode kBinaryOps[] = {op::ADD, op::SUB, op::MUL,  op::DIV, op::MOD, op::EQ,  op::NE,
                                     op::GT,  op::LT,  op::GE,   op::LE,  op::SHR, op::SHL, op::AND,
                                     op::OR,  op::XOR, op::LAND, op::LOR, op::LXOR};
constexpr int kBinaryCount = sizeof(kBinaryOps) / sizeof(kBinaryOps[0]);

// The bytes of the instructions that the decoded form runs, by what they
// are: the interpreter steps its program counter by these constants, so that
// finding the next entry never waits for a load from the last.
constexpr uint8_t kOpBytes = 1;          // an operator, reserve, drop, ret
constexpr uint8_t kSmallConstBytes = 1;  // pushzero, pushone
constexpr uint8_t kConstBytes = 3;       // pushconst value
constexpr uint8_t kWordBytes = 4;        // pushword, popword ... of the frame or `this`
constexpr uint8_t kJumpBytes = 3;        // a jump and its place
constexpr uint8_t kEnterBytes = 3;       // enter and the size of the locals
constexpr uint8_t kCallBytes = 4;        // call, its argument count and place

// The shapes in which a binary operator is decoded; "local" is a word of the
// frame (mode 1), "store" a POPWORD to one, "const" a PUSHCONST and "small"
// a PUSHZERO or PUSHONE.
enum Form : uint8_t {
    kAlone,            // op
    kLocalConst,       // pushword local a; pushconst b; op
    kLocalConstStore,  // pushword local a; pushconst b; op; popword local c
    kLocal,            // pushword local a; op
    kConst,            // pushconst a; op
    kConstStore,       // pushconst a; op; popword local b
    kStore,            // op; popword local a
    kLocalSmall,       // pushword local a; push b (0 or 1); op
    kLocalSmallStore,  // pushword local a; push b; op; popword local c
    kSmall,            // push a (0 or 1); op
    kSmallStore,       // push a; op; popword local b
    kFormCount,
};

struct FormShape {
    bool local;          // starts with pushword local a
    uint8_t constBytes;  // then a constant of these bytes, or none
    bool store;          // ends with popword local
};
constexpr FormShape kFormShapes[kFormCount] = {
    {false, 0, false},
    {true, kConstBytes, false},
    {true, kConstBytes, true},
    {true, 0, false},
    {false, kConstBytes, false},
    {false, kConstBytes, true},
    {false, 0, true},
    {true, kSmallConstBytes, false},
    {true, kSmallConstBytes, true},
    {false, kSmallConstBytes, false},
    {false, kSmallConstBytes, true},
};

// The form of that shape.
constexpr Form formOf(bool local, uint8_t constBytes, bool store) {
    for (int f = 0; f < kFormCount; ++f) {
        const FormShape& shape = kFormShapes[f];
        if (shape.local == local && shape.constBytes == constBytes && shape.store == store) {
            return static_cast<Form>(f);
        }
    }
    return kFormCount;
}
// The instructions and bytes that a form runs.
constexpr int formLength(Form form) {
    const FormShape& shape = kFormShapes[form];
    return shape.local + (shape.constBytes != 0) + 1 + shape.store;
}
constexpr uint32_t formBytes(Form form) {
    const FormShape& shape = kFormShapes[form];
    return (shape.local ? kWordBytes : 0) + shape.constBytes + kOpBytes +
           (shape.store ? kWordBytes : 0);
}

enum Kind : uint8_t {
    kSlow,
    kReserve,
    kDrop,
    kPush,       // pushconst a
    kPushSmall,  // pushzero or pushone: a
    kPushLocal,  // pushword local a
    kPopLocal,   // popword local a
    kSetLocal,   // setword local a
    kAddLocal,   // inc or dec local a: b is +1 or -1
    kNeg,
    kNot,
    kCompl,
    kJump,        // c
    kJumpIfNot0,  // jnz c
    kJumpIf0,     // jz c
    kKeepIfNot0,  // jnzkeep c
    kKeepIf0,     // jzkeep c
    kEnter,       // a bytes of locals, even
    kCall,        // argc a, c
    kReturn,
    kReturnValue,
    // inc or dec local a (b); pushword local a; jnz c or jz c: kStepBytes
    kStepBranchIfNot0,
    kStepBranchIf0,
    // mcall or mcallv of a script method in the same code segment, on a
    // script object that lies in the data segment or in a segment in memory
    kMethodCall,
    // pushword, popword and setword this[a], of a script object in memory
    kPushThis,
    kPopThis,
    kSetThis,
    kFirstBinary,
    kKindCount = kFirstBinary + kFormCount * kBinaryCount,
};
static_assert(kKindCount <= 256);

constexpr uint32_t kStepBytes = 2 * kWordBytes + kJumpBytes;

constexpr uint8_t binaryKind(Form form, int op) {
    return static_cast<uint8_t>(kFirstBinary + form * kBinaryCount + op);
}

// Offsets from here on are not decoded.
constexpr uint32_t kMostOffsets = 0x10000;

struct Inst {
    uint8_t kind = kSlow;
    uint8_t single = kSlow;
    uint8_t length = 1;  // instructions that `kind` runs
    uint8_t size = 0;    // bytes of the first instruction
    int16_t a = 0;
    int16_t b = 0;
    uint16_t c = 0;
    // Of a method call: its argument count, its method, and the mode of its
    // object operand, whose words are a, b and c.
    uint8_t argc = 0;
    uint8_t method = 0;
    uint8_t mode = 0;
    // Of a fused run that the end of a slice cuts after its first n
    // instructions (n below `length`): the change of the stack pointer and
    // the bytes run by then, at n - 1.
    int8_t cutSp[3] = {};
    uint8_t cutPc[3] = {};
};

struct Segment {
    int16_t seg = 0;
    const uint8_t* data = nullptr;
    uint32_t size = 0;
    uint64_t lastUse = 0;
    // One entry for each byte offset below 65536, and one for the end of
    // those: offsets past them run from the bytes.
    std::vector<Inst> insts;
    // The offsets decoded: all but the last entry.
    uint32_t count = 0;
};

// Decodes the bytes of a code segment.
std::vector<Inst> decodeSegment(const uint8_t* code, uint32_t size);

// The segment that the cache gave last, asked for again on every slice.
extern const Segment* lastFound;
const Segment& findDecoded(int16_t seg, const uint8_t* code);

}  // namespace decoded

// The decoded form of code segment `seg`, whose bytes start at `code`: from
// the cache, or decoded now. Valid until the next call of a script, built-in
// or any of these functions. A segment that is loaded again is forgotten
// (forgetDecodedSegment), so its number and its place name its bytes.
[[gnu::always_inline]] inline const decoded::Segment& decodedCode(int16_t seg,
                                                                  const uint8_t* code) {
    const decoded::Segment* last = decoded::lastFound;
    if (last != nullptr && last->seg == seg && last->data == code) [[likely]] {
        return *last;
    }
    return decoded::findDecoded(seg, code);
}

// A segment was loaded anew: its decoded form (if any) is dropped.
void forgetDecodedSegment(int16_t seg);
// The program ends: every decoded form is dropped.
void forgetDecodedCode();
// A store of the interpreter to byte `at`, outside the thread's stack: a
// program that writes into a code segment has that segment decoded again.
void noteScriptStore(const uint8_t* at);
