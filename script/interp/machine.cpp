/*
 * Raises script faults and switches code segments, locking the new one before unlocking the old.
 */
#include "script/interp/machine.h"

void throwScriptFault(const char* text) {
    throw ScriptFault{text};
}

void Machine::enterSegment(int16_t seg) {
    RMemHandle next = lockCodeSegment(seg);
    RMemUnlockHandle(thread.codeHandle);
    thread.codeHandle = next;
    thread.codeSeg = seg;
    loadCode();
}
