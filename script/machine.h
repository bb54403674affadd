// The interpreter's working state during one slice: the thread, its stack
// pointer and program counter held locally, and the current code segment.
// Every fetch and every stack access is checked; a program that leaves its
// stack or its code ends its thread as aborted (ScriptFault).
#pragma once

#include <cstdint>

#include "script/scriptres.h"
#include "script/thread.h"

// A fault of the running program that ends its thread, not the game.
struct ScriptFault {
    const char* text;
};

// A word of a block: reads and writes throw EngineError past its end.
uint16_t spanWord(const ScriptSpan& span);
void setSpanWord(const ScriptSpan& span, uint16_t value);
uint8_t& spanByte(const ScriptSpan& span);

class Machine {
public:
    explicit Machine(Thread& thread);

    uint8_t fetchByte();
    uint16_t fetchWord();
    // Where the next instruction starts, as an offset in the code segment.
    uint16_t pcOffset() const { return static_cast<uint16_t>(pc); }
    void jump(uint16_t off) { pc = off; }

    void push(uint16_t value);
    uint16_t pop();
    uint16_t top() const;
    // Removes n words.
    void drop(uint32_t n);
    // Moves the stack pointer down by n bytes (up when n is negative).
    void reserve(int32_t n);
    // The stack from byte `offset` above its base on.
    ScriptSpan stackSpan(int32_t offset) const;
    uint16_t stackWord(int32_t offset) const { return spanWord(stackSpan(offset)); }

    // Leaves the current code segment for segment s: its lock moves there.
    void enterSegment(int16_t seg);
    ScriptSpan codeSpan() const { return code; }
    // Writes the stack pointer and program counter back into the thread.
    void store() const;

    Thread& thread;
    uint16_t sp;

private:
    void loadCode();

    uint32_t pc;
    ScriptSpan code;
};
