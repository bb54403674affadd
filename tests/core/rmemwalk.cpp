// The game heap in its plain form: each step walks the free list or the heap.
#include "tests/core/rmemwalk.h"

#include <algorithm>

#include "core/memory/rmemheap.h"

using rmem::kPrefixSize;
using rmem::spanOf;
using rmem::spanOfNeed;

PlainHeap::PlainHeap(uint32_t size) : size_(size), freeBytes_(size), free_{{0, size}} {}

// Takes the lowest free block that fits, or with fromTop the highest, and cuts the span from that
// same end. With 8192 free at 0, a span of 64 gives offset 0 and leaves 8128 at 64; from the top
// it gives offset 8128 and leaves 8128 at 0.
int64_t PlainHeap::carve(uint64_t size, bool fromTop) {
    const uint64_t span = spanOf(size);
    // Past this test the span is at most freeBytes_, so the 32-bit casts below lose nothing.
    if (freeBytes_ < span)
        return kNone;
    int chosen = -1;
    for (int i = 0; i < static_cast<int>(free_.size()); ++i) {
        if (free_[i].size >= span) {
            chosen = i;
            if (!fromTop)
                break;
        }
    }
    if (chosen < 0)
        return kNone;
    Free& free = free_[chosen];
    uint32_t at = free.at;
    if (free.size == span) {
        free_.erase(free_.begin() + chosen);
    } else if (fromTop) {
        free.size -= static_cast<uint32_t>(span);
        at += free.size;
    } else {
        free.at += static_cast<uint32_t>(span);
        free.size -= static_cast<uint32_t>(span);
    }
    freeBytes_ -= static_cast<uint32_t>(span);
    used_[at] = {static_cast<uint32_t>(size + kPrefixSize), kNone, 0, false};
    return at;
}

// Puts the block back in address order and joins it with free neighbours, so that no two free
// blocks touch. With 32 free at 0 and 32 at 96, releasing 64 at 32 first takes in the upper block
// to make 96 at 32, then the lower one grows to 128 at 0.
void PlainHeap::release(uint32_t at) {
    const uint32_t span = static_cast<uint32_t>(spanOfNeed(used_.at(at).size));
    used_.erase(at);
    freeBytes_ += span;
    auto next = std::find_if(free_.begin(), free_.end(), [&](const Free& f) { return f.at > at; });
    next = free_.insert(next, {at, span});
    if (next + 1 != free_.end() && at + next->size == (next + 1)->at) {
        next->size += (next + 1)->size;
        free_.erase(next + 1);
    }
    if (next != free_.begin() && (next - 1)->at + (next - 1)->size == at) {
        (next - 1)->size += next->size;
        free_.erase(next);
    }
}

uint32_t PlainHeap::largestFreeBlock() const {
    uint32_t largest = 0;
    for (const Free& free : free_)
        largest = std::max(largest, free.size);
    return largest;
}

// The largest hole compact could make: free bytes add up across movable blocks, and a fixed or
// locked block ends the run. Free 96, movable, free 48, locked, free 128 gives max(144, 128) =
// 144. Free and used blocks must cover the heap without gaps, or used_.at throws.
uint32_t PlainHeap::compactableSpace() const {
    uint32_t best = 0, run = 0;
    size_t next = 0;
    for (uint32_t at = 0; next < free_.size();) {
        if (at == free_[next].at) {
            run += free_[next].size;
            at += free_[next++].size;
            continue;
        }
        const Used& block = used_.at(at);
        if (!movable(block)) {
            best = std::max(best, run);
            run = 0;
        }
        at += static_cast<uint32_t>(spanOfNeed(block.size));
    }
    return std::max(best, run);
}

// Slides movable blocks down until need bytes are gathered in one hole. A fixed or locked block
// ends a stretch: the hole stays in front of it and gathering starts again behind it. Within a
// stretch, at - destination equals gathered, so the hole ends exactly where the walk stands.
void PlainHeap::compact(uint64_t need) {
    ++compactions_;
    uint32_t at = 0;
    // The first free block not yet absorbed.
    size_t next = 0;
    while (next < free_.size()) {
        uint32_t destination = at;
        uint64_t gathered = 0;
        while (gathered < need && at < size_) {
            if (next < free_.size() && free_[next].at == at) {
                gathered += free_[next].size;
                at += free_[next].size;
                free_.erase(free_.begin() + static_cast<ptrdiff_t>(next));
                continue;
            }
            // A copy, because the entry is erased before it is stored at its new offset.
            const Used block = used_.at(at);
            if (!movable(block))
                break;
            if (destination < at) {
                used_.erase(at);
                used_[destination] = block;
                handles_[block.handle] = destination + kPrefixSize;
            }
            at += static_cast<uint32_t>(spanOfNeed(block.size));
            destination += static_cast<uint32_t>(spanOfNeed(block.size));
        }
        // next moves past the new hole so that the outer loop does not absorb it again.
        if (gathered > 0)
            free_.insert(free_.begin() + static_cast<ptrdiff_t>(next++),
                         {destination, static_cast<uint32_t>(gathered)});
        if (gathered >= need || at >= size_)
            return;
        at += static_cast<uint32_t>(spanOfNeed(used_.at(at).size));
    }
}

// Drops data from the oldest purgeable handle on until the free total exceeds need. The total
// takes no account of where the bytes lie, so makeRoom checks again afterwards. The handles keep
// their records.
void PlainHeap::purge(uint64_t need) {
    uint64_t total = freeBytes_;
    while (!purgeList_.empty()) {
        const int handle = purgeList_.front();
        purgeList_.pop_front();
        const auto at = static_cast<uint32_t>(handles_[handle] - kPrefixSize);
        total += spanOfNeed(used_.at(at).size);
        release(at);
        handles_[handle] = kNone;
        ++purged_;
        if (total > need)
            return;
    }
}

// Compacts before it gives up any data. Each further round purges at least one block, so the loop
// ends.
bool PlainHeap::makeRoom(uint64_t need) {
    for (;;) {
        if (compactableSpace() >= need) {
            compact(need);
            return true;
        }
        if (purgeList_.empty())
            return false;
        purge(need);
        if (largestFreeBlock() >= need)
            return true;
    }
}

int64_t PlainHeap::allocate(uint64_t size, bool fromTop) {
    const int64_t at = carve(size, fromTop);
    if (at != kNone)
        return at;
    makeRoom(spanOf(size));
    return carve(size, fromTop);
}

int64_t PlainHeap::allocFixed(uint64_t size) {
    const int64_t at = allocate(size, true);
    return at == kNone ? kNone : at + kPrefixSize;
}

void PlainHeap::freeFixed(int64_t data) {
    if (data != kNone)
        release(static_cast<uint32_t>(data - kPrefixSize));
}

int64_t PlainHeap::giveData(int handle, uint64_t size) {
    const int64_t at = allocate(size, false);
    if (at == kNone)
        return kNone;
    used_.at(static_cast<uint32_t>(at)).handle = handle;
    return handles_[handle] = at + kPrefixSize;
}

// Needs a handle that has data. purgeList_ holds just the handles whose data is purgeable and
// unlocked, so the entry has to go with the block.
void PlainHeap::discardData(int handle) {
    const auto at = static_cast<uint32_t>(handles_[handle] - kPrefixSize);
    const Used& block = used_.at(at);
    if (block.purgeable && block.locks == 0)
        purgeList_.remove(handle);
    release(at);
    handles_[handle] = kNone;
}

int PlainHeap::allocHandle(uint64_t size) {
    // Records come in fixed blocks that are not given back. The first handle finds both counts at
    // 0 and so carves a handle block before its own data.
    if (records_ == recordRoom_) {
        if (allocate(sizeof(rmem::HandleBlock), true) == kNone)
            return kNone;
        recordRoom_ += rmem::kRecordsPerBlock;
    }
    ++records_;
    const int handle = static_cast<int>(handles_.size());
    handles_.push_back(kNone);
    if (giveData(handle, size) == kNone) {
        --records_;
        return kNone;
    }
    return handle;
}

// A handle whose data was purged is left alone and keeps its record until reallocHandle gives it
// data again.
void PlainHeap::freeHandle(int handle) {
    if (handle == kNone || handles_[handle] == kNone)
        return;
    discardData(handle);
    --records_;
}

// The old block goes first, so the new one may take its place; it starts unlocked and not
// purgeable. On failure the handle is left without data.
int64_t PlainHeap::reallocHandle(int handle, uint64_t size) {
    if (handles_[handle] != kNone)
        discardData(handle);
    return giveData(handle, size);
}

void PlainHeap::lock(int handle) {
    if (handles_[handle] == kNone)
        return;
    Used& block = used_.at(static_cast<uint32_t>(handles_[handle] - kPrefixSize));
    if (block.purgeable && block.locks == 0)
        purgeList_.remove(handle);
    ++block.locks;
}

void PlainHeap::unlock(int handle) {
    if (handles_[handle] == kNone)
        return;
    Used& block = used_.at(static_cast<uint32_t>(handles_[handle] - kPrefixSize));
    // Joins at the back, so data just unlocked is the last in line to be purged.
    if (--block.locks == 0 && block.purgeable)
        purgeList_.push_back(handle);
}

void PlainHeap::markPurgeable(int handle) {
    if (handles_[handle] == kNone)
        return;
    Used& block = used_.at(static_cast<uint32_t>(handles_[handle] - kPrefixSize));
    if (block.purgeable)
        return;
    block.purgeable = true;
    if (block.locks == 0)
        purgeList_.push_back(handle);
}
