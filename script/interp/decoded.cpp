#include "script/interp/decoded.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "core/files/lebytes.h"
#include "core/memory/rmem.h"
#include "script/interp/arith.h"

namespace decoded {

namespace {

using namespace op;

// The one instruction at offset `at`, alone.
Inst decodeOne(const uint8_t* code, uint32_t size, uint32_t at) {
    const uint32_t left = size - at;
    const uint8_t opcode = code[at];
    auto word = [&](uint32_t n) { return static_cast<int16_t>(getLE16(code + at + n)); };
    Inst inst;
    auto set = [&](Kind kind, uint8_t bytes) {
        inst.kind = kind;
        inst.size = bytes;
    };
    switch (opcode) {
        case RESERVE:
            set(kReserve, kOpBytes);
            break;
        case DROP:
            set(kDrop, kOpBytes);
            break;
        case PUSHZERO:
        case PUSHONE:
            set(kPushSmall, kSmallConstBytes);
            inst.a = opcode == PUSHONE ? 1 : 0;
            break;
        case PUSHCONST:
        case PUSHCONST2:
            if (left >= kConstBytes) {
                set(kPush, kConstBytes);
                inst.a = word(1);
            }
            break;
        case PUSHWORD:
        case POPWORD:
        case SETWORD:
        case INC:
        case DEC:
            // Locals and arguments only: the other modes reach records and
            // segments that the bytes path resolves.
            if (left >= kWordBytes && code[at + 1] == 1) {
                set(opcode == PUSHWORD  ? kPushLocal
                    : opcode == POPWORD ? kPopLocal
                    : opcode == SETWORD ? kSetLocal
                                        : kAddLocal,
                    kWordBytes);
                inst.a = word(2);
                inst.b = opcode == DEC ? -1 : 1;
            } else if (left >= kWordBytes && code[at + 1] == 7 && opcode != INC && opcode != DEC) {
                set(opcode == PUSHWORD  ? kPushThis
                    : opcode == POPWORD ? kPopThis
                                        : kSetThis,
                    kWordBytes);
                inst.a = word(2);
            }
            break;
        case MCALL:
        case MCALLV: {
            // The object operand's words after its mode byte, by mode: the
            // others reach records or nest operands.
            constexpr uint8_t kWords[] = {0, 0, 0, 1, 2, 3, 0, 1};
            const uint8_t mode = left >= 4 ? code[at + 3] : 0;
            const uint32_t bytes = mode < 8 ? 4u + 2u * kWords[mode] : 0;
            if (mode < 8 && kWords[mode] > 0 && left >= bytes) {
                set(kMethodCall, static_cast<uint8_t>(bytes));
                inst.argc = code[at + 1];
                inst.method = code[at + 2];
                inst.mode = mode;
                inst.a = word(4);
                inst.b = kWords[mode] > 1 ? word(6) : 0;
                inst.c = kWords[mode] > 2 ? static_cast<uint16_t>(word(8)) : 0;
            }
            break;
        }
        case NEG:
            set(kNeg, kOpBytes);
            break;
        case NOT:
            set(kNot, kOpBytes);
            break;
        case COMPL:
            set(kCompl, kOpBytes);
            break;
        case JMP:
        case JNZ:
        case JZ:
        case JNZKEEP:
        case JZKEEP:
            if (left >= kJumpBytes) {
                constexpr Kind kJumps[] = {kJump, kJumpIfNot0, kJumpIf0, kKeepIfNot0, kKeepIf0};
                set(kJumps[opcode - JMP], kJumpBytes);
                inst.c = static_cast<uint16_t>(word(1));
            }
            break;
        case ENTER:
            if (left >= kEnterBytes) {
                set(kEnter, kEnterBytes);
                inst.a = static_cast<int16_t>(word(1) / 2 * 2);
            }
            break;
        case CALL:
            if (left >= kCallBytes) {
                set(kCall, kCallBytes);
                inst.a = code[at + 1];
                inst.c = static_cast<uint16_t>(word(2));
            }
            break;
        case RET:
            set(kReturn, kOpBytes);
            break;
        case RETVAL:
            set(kReturnValue, kOpBytes);
            break;
        default:
            for (int i = 0; i < kBinaryCount; ++i) {
                if (kBinaryOps[i] == opcode) {
                    set(static_cast<Kind>(binaryKind(kAlone, i)), kOpBytes);
                }
            }
            break;
    }
    // A jump or call out of the decoded offsets, or an instruction that
    // passes them, runs from the bytes.
    const uint32_t decodedSize = std::min<uint32_t>(size, kMostOffsets);
    if (at + inst.size > decodedSize ||
        (((inst.kind >= kJump && inst.kind <= kKeepIf0) || inst.kind == kCall) &&
         inst.c >= decodedSize)) {
        inst = Inst{};
    }
    inst.single = inst.kind;
    return inst;
}

bool isBinary(uint8_t kind) {
    return kind >= kFirstBinary && kind < kFirstBinary + kBinaryCount;
}

// How an instruction of a fused run moves the stack pointer: a push or a
// load pushes a word, a step of a local none, a store or an operator pops
// one.
int spChange(const Inst& inst) {
    switch (inst.single) {
        case kPush:
        case kPushSmall:
        case kPushLocal:
            return -2;
        case kAddLocal:
            return 0;
        default:
            return 2;
    }
}

// Makes the entry run the first `length` of `run` as `kind`, and keeps the
// state after each of them but the last, for a slice that ends inside it.
void fuse(Inst& inst, uint8_t kind, int length, const Inst* const (&run)[4]) {
    int sp = 0;
    uint32_t bytes = 0;
    for (int n = 0; n + 1 < length; ++n) {
        sp += spChange(*run[n]);
        bytes += run[n]->size;
        inst.cutSp[n] = static_cast<int8_t>(sp);
        inst.cutPc[n] = static_cast<uint8_t>(bytes);
    }
    inst.kind = kind;
    inst.length = static_cast<uint8_t>(length);
}

// Fuses the run that starts at the entry, if it is one of the common ones.
// Entries after it are still alone when it is fused.
void fuseRun(std::vector<Inst>& insts, uint32_t at) {
    Inst& first = insts[at];
    auto after = [&](const Inst& inst, uint32_t& place) -> const Inst* {
        place += inst.size;
        return inst.kind != kSlow ? &insts[place] : nullptr;
    };
    uint32_t place = at;
    const Inst* second = after(first, place);
    if (second == nullptr) {
        return;
    }
    const Inst* third = after(*second, place);
    const Inst* fourth = third != nullptr ? after(*third, place) : nullptr;
    const Inst* const run[4] = {&first, second, third, fourth};
    auto isConst = [](const Inst* inst) {
        return inst != nullptr && (inst->kind == kPush || inst->kind == kPushSmall);
    };
    auto isStore = [](const Inst* inst) { return inst != nullptr && inst->kind == kPopLocal; };
    // Fuses a binary operator `op` in the form of that shape; a constant
    // divisor of 0 is left to the operator alone, which raises the fault,
    // so a fused constant divides.
    auto fuseBinary = [&](const Inst* op, bool local, const Inst* constant, bool store) {
        const int index = op->kind - kFirstBinary;
        if (constant != nullptr && constant->a == 0 && dividesBy(kBinaryOps[index])) {
            return;
        }
        const Form form = formOf(local, constant != nullptr ? constant->size : 0, store);
        fuse(first, binaryKind(form, index), formLength(form), run);
    };
    switch (first.single) {
        case kPushLocal:
            if (isConst(second) && third != nullptr && isBinary(third->kind)) {
                first.b = second->a;
                const bool store = isStore(fourth);
                first.c = store ? static_cast<uint16_t>(fourth->a) : 0;
                fuseBinary(third, true, second, store);
            } else if (isBinary(second->kind)) {
                fuseBinary(second, true, nullptr, false);
            }
            break;
        case kPush:
        case kPushSmall:
            if (isBinary(second->kind)) {
                const bool store = isStore(third);
                first.b = store ? third->a : 0;
                fuseBinary(second, false, &first, store);
            }
            break;
        case kAddLocal:
            if (second->kind == kPushLocal && second->a == first.a && third != nullptr &&
                (third->kind == kJumpIfNot0 || third->kind == kJumpIf0)) {
                first.c = third->c;
                fuse(first, third->kind == kJumpIfNot0 ? kStepBranchIfNot0 : kStepBranchIf0, 3,
                     run);
            }
            break;
        default:
            if (isBinary(first.single) && isStore(second)) {
                first.a = second->a;
                fuseBinary(&first, false, nullptr, true);
            }
            break;
    }
}

}  // namespace

std::vector<Inst> decodeSegment(const uint8_t* code, uint32_t size) {
    // One more than the offsets decoded: the end, where the bytes path
    // reports the code that ran past its segment.
    std::vector<Inst> insts(std::min<uint32_t>(size, kMostOffsets) + 1);
    for (uint32_t at = 0; at + 1 < insts.size(); ++at) {
        insts[at] = decodeOne(code, size, at);
    }
    for (uint32_t at = 0; at < insts.size(); ++at) {
        if (insts[at].kind != kSlow) {
            fuseRun(insts, at);
        }
    }
    return insts;
}

}  // namespace decoded

namespace {

// The cache holds a few segments, those used last: a thread's code is
// usually one segment and a handful of others it calls.
constexpr size_t kMostSegments = 16;
constexpr size_t kMostBytes = size_t{4} << 20;

std::vector<std::unique_ptr<decoded::Segment>> cache;
uint64_t uses = 0;

size_t bytesHeld() {
    size_t total = 0;
    for (const auto& entry : cache) {
        total += entry->insts.size() * sizeof(decoded::Inst);
    }
    return total;
}

// The bytes of every segment in the cache lie in [lowest, highest): a store
// outside them, the usual case, looks at none.
uintptr_t lowest = UINTPTR_MAX;
uintptr_t highest = 0;

void boundCache() {
    lowest = UINTPTR_MAX;
    highest = 0;
    for (const auto& entry : cache) {
        const auto start = reinterpret_cast<uintptr_t>(entry->data);
        lowest = std::min(lowest, start);
        highest = std::max(highest, start + entry->size);
    }
}

void forgetIf(auto gone) {
    if (std::erase_if(cache, [&](const auto& entry) { return gone(*entry); }) > 0) {
        decoded::lastFound = nullptr;
        boundCache();
    }
}

}  // namespace

namespace decoded {

const Segment* lastFound = nullptr;

// The slices of a thread ask for the segment that the cache gave last, in
// line; a segment is used, for the choice of the one to drop, when it
// becomes the last given.
const Segment& findDecoded(int16_t seg, const uint8_t* code) {
    auto matches = [&](const Segment& entry) { return entry.seg == seg && entry.data == code; };
    auto found = std::find_if(cache.begin(), cache.end(),
                              [&](const auto& entry) { return matches(*entry); });
    if (found == cache.end()) {
        // The segment's bytes moved or changed: what was decoded goes.
        forgetIf([&](const decoded::Segment& entry) { return entry.seg == seg; });
        auto entry = std::make_unique<decoded::Segment>();
        entry->seg = seg;
        entry->data = code;
        entry->size = static_cast<uint32_t>(RMemPtrSize(code));
        entry->insts = decoded::decodeSegment(code, entry->size);
        entry->count = static_cast<uint32_t>(entry->insts.size() - 1);
        const size_t size = entry->insts.size() * sizeof(decoded::Inst);
        while (!cache.empty() &&
               (cache.size() >= kMostSegments || bytesHeld() + size > kMostBytes)) {
            auto oldest = std::min_element(
                cache.begin(), cache.end(),
                [](const auto& x, const auto& y) { return x->lastUse < y->lastUse; });
            cache.erase(oldest);
        }
        cache.push_back(std::move(entry));
        boundCache();
        found = cache.end() - 1;
    }
    (*found)->lastUse = ++uses;
    lastFound = found->get();
    return **found;
}

}  // namespace decoded

void forgetDecodedSegment(int16_t seg) {
    forgetIf([&](const decoded::Segment& entry) { return entry.seg == seg; });
}

void forgetDecodedCode() {
    cache.clear();
    decoded::lastFound = nullptr;
    boundCache();
}

void noteScriptStore(const uint8_t* at) {
    const auto place = reinterpret_cast<uintptr_t>(at);
    // A word store reaches the byte after `at` too.
    if (place + 1 < lowest || place >= highest) {
        return;
    }
    forgetIf([&](const decoded::Segment& entry) {
        const auto start = reinterpret_cast<uintptr_t>(entry.data);
        return place + 1 >= start && place < start + entry.size;
    });
}
