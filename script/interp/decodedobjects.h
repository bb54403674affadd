// The receivers and `this` fields that decoded entries reach in line: those
// in the data segment and in script segments already in memory. Finding one
// loads nothing, changes nothing and cannot fail; whatever else an operand
// names (a built-in record, a segment to load, a place past the end of its
// block, a built-in method) is left to the bytes path, which does it all,
// faults included.
#pragma once

#include <cstdint>

#include "script/interp/decoded.h"
#include "script/scriptres.h"

namespace decoded {

// The stack of the running thread and its frame, where `this` lies.
struct FrameView {
    const uint8_t* stack;
    uint32_t stackSize;
    uint32_t frame;
};

// The script segments in memory that the entries of a slice have found, so
// that the next entry need not look them up again: no decoded entry loads,
// purges or moves a block. The bytes path may, so the slice forgets them
// before it runs a step from the bytes.
class SegmentMemo {
public:
    void forget() { count_ = next_ = 0; }
    // The bytes of segment seg and their size, when found before.
    bool find(int16_t seg, uint8_t*& data, uint64_t& size) const;
    void keep(int16_t seg, uint8_t* data, uint64_t size);

private:
    struct Found {
        int16_t seg;
        uint8_t* data;
        uint64_t size;
    };
    // A method call reaches its receiver's segment and its class's.
    Found found_[2] = {};
    int count_ = 0;
    int next_ = 0;
};

// The word of field off of `this` (the reference at frame + 8), or null.
uint8_t* thisWord(const FrameView& view, uint16_t off, SegmentMemo& memo);

// What a method call reaches: the receiver's reference, which becomes
// `this`, and the method's code segment and offset.
struct MethodTarget {
    ScriptRef self;
    int16_t seg;
    uint16_t off;
};

// The script method of the decoded method call `in` on a script object;
// false for anything else.
bool methodTarget(const FrameView& view, const Inst& in, MethodTarget& target, SegmentMemo& memo);

}  // namespace decoded
