// The interpreter's working state during one slice: the thread, its stack
// pointer and program counter held locally, the thread's stack and the
// current code segment. Every fetch and every stack access is checked; a
// program that leaves its stack or its code ends its thread as aborted
// (ScriptFault).
//
// The checks run on every instruction, so they are inline and only the
// failures leave the line: they throw from cold functions of their own.
#pragma once

#include <cstdint>

#include "core/lebytes.h"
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
    explicit Machine(Thread& thread);

    uint8_t fetchByte() {
        if (pc >= code.size) [[unlikely]] {
            throwScriptFault("Script code ran past its segment");
        }
        return code.data[pc++];
    }

    uint16_t fetchWord() {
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
    uint16_t pcOffset() const { return static_cast<uint16_t>(pc); }
    void jump(uint16_t off) { pc = off; }

    void push(uint16_t value) {
        if (sp < 2 || sp > stackSize) [[unlikely]] {
            throwScriptFault("Script stack overflow");
        }
        sp = static_cast<uint16_t>(sp - 2);
        putLE16(stackBase + sp, value);
    }

    uint16_t pop() {
        uint16_t value = top();
        sp = static_cast<uint16_t>(sp + 2);
        return value;
    }

    uint16_t top() const {
        if (sp + 2 > stackSize) [[unlikely]] {
            throwScriptFault("Script stack underflow");
        }
        return getLE16(stackBase + sp);
    }

    // Removes n words.
    void drop(uint32_t n) {
        if (sp + 2 * n > stackSize) [[unlikely]] {
            throwScriptFault("Script stack underflow");
        }
        sp = static_cast<uint16_t>(sp + 2 * n);
    }

    // Moves the stack pointer down by n bytes (up when n is negative).
    void reserve(int32_t n);

    // The stack from byte `offset` above its base on.
    ScriptSpan stackSpan(int32_t offset) const {
        if (offset < 0 || offset > stackSize) [[unlikely]] {
            throwScriptFault("Script stack address out of bounds");
        }
        return {stackBase + offset, static_cast<uint32_t>(stackSize - offset)};
    }
    uint16_t stackWord(int32_t offset) const { return spanWord(stackSpan(offset)); }

    // Leaves the current code segment for segment s: its lock moves there.
    void enterSegment(int16_t seg);
    ScriptSpan codeSpan() const { return code; }

    // Writes the stack pointer and program counter back into the thread.
    void store() const {
        thread.sp = sp;
        thread.pc = static_cast<uint16_t>(pc);
    }

    Thread& thread;
    uint16_t sp;

private:
    void loadCode();

    uint32_t pc;
    ScriptSpan code;
    // A thread's stack is allocated and freed between slices only, so the
    // slice keeps its place at hand.
    uint8_t* stackBase;
    uint16_t stackSize;
};
