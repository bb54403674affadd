#include "script/machine.h"

#include "core/errors.h"
#include "core/lebytes.h"

uint16_t spanWord(const ScriptSpan& span) {
    if (span.size < 2) {
        throw EngineError("Script reference out of bounds\n");
    }
    return getLE16(span.data);
}

void setSpanWord(const ScriptSpan& span, uint16_t value) {
    if (span.size < 2) {
        throw EngineError("Script reference out of bounds\n");
    }
    putLE16(span.data, value);
}

uint8_t& spanByte(const ScriptSpan& span) {
    if (span.size < 1) {
        throw EngineError("Script reference out of bounds\n");
    }
    return *span.data;
}

Machine::Machine(Thread& thread) : thread(thread), sp(thread.sp), pc(thread.pc) {
    VERIFY(thread.codeHandle != nullptr && *thread.codeHandle != nullptr);
    VERIFY(thread.stackBase != nullptr);
    loadCode();
}

void Machine::loadCode() {
    void* data = *thread.codeHandle;
    code = {static_cast<uint8_t*>(data), static_cast<uint32_t>(RMemPtrSize(data))};
}

uint8_t Machine::fetchByte() {
    if (pc >= code.size) {
        throw ScriptFault{"Script code ran past its segment"};
    }
    return code.data[pc++];
}

uint16_t Machine::fetchWord() {
    uint16_t low = fetchByte();
    return static_cast<uint16_t>(low | fetchByte() << 8);
}

void Machine::push(uint16_t value) {
    if (sp < 2 || sp > thread.stackSize) {
        throw ScriptFault{"Script stack overflow"};
    }
    sp = static_cast<uint16_t>(sp - 2);
    putLE16(thread.stackBase + sp, value);
}

uint16_t Machine::pop() {
    uint16_t value = top();
    sp = static_cast<uint16_t>(sp + 2);
    return value;
}

uint16_t Machine::top() const {
    if (sp + 2 > thread.stackSize) {
        throw ScriptFault{"Script stack underflow"};
    }
    return getLE16(thread.stackBase + sp);
}

void Machine::drop(uint32_t n) {
    if (sp + 2 * n > thread.stackSize) {
        throw ScriptFault{"Script stack underflow"};
    }
    sp = static_cast<uint16_t>(sp + 2 * n);
}

void Machine::reserve(int32_t n) {
    int32_t next = sp - n;
    if (next < 0) {
        throw ScriptFault{"Script stack overflow"};
    }
    if (next > thread.stackSize) {
        throw ScriptFault{"Script stack underflow"};
    }
    sp = static_cast<uint16_t>(next);
}

ScriptSpan Machine::stackSpan(int32_t offset) const {
    if (offset < 0 || offset > thread.stackSize) {
        throw ScriptFault{"Script stack address out of bounds"};
    }
    return {thread.stackBase + offset, static_cast<uint32_t>(thread.stackSize - offset)};
}

void Machine::enterSegment(int16_t seg) {
    RMemHandle next = lockCodeSegment(seg);
    RMemUnlockHandle(thread.codeHandle);
    thread.codeHandle = next;
    thread.codeSeg = seg;
    loadCode();
}

void Machine::store() const {
    thread.sp = sp;
    thread.pc = static_cast<uint16_t>(pc);
}
