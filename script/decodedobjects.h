// The receivers and `this` fields that decoded entries reach in line: those
// in the data segment and in script segments already in memory. Finding one
// loads nothing, changes nothing and cannot fail; whatever else an operand
// names (a built-in record, a segment to load, a place past the end of its
// block, a built-in method) is left to the bytes path, which does it all,
// faults included.
#pragma once

#include <cstdint>

#include "script/decoded.h"
#include "script/scriptres.h"

namespace decoded {

// The stack of the running thread and its frame, where `this` lies.
struct FrameView {
    const uint8_t* stack;
    uint32_t stackSize;
    uint32_t frame;
};

// The word of field off of `this` (the reference at frame + 8), or null.
uint8_t* thisWord(const FrameView& view, uint16_t off);

// What a method call reaches: the receiver's reference, which becomes
// `this`, and the method's code segment and offset.
struct MethodTarget {
    ScriptRef self;
    int16_t seg;
    uint16_t off;
};

// The script method of the decoded method call `in` on a script object;
// false for anything else.
bool methodTarget(const FrameView& view, const Inst& in, MethodTarget& target);

}  // namespace decoded
