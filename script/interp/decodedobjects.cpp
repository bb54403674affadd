#include "script/interp/decodedobjects.h"

#include <algorithm>

#include "core/files/lebytes.h"
#include "core/resources/resfile.h"

namespace decoded {

bool SegmentMemo::find(int16_t seg, uint8_t*& data, uint64_t& size) const {
    for (int i = 0; i < count_; ++i) {
        if (found_[i].seg == seg) {
            data = found_[i].data;
            size = found_[i].size;
            return true;
        }
    }
    return false;
}

void SegmentMemo::keep(int16_t seg, uint8_t* data, uint64_t size) {
    // The older of the two goes.
    found_[next_] = {seg, data, size};
    next_ = 1 - next_;
    count_ = std::min(count_ + 1, 2);
}

namespace {

// A place and the bytes behind it in its block.
struct Place {
    uint8_t* data = nullptr;
    uint64_t size = 0;

    // n bytes on, with at least `need` bytes there; data is null when not.
    Place at(uint64_t n, uint64_t need) const {
        return data != nullptr && n + need <= size ? Place{data + n, size - n} : Place{};
    }
    uint16_t word(uint32_t n) const { return getLE16(data + n); }
};

// Script segment seg when it is in memory.
[[gnu::always_inline]] inline Place loadedSegment(int16_t seg, SegmentMemo& memo) {
    Place place;
    if (memo.find(seg, place.data, place.size)) {
        return place;
    }
    if (scriptGroup == nullptr || seg < 0 || seg >= scriptGroup->entryCount()) {
        return {};
    }
    RMemHandle handle = scriptGroup->slot(seg);
    if (handle == nullptr || *handle == nullptr) {
        return {};
    }
    place = {static_cast<uint8_t*>(*handle), RMemPtrSize(*handle)};
    memo.keep(seg, place.data, place.size);
    return place;
}

// Byte off of element index of object array segment seg, with `need`
// bytes there.
[[gnu::always_inline]] inline Place element(int16_t seg, uint16_t index, uint16_t off,
                                            uint64_t need, SegmentMemo& memo) {
    const Place array = loadedSegment(seg, memo);
    if (array.data == nullptr || array.size < 2) {
        return {};
    }
    return array.at(2 + uint64_t{index} * array.word(0) + off, need);
}

// Field off of the object (s, i) that `this` names, with `need` bytes there.
[[gnu::always_inline]] inline Place field(int16_t seg, uint16_t index, uint16_t off, uint64_t need,
                                          SegmentMemo& memo) {
    if (seg == 0) {
        const ScriptSpan data = dataSpan();
        return Place{data.data, data.size}.at(uint64_t{index} + off, need);
    }
    return seg > 0 ? element(seg, index, off, need, memo) : Place{};
}

// The reference at frame + 8; false when it lies outside the stack.
[[gnu::always_inline]] inline bool thisRef(const FrameView& view, ScriptRef& self) {
    if (uint64_t{view.frame} + 12 > view.stackSize) {
        return false;
    }
    self = {static_cast<int16_t>(getLE16(view.stack + view.frame + 8)),
            getLE16(view.stack + view.frame + 10)};
    return true;
}

// The receiver of the decoded method call, with the four bytes of its class
// reference.
[[gnu::always_inline]] inline Place receiver(const FrameView& view, const Inst& in, ScriptRef& self,
                                             SegmentMemo& memo) {
    constexpr uint64_t kClassRef = 4;
    switch (in.mode) {
        case 3: {
            self = {0, static_cast<uint16_t>(in.a)};
            const ScriptSpan data = dataSpan();
            return Place{data.data, data.size}.at(self.off, kClassRef);
        }
        case 4:
            self = {in.a, static_cast<uint16_t>(in.b)};
            return loadedSegment(self.seg, memo).at(self.off, kClassRef);
        case 5:
            self = {in.a, static_cast<uint16_t>(in.b)};
            return self.seg >= 0 ? element(self.seg, self.off, in.c, kClassRef, memo) : Place{};
        case 7:
            if (!thisRef(view, self)) {
                return {};
            }
            return field(self.seg, self.off, static_cast<uint16_t>(in.a), kClassRef, memo);
        default:
            return {};
    }
}

}  // namespace

uint8_t* thisWord(const FrameView& view, uint16_t off, SegmentMemo& memo) {
    ScriptRef self{};
    if (!thisRef(view, self)) {
        return nullptr;
    }
    return field(self.seg, self.off, off, 2, memo).data;
}

bool methodTarget(const FrameView& view, const Inst& in, MethodTarget& target, SegmentMemo& memo) {
    const Place object = receiver(view, in, target.self, memo);
    // A script object: a reference of its class's method table first.
    if (target.self.seg < 0 || object.data == nullptr) {
        return false;
    }
    const auto tableSeg = static_cast<int16_t>(object.word(0));
    const Place entry =
        loadedSegment(tableSeg, memo).at(uint64_t{object.word(2)} + 4u * in.method, 4);
    if (entry.data == nullptr) {
        return false;
    }
    target.seg = static_cast<int16_t>(entry.word(0));
    target.off = entry.word(2);
    // -1 is a built-in method or none.
    return target.seg != -1;
}

}  // namespace decoded
