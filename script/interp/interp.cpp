// The slice loop: instructions run from the decoded form of their segment
// (script/interp/decoded.h), the machine's state in locals. Each decoded entry
// checks first what the bytes path would check as it went; when all holds,
// no check of the bytes path could fail and the entry does at once all that
// the bytes path would do, down to the words it leaves below the stack
// pointer. Otherwise the instruction runs from its bytes (script/interp/bytestep.h),
// which raises the fault with its text, on that instruction.
#include "script/interp/interp.h"

#include "core/files/lebytes.h"
#include "script/interp/arith.h"
#include "script/interp/bytestep.h"
#include "script/interp/decoded.h"
#include "script/interp/decodedobjects.h"

Thread* currentThread = nullptr;

namespace {

using namespace decoded;

// The slice's machine: the thread's stack, its stack pointer, frame and
// program counter.
struct Regs {
    uint8_t* base;
    uint32_t size;
    uint32_t sp;
    uint32_t frame;
    uint32_t pc;

    [[gnu::always_inline]] uint16_t word(uint32_t at) const { return getLE16(base + at); }
    [[gnu::always_inline]] void put(uint32_t at, uint16_t value) { putLE16(base + at, value); }
    // n words can be pushed, one after the other. In unsigned words: a
    // stack pointer below 2n wraps round (the stack holds kLeastStack).
    [[gnu::always_inline]] bool canPush(uint32_t n) const { return sp - 2 * n <= size - 2 * n; }
    // n words can be popped.
    [[gnu::always_inline]] bool canPop(uint32_t n) const { return sp + 2 * n <= size; }
    // A word can be pushed and one popped, in one compare (the stack holds
    // kLeastStack).
    [[gnu::always_inline]] bool canPushAndPop() const { return sp - 2 <= size - 4; }
    // The place of the word of the frame at off; below the stack's base it
    // wraps round, past any stack.
    [[gnu::always_inline]] uint32_t local(int16_t off) const {
        return frame + static_cast<uint32_t>(static_cast<int32_t>(off));
    }
    // The word at that place lies in the stack.
    [[gnu::always_inline]] bool inStack(uint32_t at) const { return at <= size - 2; }
};

// The stack that the checks above take for granted; a thread with less runs
// from the bytes.
constexpr uint32_t kLeastStack = 8;

// A binary operator in one of its forms; false when a check fails.
template <int I, Form F>
[[gnu::always_inline]] inline bool binaryRun(Regs& r, const Inst& in) {
    constexpr op::Opcode Op = kBinaryOps[I];
    auto result = [](int16_t a, int16_t b) { return static_cast<uint16_t>(applyBinary<Op>(a, b)); };
    auto divides = [](int16_t b) { return !dividesBy(Op) || b != 0; };
    constexpr FormShape kShape = kFormShapes[F];
    if constexpr (!kShape.local && kShape.constBytes == 0) {  // op, then maybe a store
        if (!r.canPop(2)) {
            return false;
        }
        auto b = static_cast<int16_t>(r.word(r.sp));
        if (!divides(b)) {
            return false;
        }
        uint32_t store = 0;
        if constexpr (kShape.store) {
            store = r.local(in.a);
            if (!r.inStack(store)) {
                return false;
            }
        }
        uint16_t y = result(static_cast<int16_t>(r.word(r.sp + 2)), b);
        r.put(r.sp + 2, y);
        r.sp += 2;
        if constexpr (kShape.store) {
            r.sp += 2;
            r.put(store, y);
        }
    } else if constexpr (kShape.local && kShape.constBytes != 0) {
        uint32_t at = r.local(in.a);
        // The decoder fuses no constant divisor of 0.
        if (!r.inStack(at) || !r.canPush(2)) {
            return false;
        }
        uint32_t store = 0;
        if constexpr (kShape.store) {
            store = r.local(static_cast<int16_t>(in.c));
            if (!r.inStack(store)) {
                return false;
            }
        }
        uint16_t y = result(static_cast<int16_t>(r.word(at)), in.b);
        r.put(r.sp - 4, static_cast<uint16_t>(in.b));
        r.put(r.sp - 2, y);
        if constexpr (kShape.store) {
            r.put(store, y);
        } else {
            r.sp -= 2;
        }
    } else if constexpr (kShape.local) {
        uint32_t at = r.local(in.a);
        if (!r.inStack(at) || !r.canPushAndPop()) {
            return false;
        }
        uint16_t b = r.word(at);
        if (!divides(static_cast<int16_t>(b))) {
            return false;
        }
        uint16_t y = result(static_cast<int16_t>(r.word(r.sp)), static_cast<int16_t>(b));
        r.put(r.sp - 2, b);
        r.put(r.sp, y);
    } else {  // a constant, then maybe a store
        if (!r.canPushAndPop()) {
            return false;
        }
        uint32_t store = 0;
        if constexpr (kShape.store) {
            store = r.local(in.b);
            if (!r.inStack(store)) {
                return false;
            }
        }
        uint16_t y = result(static_cast<int16_t>(r.word(r.sp)), in.a);
        r.put(r.sp - 2, static_cast<uint16_t>(in.a));
        r.put(r.sp, y);
        if constexpr (kShape.store) {
            r.sp += 2;
            r.put(store, y);
        }
    }
    r.pc += formBytes(F);
    return true;
}

// PUSHCONST or PUSHZERO/PUSHONE (`bytes`); false when the stack is full.
[[gnu::always_inline]] inline bool pushRun(Regs& r, const Inst& in, uint32_t bytes) {
    if (!r.canPush(1)) {
        return false;
    }
    r.sp -= 2;
    r.put(r.sp, static_cast<uint16_t>(in.a));
    r.pc += bytes;
    return true;
}

// inc or dec local a, pushword local a, then jnz (IfNot0) or jz; false when
// a check fails.
template <bool IfNot0>
[[gnu::always_inline]] inline bool stepRun(Regs& r, const Inst& in) {
    uint32_t place = r.local(in.a);
    if (!r.inStack(place) || !r.canPush(1)) {
        return false;
    }
    auto value = static_cast<uint16_t>(r.word(place) + in.b);
    r.put(place, value);
    r.put(r.sp - 2, value);
    r.pc = (value != 0) == IfNot0 ? in.c : r.pc + kStepBytes;
    return true;
}

// RET and RETVAL back into the same segment, from a frame that is not the
// outermost; a return elsewhere runs from the bytes, which moves the lock.
[[gnu::always_inline]] inline bool returnRun(Regs& r, Thread& thread, bool withValue,
                                             uint32_t count) {
    const uint32_t frame = r.frame;
    if ((withValue && !r.canPop(1)) || frame + 8 > r.size ||
        static_cast<int32_t>(frame + 2) >= static_cast<int32_t>(r.size) - 10 ||
        static_cast<int16_t>(r.word(frame + 2)) != thread.codeSeg) {
        return false;
    }
    const uint32_t sp = frame + 8 + 2u * r.word(frame + 6);
    if (sp > r.size || r.word(frame + 4) >= count) {
        return false;
    }
    const uint16_t value = withValue ? r.word(r.sp) : 0;
    r.frame = r.word(frame);
    r.pc = r.word(frame + 4);
    r.sp = sp;
    if (withValue) {
        thread.returnValue = static_cast<int16_t>(value);
        r.sp -= 2;
        r.put(r.sp, value);
    }
    return true;
}

// The decoded form of the machine's code segment: offsets below `count`
// are decoded, the entry at `count` runs from the bytes. A tiny stack runs
// all from the bytes.
struct Decoded {
    const Inst* insts;
    uint32_t count;
};

[[gnu::always_inline]] inline Decoded decodedFor(const Thread& thread) {
    VERIFY(thread.codeHandle != nullptr && *thread.codeHandle != nullptr);
    const decoded::Segment& code =
        decodedCode(thread.codeSeg, static_cast<const uint8_t*>(*thread.codeHandle));
    return {code.insts.data(), thread.stackSize >= kLeastStack ? code.count : 0};
}

}  // namespace

// Each entry's code ends by dispatching the next (threaded dispatch through
// a table of label addresses): one indirect jump an entry, from as many
// places as there are kinds, which the processor predicts far better than a
// single switch. A run that does not fit in what is left of the slice goes
// to `boundary`, out of the way.
#define QZV2_NEXT(n)                     \
    left -= (n);                         \
    in = &code.insts[r.pc];              \
    if (in->length <= left) [[likely]] { \
        goto* kLabels[in->kind];         \
    }                                    \
    goto boundary;
#define QZV2_BINARY_CASE(F, I)                         \
    binary_##F##_##I : if (!binaryRun<I, F>(r, *in)) { \
        goto bytes;                                    \
    }                                                  \
    QZV2_NEXT(formLength(F))
#define QZV2_BINARY_FORMS(I)              \
    QZV2_BINARY_CASE(kAlone, I)           \
    QZV2_BINARY_CASE(kLocalConst, I)      \
    QZV2_BINARY_CASE(kLocalConstStore, I) \
    QZV2_BINARY_CASE(kLocal, I)           \
    QZV2_BINARY_CASE(kConst, I)           \
    QZV2_BINARY_CASE(kConstStore, I)      \
    QZV2_BINARY_CASE(kStore, I)           \
    QZV2_BINARY_CASE(kLocalSmall, I)      \
    QZV2_BINARY_CASE(kLocalSmallStore, I) \
    QZV2_BINARY_CASE(kSmall, I)           \
    QZV2_BINARY_CASE(kSmallStore, I)
#define QZV2_BINARY_LABELS(F)                                                                     \
    &&binary_##F##_0, &&binary_##F##_1, &&binary_##F##_2, &&binary_##F##_3, &&binary_##F##_4,     \
        &&binary_##F##_5, &&binary_##F##_6, &&binary_##F##_7, &&binary_##F##_8, &&binary_##F##_9, \
        &&binary_##F##_10, &&binary_##F##_11, &&binary_##F##_12, &&binary_##F##_13,               \
        &&binary_##F##_14, &&binary_##F##_15, &&binary_##F##_16, &&binary_##F##_17,               \
        &&binary_##F##_18

// Label addresses and computed gotos are extensions of the language that
// both compilers we build with have; the pedantic warning is off for this
// function alone.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"
SliceRun runSlices(Thread& thread, int most, uint16_t needed) {
    // In the order of the kinds; every kind of the table is here.
    static void* const kLabels[] = {
        &&bytes,
        &&reserve,
        &&drop,
        &&push,
        &&pushSmall,
        &&pushLocal,
        &&popLocal,
        &&setLocal,
        &&addLocal,
        &&unary,
        &&unary,
        &&unary,
        &&jump,
        &&jumpIfNot0,
        &&jumpIf0,
        &&keepIfNot0,
        &&keepIf0,
        &&enter,
        &&call,
        &&returnPlain,
        &&returnValue,
        &&stepIfNot0,
        &&stepIf0,
        &&methodCall,
        &&pushThis,
        &&storeThis,
        &&storeThis,
        QZV2_BINARY_LABELS(kAlone),
        QZV2_BINARY_LABELS(kLocalConst),
        QZV2_BINARY_LABELS(kLocalConstStore),
        QZV2_BINARY_LABELS(kLocal),
        QZV2_BINARY_LABELS(kConst),
        QZV2_BINARY_LABELS(kConstStore),
        QZV2_BINARY_LABELS(kStore),
        QZV2_BINARY_LABELS(kLocalSmall),
        QZV2_BINARY_LABELS(kLocalSmallStore),
        QZV2_BINARY_LABELS(kSmall),
        QZV2_BINARY_LABELS(kSmallStore),
    };
    static_assert(sizeof(kLabels) / sizeof(kLabels[0]) == kKindCount);

    currentThread = &thread;
    VERIFY(thread.stackBase != nullptr);
    Regs r{thread.stackBase, thread.stackSize, thread.sp, thread.frame, thread.pc};
    Decoded code = decodedFor(thread);
    int left = kSliceLength;
    int slices = 1;
    // The caller would run slices up to `last` one after another, as the
    // flags are now: decoded entries change no flag, so this holds from one
    // bytes step to the next.
    auto lastSlice = [&] {
        return (thread.flags & (kThreadStopFlags | needed)) == needed ? most : 0;
    };
    int last = lastSlice();
    auto another = [&] { return slices < last; };
    // The end of a slice, as the thread would see it, and the start of the
    // next. A run that crosses the end starts the next before it runs, and
    // stores the state at the end itself.
    auto nextSlice = [&] {
        if (left == 0) {
            thread.sp = static_cast<uint16_t>(r.sp);
            thread.pc = static_cast<uint16_t>(r.pc);
        }
        thread.frame = static_cast<uint16_t>(r.frame);
        currentThread = &thread;
        ++slices;
        left += kSliceLength;
    };
    const Inst* in = nullptr;
    // What the thread held before a run that the end of a slice cuts.
    uint16_t keptSp = 0;
    uint16_t keptPc = 0;
    // Segments that method calls and `this` found, until a bytes step.
    SegmentMemo memo;
    // Offsets past those decoded (and all of a tiny stack) run from the
    // bytes.
    if (r.pc >= code.count) {
        goto bytes;
    }
    QZV2_NEXT(0)

    // The next entry does not fit in what is left of the slice. When the
    // slice is over, the next starts in place, or the slice ends. Otherwise
    // a run that the end of the slice would cut runs whole when the next
    // slice follows at once, or its first instruction runs alone.
    //
    // Such a run gets the thread the state at the end of the slice first,
    // and starts the next slice (the count past kSliceLength by its
    // instructions in this one). When it fails a check, the next slice is
    // taken back and the thread gets its state of before, the first
    // instruction runs from the bytes (which may fault on it) and the slice
    // goes on one at a time to its end, which stores the state again: none
    // of the instructions of a run reads the thread or stops the program,
    // so none sees the state too early.
boundary:
    if (left <= 0) {
        if (!another()) {
            goto done;
        }
        nextSlice();
        goto* kLabels[in->kind];
    }
    if (another()) {
        keptSp = thread.sp;
        keptPc = thread.pc;
        thread.sp = static_cast<uint16_t>(r.sp + static_cast<uint32_t>(in->cutSp[left - 1]));
        thread.pc = static_cast<uint16_t>(r.pc + in->cutPc[left - 1]);
        nextSlice();
        goto* kLabels[in->kind];
    }
    goto* kLabels[in->single];

reserve:
    if (r.sp < 2 || r.sp - 2 > r.size) {
        goto bytes;
    }
    r.sp -= 2;
    r.pc += 1;
    QZV2_NEXT(1)
drop:
    if (!r.canPop(1)) {
        goto bytes;
    }
    r.sp += 2;
    r.pc += 1;
    QZV2_NEXT(1)
push:
    if (!pushRun(r, *in, kConstBytes)) {
        goto bytes;
    }
    QZV2_NEXT(1)
pushSmall:
    if (!pushRun(r, *in, kSmallConstBytes)) {
        goto bytes;
    }
    QZV2_NEXT(1)
pushLocal : {
    uint32_t place = r.local(in->a);
    if (!r.inStack(place) || !r.canPush(1)) {
        goto bytes;
    }
    r.sp -= 2;
    r.put(r.sp, r.word(place));
    r.pc += kWordBytes;
    QZV2_NEXT(1)
}
popLocal:
setLocal : {
    uint32_t place = r.local(in->a);
    if (!r.inStack(place) || !r.canPop(1)) {
        goto bytes;
    }
    r.put(place, r.word(r.sp));
    r.sp += in->single == kPopLocal ? 2 : 0;
    r.pc += kWordBytes;
    QZV2_NEXT(1)
}
addLocal : {
    uint32_t place = r.local(in->a);
    if (!r.inStack(place)) {
        goto bytes;
    }
    r.put(place, static_cast<uint16_t>(r.word(place) + in->b));
    r.pc += kWordBytes;
    QZV2_NEXT(1)
}
unary : {
    if (!r.canPop(1)) {
        goto bytes;
    }
    uint16_t x = r.word(r.sp);
    r.put(r.sp, static_cast<uint16_t>(in->single == kNeg   ? -x
                                      : in->single == kNot ? (x == 0 ? 1 : 0)
                                                           : ~x));
    r.pc += 1;
    QZV2_NEXT(1)
}
jump:
    r.pc = in->c;
    QZV2_NEXT(1)
jumpIfNot0:
jumpIf0 : {
    if (!r.canPop(1)) {
        goto bytes;
    }
    bool taken = (r.word(r.sp) != 0) == (in->single == kJumpIfNot0);
    r.sp += 2;
    r.pc = taken ? in->c : r.pc + kJumpBytes;
    QZV2_NEXT(1)
}
keepIfNot0:
keepIf0 : {
    if (!r.canPop(1)) {
        goto bytes;
    }
    bool taken = (r.word(r.sp) != 0) == (in->single == kKeepIfNot0);
    r.pc = taken ? in->c : r.pc + kJumpBytes;
    QZV2_NEXT(1)
}
stepIfNot0:
    if (!stepRun<true>(r, *in)) {
        goto bytes;
    }
    QZV2_NEXT(3)
stepIf0:
    if (!stepRun<false>(r, *in)) {
        goto bytes;
    }
    QZV2_NEXT(3)
enter : {
    int32_t next = static_cast<int32_t>(r.sp) - 2 - in->a;
    if (!r.canPush(1) || next < 0 || next > static_cast<int32_t>(r.size)) {
        goto bytes;
    }
    r.sp -= 2;
    r.put(r.sp, static_cast<uint16_t>(r.frame));
    r.frame = r.sp;
    r.sp = static_cast<uint32_t>(next);
    r.pc += kEnterBytes;
    QZV2_NEXT(1)
}
call:
    if (!r.canPush(3)) {
        goto bytes;
    }
    r.put(r.sp - 2, static_cast<uint16_t>(in->a));
    r.put(r.sp - 4, static_cast<uint16_t>(r.pc + kCallBytes));
    r.put(r.sp - 6, static_cast<uint16_t>(thread.codeSeg));
    r.sp -= 6;
    r.pc = in->c;
    QZV2_NEXT(1)
    // A method of the same segment: the lock would move from the segment to
    // itself.
methodCall : {
    MethodTarget target{};
    if (!r.canPush(5) || !methodTarget({r.base, r.size, r.frame}, *in, target, memo) ||
        target.seg != thread.codeSeg || target.off >= code.count) {
        goto bytes;
    }
    r.put(r.sp - 2, target.self.off);
    r.put(r.sp - 4, static_cast<uint16_t>(target.self.seg));
    r.put(r.sp - 6, static_cast<uint16_t>(in->argc + 2));
    r.put(r.sp - 8, static_cast<uint16_t>(r.pc + in->size));
    r.put(r.sp - 10, static_cast<uint16_t>(thread.codeSeg));
    r.sp -= 10;
    r.pc = target.off;
    QZV2_NEXT(1)
}
pushThis : {
    const uint8_t* at = thisWord({r.base, r.size, r.frame}, static_cast<uint16_t>(in->a), memo);
    if (at == nullptr || !r.canPush(1)) {
        goto bytes;
    }
    r.sp -= 2;
    r.put(r.sp, getLE16(at));
    r.pc += kWordBytes;
    QZV2_NEXT(1)
}
    // A store may reach code: the decoded form of a segment written into
    // is made again.
storeThis : {
    uint8_t* at = thisWord({r.base, r.size, r.frame}, static_cast<uint16_t>(in->a), memo);
    if (at == nullptr || !r.canPop(1)) {
        goto bytes;
    }
    putLE16(at, r.word(r.sp));
    r.sp += in->single == kPopThis ? 2 : 0;
    r.pc += kWordBytes;
    noteScriptStore(at);
    code = decodedFor(thread);
    QZV2_NEXT(1)
}
returnPlain:
    if (!returnRun(r, thread, false, code.count)) {
        goto bytes;
    }
    QZV2_NEXT(1)
returnValue:
    if (!returnRun(r, thread, true, code.count)) {
        goto bytes;
    }
    QZV2_NEXT(1)

    QZV2_BINARY_FORMS(0)
    QZV2_BINARY_FORMS(1)
    QZV2_BINARY_FORMS(2)
    QZV2_BINARY_FORMS(3)
    QZV2_BINARY_FORMS(4)
    QZV2_BINARY_FORMS(5)
    QZV2_BINARY_FORMS(6)
    QZV2_BINARY_FORMS(7)
    QZV2_BINARY_FORMS(8)
    QZV2_BINARY_FORMS(9)
    QZV2_BINARY_FORMS(10)
    QZV2_BINARY_FORMS(11)
    QZV2_BINARY_FORMS(12)
    QZV2_BINARY_FORMS(13)
    QZV2_BINARY_FORMS(14)
    QZV2_BINARY_FORMS(15)
    QZV2_BINARY_FORMS(16)
    QZV2_BINARY_FORMS(17)
    QZV2_BINARY_FORMS(18)

    // From the bytes: the first instruction alone, with every check; and so
    // on while the program counter is past the decoded code.
bytes:
    if (left > kSliceLength) {
        // A fused run that started the next slice failed a check: the
        // thread keeps the state of the slice before, should the first
        // instruction fault.
        left -= kSliceLength;
        --slices;
        thread.sp = keptSp;
        thread.pc = keptPc;
    }
    memo.forget();
    for (;;) {
        BytesStep step = runBytes(thread, r.sp, r.pc, r.frame);
        r.sp = step.sp;
        r.pc = step.pc;
        r.frame = thread.frame;
        --left;
        if (step.step != Step::Next) {
            // A step that ends the slice early leaves the next to the
            // caller.
            thread.sp = static_cast<uint16_t>(r.sp);
            thread.pc = static_cast<uint16_t>(r.pc);
            return {static_cast<int16_t>(step.step == Step::Finished ? 1 : 0), slices};
        }
        code = decodedFor(thread);
        last = lastSlice();
        if (r.pc < code.count) {
            break;
        }
        if (left <= 0) {
            if (!another()) {
                goto done;
            }
            nextSlice();
        }
    }
    QZV2_NEXT(0)

done:
    thread.sp = static_cast<uint16_t>(r.sp);
    thread.pc = static_cast<uint16_t>(r.pc);
    thread.frame = static_cast<uint16_t>(r.frame);
    return {0, slices};
}
#pragma GCC diagnostic pop
