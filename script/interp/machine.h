// The interpreter's working state during one slice: the thread, its stack
// pointer and program counter held locally, the thread's stack and the
// current code segment. Every fetch and every stack access is checked; a
// program that leaves its stack or its code ends its thread as aborted
// (ScriptFault).
//
// Speed: the checks run on every instruction, so they are in line and only
// the failures leave it, throwing from cold functions of their own. The
// slice's machine lives in registers: the members that the slice uses are
// forced in line, and operations that leave the line work on a copy
// (outOfLine), so the machine's address is never taken. Where that fails, the
// machine falls back to memory: just as correct, about twice as slow.
#pragma once

#include <cstdint>
#include <type_traits>

#include "core/errors/errors.h"
#include "core/files/lebytes.h"
#include "script/scriptres.h"
#include "script/thread.h"

// A fault of the running program that ends its thread, not the game.
struct ScriptFault {
    const char* text;
};

[[noreturn, gnu::cold]] void throwScriptFault(const char* text);

// A word of a block: reads and writes throw EngineError past its end.
inline uint16_t spanWord(const ScriptSpan& span) {
    if (span.size < 2) [[unlikely]] {
        throwOutOfBounds();
    }
    return getLE16(span.data);
}

inline void setSpanWord(const ScriptSpan& span, uint16_t value) {
    if (span.size < 2) [[unlikely]] {
        throwOutOfBounds();
    }
    putLE16(span.data, value);
}

inline uint8_t& spanByte(const ScriptSpan& span) {
    if (span.size < 1) [[unlikely]] {
        throwOutOfBounds();
    }
    return *span.data;
}

class Machine {
public:
    // The machine at the thread's stack pointer sp and program counter pc.
    [[gnu::always_inline]] Machine(Thread& thread, uint16_t sp, uint32_t pc)
        : thread(thread), sp(sp), pc(pc), stackBase(thread.stackBase), stackSize(thread.stackSize) {
        VERIFY(thread.codeHandle != nullptr && *thread.codeHandle != nullptr);
        VERIFY(stackBase != nullptr);
        loadCode();
    }

    [[gnu::always_inline]] uint8_t fetchByte() {
        if (pc >= code.size) [[unlikely]] {
            throwScriptFault("Script code ran past its segment");
        }
        return code.data[pc++];
    }

    [[gnu::always_inline]] uint16_t fetchWord() {
        if (pc + 2 > code.size) [[unlikely]] {
            // Byte by byte, so that the counter stops where the code ends.
            uint16_t low = fetchByte();
            return static_cast<uint16_t>(low | fetchByte() << 8);
        }
        uint16_t word = getLE16(code.data + pc);
        pc += 2;
        return word;
    }

    // Where the next instruction starts, as an offset in the code segment.
    [[gnu::always_inline]] uint16_t pcOffset() const { return static_cast<uint16_t>(pc); }
    [[gnu::always_inline]] void jump(uint16_t off) { pc = off; }
    // The whole counter, which may have run past 16 bits in a segment that long.
    [[gnu::always_inline]] uint32_t pcValue() const { return pc; }

    [[gnu::always_inline]] void push(uint16_t value) {
        if (sp < 2 || sp > stackSize) [[unlikely]] {
            throwScriptFault("Script stack overflow");
        }
        sp = static_cast<uint16_t>(sp - 2);
        putLE16(stackBase + sp, value);
    }

    [[gnu::always_inline]] uint16_t pop() {
        uint16_t value = top();
        sp = static_cast<uint16_t>(sp + 2);
        return value;
    }

    [[gnu::always_inline]] uint16_t top() const {
        if (sp + 2 > stackSize) [[unlikely]] {
            throwScriptFault("Script stack underflow");
        }
        return getLE16(stackBase + sp);
    }

    // Removes n words.
    [[gnu::always_inline]] void drop(uint32_t n) {
        if (sp + 2 * n > stackSize) [[unlikely]] {
            throwScriptFault("Script stack underflow");
        }
        sp = static_cast<uint16_t>(sp + 2 * n);
    }

    // Moves the stack pointer down by n bytes (up when n is negative).
    [[gnu::always_inline]] void reserve(int32_t n) {
        int32_t next = sp - n;
        if (next < 0) [[unlikely]] {
            throwScriptFault("Script stack overflow");
        }
        if (next > stackSize) [[unlikely]] {
            throwScriptFault("Script stack underflow");
        }
        sp = static_cast<uint16_t>(next);
    }

    // The stack from byte `offset` above its base on.
    [[gnu::always_inline]] ScriptSpan stackSpan(int32_t offset) const {
        if (offset < 0 || offset > stackSize) [[unlikely]] {
            throwScriptFault("Script stack address out of bounds");
        }
        return {stackBase + offset, static_cast<uint32_t>(stackSize - offset)};
    }
    uint16_t stackWord(int32_t offset) const { return spanWord(stackSpan(offset)); }

    // Leaves the current code segment for segment s: its lock moves there.
    void enterSegment(int16_t seg);
    ScriptSpan codeSpan() const { return code; }

    // Takes over the stack pointer, program counter and code segment of a
    // copy of this machine that ran an operation out of line.
    [[gnu::always_inline]] void takeState(const Machine& copy) {
        sp = copy.sp;
        pc = copy.pc;
        code = copy.code;
    }

    // Writes the stack pointer and program counter back into the thread.
    [[gnu::always_inline]] void store() const {
        thread.sp = sp;
        thread.pc = static_cast<uint16_t>(pc);
    }

    Thread& thread;
    uint16_t sp;

private:
    [[gnu::always_inline]] void loadCode() {
        void* data = *thread.codeHandle;
        code = {static_cast<uint8_t*>(data), static_cast<uint32_t>(RMemPtrSize(data))};
    }

    uint32_t pc;
    ScriptSpan code;
    // A thread's stack is allocated and freed between slices only, so the
    // slice keeps its place at hand.
    uint8_t* stackBase;
    uint16_t stackSize;
};

// Runs work(copy, args...) on a copy of the machine and takes the copy's
// state back, also when the work faults. The slice's own machine thus never
// has its address taken, and the compiler keeps it in registers; the copy
// costs a few moves on the operations that leave the line.
template <typename Work, typename... Args>
[[gnu::always_inline]] inline decltype(auto) outOfLine(Machine& machine, Work work, Args... args) {
    Machine copy = machine;
    try {
        if constexpr (std::is_void_v<decltype(work(copy, args...))>) {
            work(copy, args...);
            machine.takeState(copy);
        } else {
            auto result = work(copy, args...);
            machine.takeState(copy);
            return result;
        }
    } catch (const ScriptFault&) {
        machine.takeState(copy);
        throw;
    }
}
