// The index of a heap's free and immovable blocks: bitmaps of their starts
// and a tree of what lies under each stretch of the bitmaps.
#include "core/memory/rmemindex.h"

#include <algorithm>
#include <bit>
#include <new>

#include "core/memory/rmemheap.h"

namespace rmem {

namespace {

constexpr uint32_t kUnitsPerStretch = 64;
constexpr uint64_t kAllUnits = ~uint64_t(0);

// Units are rounded up to whole stretches, so a partly used last word still gets its own: at 16
// bytes a unit, 1,040 bytes make 65 units and (65 + 63) / 64 = 2 stretches.
uint32_t stretchesFor(uint32_t size) {
    return (size / kAlignment + kUnitsPerStretch - 1) / kUnitsPerStretch;
}

// Five stretches get 8 leaves. The floor of 1 gives even an empty heap a root at node 1, which is
// then also its only leaf.
uint32_t leavesFor(uint32_t stretches) {
    return std::bit_ceil(std::max<uint32_t>(stretches, 1));
}

}  // namespace

uint64_t BlockIndex::bytesFor(uint32_t size) {
    const uint32_t stretches = stretchesFor(size);
    // Must add up to the same array lengths that init() allocates. The widening casts come before
    // the multiplications, so the sum is made in 64 bits.
    return 2 * uint64_t(stretches) * sizeof(uint64_t) +
           2 * uint64_t(leavesFor(stretches)) * (sizeof(uint32_t) + sizeof(Runs));
}

bool BlockIndex::init(uint8_t* base, uint32_t size) {
    base_ = base;
    units_ = size / kAlignment;
    stretches_ = stretchesFor(size);
    leaves_ = leavesFor(stretches_);
    // The trailing parentheses zero each array. That is already the right state for an empty
    // index: no bits set, all sizes 0, and no runs node stale.
    starts_.reset(new (std::nothrow) uint64_t[stretches_]());
    immovable_.reset(new (std::nothrow) uint64_t[stretches_]());
    sizes_.reset(new (std::nothrow) uint32_t[2 * size_t(leaves_)]());
    runs_.reset(new (std::nothrow) Runs[2 * size_t(leaves_)]());
    return starts_ != nullptr && immovable_ != nullptr && sizes_ != nullptr && runs_ != nullptr;
}

uint32_t BlockIndex::unitOf(const uint8_t* at) const {
    return static_cast<uint32_t>((at - base_) / kAlignment);
}

FreeBlock* BlockIndex::blockAt(uint64_t unit) const {
    return reinterpret_cast<FreeBlock*>(base_ + unit * kAlignment);
}

// The block's header must already hold its size, because the sizes tree is raised from it.
void BlockIndex::add(const FreeBlock* block) {
    const uint32_t unit = unitOf(reinterpret_cast<const uint8_t*>(block));
    starts_[unit / kUnitsPerStretch] |= uint64_t(1) << (unit % kUnitsPerStretch);
    raise(unit / kUnitsPerStretch, block->size);
}

void BlockIndex::remove(const FreeBlock* block) {
    const uint32_t unit = unitOf(reinterpret_cast<const uint8_t*>(block));
    // Cleared before resize() rescans the bitmap, or the departing block would still be counted as
    // the stretch's largest.
    starts_[unit / kUnitsPerStretch] &= ~(uint64_t(1) << (unit % kUnitsPerStretch));
    // Only the stretch's largest block leaves a gap in the sizes tree.
    if (block->size >= sizes_[leaves_ + unit / kUnitsPerStretch])
        resize(unit / kUnitsPerStretch);
    else
        spoil(unit / kUnitsPerStretch);
}

void BlockIndex::resized(const FreeBlock* block) {
    const uint32_t stretch = unitOf(reinterpret_cast<const uint8_t*>(block)) / kUnitsPerStretch;
    // A block at least as large as the stretch's largest is now its largest;
    // a smaller one may have been the largest before it shrank.
    if (block->size >= sizes_[leaves_ + stretch])
        raise(stretch, block->size);
    else
        resize(stretch);
}

void BlockIndex::setImmovable(const void* block, bool immovable) {
    const uint32_t unit = unitOf(static_cast<const uint8_t*>(block));
    uint64_t& word = immovable_[unit / kUnitsPerStretch];
    const uint64_t bit = uint64_t(1) << (unit % kUnitsPerStretch);
    // An unchanged state returns early, which spares the runs tree a needless refresh. Past this
    // test the bit is known to differ, so flipping it sets the wanted value.
    if (((word & bit) != 0) == immovable)
        return;
    word ^= bit;
    spoil(unit / kUnitsPerStretch);
}

void BlockIndex::resize(uint32_t stretch) {
    uint32_t largest = 0;
    // Each pass drops the lowest set bit, so only the headers of free blocks starting in this
    // stretch are read.
    for (uint64_t bits = starts_[stretch]; bits != 0; bits &= bits - 1) {
        const uint64_t unit = uint64_t(stretch) * kUnitsPerStretch + std::countr_zero(bits);
        largest = std::max(largest, blockAt(unit)->size);
    }
    uint32_t node = leaves_ + stretch;
    sizes_[node] = largest;
    // Each parent is recomputed from both children. Once one keeps its value, nothing above it can
    // change: if a leaf falls from 96 to 32 beside a sibling of 96, the parent stays 96 and the
    // climb ends.
    for (node /= 2; node >= 1; node /= 2) {
        const uint32_t value = std::max(sizes_[2 * node], sizes_[2 * node + 1]);
        if (sizes_[node] == value)
            break;
        sizes_[node] = value;
    }
    spoil(stretch);
}

void BlockIndex::raise(uint32_t stretch, uint32_t size) {
    // Every node is at least as large as its children, so the climb can stop at the first one that
    // already holds `size` or more.
    for (uint32_t node = leaves_ + stretch; node >= 1 && sizes_[node] < size; node /= 2)
        sizes_[node] = size;
    spoil(stretch);
}

// A stale node's ancestors are all stale, so the marking stops at the first.
void BlockIndex::spoil(uint32_t stretch) {
    for (uint32_t node = leaves_ + stretch; node >= 1 && !runs_[node].stale; node /= 2)
        runs_[node].stale = true;
}

uint32_t BlockIndex::compactable() {
    if (runs_ == nullptr)
        return 0;
    const Runs& all = refresh(1);
    // Without an immovable block all the free bytes form one run, so the total is the answer.
    // Otherwise the largest of the three kinds of run wins.
    return all.walled ? std::max({all.head, all.inner, all.tail}) : all.free;
}

const BlockIndex::Runs& BlockIndex::refresh(uint32_t node) {
    Runs& runs = runs_[node];
    // A fresh node is returned without looking beneath it, which relies on spoil() having marked
    // every ancestor of a changed stretch. The replacement starts from Runs{}, so assigning it
    // also clears the stale flag.
    if (runs.stale)
        runs = node >= leaves_ ? runsOf(node - leaves_)
                               : join(refresh(2 * node), refresh(2 * node + 1));
    return runs;
}

BlockIndex::Runs BlockIndex::join(const Runs& low, const Runs& high) {
    Runs runs{};
    runs.free = low.free + high.free;
    // A run reaches across the seam when the nearer half has no wall: 48 free bytes in an unwalled
    // low half and a high head of 32 make a head of 80. The tail mirrors this.
    runs.head = low.walled ? low.head : low.free + high.head;
    runs.tail = high.walled ? high.tail : high.free + low.tail;
    runs.inner = std::max(low.inner, high.inner);
    // With walls on both sides, the low tail and the high head meet in a run closed at both ends:
    // 32 and 64 give an inner run of 96.
    if (low.walled && high.walled)
        runs.inner = std::max(runs.inner, low.tail + high.head);
    runs.walled = low.walled || high.walled;
    return runs;
}

BlockIndex::Runs BlockIndex::runsOf(uint32_t stretch) const {
    Runs runs{};
    // Leaves past the last stretch only pad the tree to a power of two and have no bitmap words to
    // read.
    if (stretch >= stretches_)
        return runs;
    // Free bytes since the last immovable block, or since the stretch's start.
    uint32_t run = 0;
    const uint64_t free = starts_[stretch];
    // Both kinds of block are visited in address order. Sizes 32, wall, 48, wall, 16 give head 32,
    // inner 48, tail 16 and free 96.
    for (uint64_t bits = free | immovable_[stretch]; bits != 0; bits &= bits - 1) {
        const int at = std::countr_zero(bits);
        if ((free >> at & 1) != 0) {
            const uint32_t size = blockAt(uint64_t(stretch) * kUnitsPerStretch + at)->size;
            runs.free += size;
            run += size;
            continue;
        }
        if (runs.walled)
            runs.inner = std::max(runs.inner, run);
        else
            runs.head = run;
        runs.walled = true;
        run = 0;
    }
    runs.tail = run;
    // An unwalled stretch reports its whole run as both head and tail, the form join() builds on.
    if (!runs.walled)
        runs.head = run;
    return runs;
}

// The caller must know that `node` holds at least `span`. A node is the maximum of its children,
// so when the left one is too small the right one must fit and needs no test.
uint32_t BlockIndex::leftmost(uint32_t node, uint64_t span) const {
    while (node < leaves_)
        node = sizes_[2 * node] >= span ? 2 * node : 2 * node + 1;
    return node - leaves_;
}

uint32_t BlockIndex::rightmost(uint32_t node, uint64_t span) const {
    while (node < leaves_)
        node = sizes_[2 * node + 1] >= span ? 2 * node + 1 : 2 * node;
    return node - leaves_;
}

FreeBlock* BlockIndex::firstIn(uint32_t stretch, uint64_t mask, uint64_t span) const {
    for (uint64_t bits = starts_[stretch] & mask; bits != 0; bits &= bits - 1) {
        FreeBlock* block = blockAt(uint64_t(stretch) * kUnitsPerStretch + std::countr_zero(bits));
        if (block->size >= span)
            return block;
    }
    return nullptr;
}

FreeBlock* BlockIndex::lastIn(uint32_t stretch, uint64_t mask, uint64_t span) const {
    for (uint64_t bits = starts_[stretch] & mask; bits != 0;) {
        // The highest set bit is taken first and then cleared by its position: a word with only
        // bits 3 and 9 set is tried at 9, then at 3.
        const int top = 63 - std::countl_zero(bits);
        FreeBlock* block = blockAt(uint64_t(stretch) * kUnitsPerStretch + top);
        if (block->size >= span)
            return block;
        bits &= ~(uint64_t(1) << top);
    }
    return nullptr;
}

FreeBlock* BlockIndex::startingAt(const uint8_t* at) const {
    if (at < base_)
        return nullptr;
    const uint32_t unit = unitOf(at);
    // The bound is tested first, so an address past the heap never indexes the bitmap.
    if (unit >= units_ || (starts_[unit / kUnitsPerStretch] >> (unit % kUnitsPerStretch) & 1) == 0)
        return nullptr;
    return blockAt(unit);
}

FreeBlock* BlockIndex::firstFrom(const uint8_t* at) const {
    const uint32_t unit = at < base_ ? 0 : unitOf(at);
    if (unit >= units_)
        return nullptr;
    const uint32_t stretch = unit / kUnitsPerStretch;
    // The mask keeps the bits from `at` upwards, itself included: unit 70 is bit 6 of stretch 1,
    // so units 64 to 69 are left out.
    if (FreeBlock* block = firstIn(stretch, kAllUnits << (unit % kUnitsPerStretch), 1))
        return block;
    // The first stretch to the right that holds a block: up until the path
    // comes from a left child whose sibling holds one, then down that sibling.
    for (uint32_t node = leaves_ + stretch; node > 1; node /= 2) {
        if (node % 2 == 0 && sizes_[node + 1] > 0)
            return firstIn(leftmost(node + 1, 1), kAllUnits, 1);
    }
    return nullptr;
}

FreeBlock* BlockIndex::lastBelow(const uint8_t* at) const {
    if (at <= base_)
        return nullptr;
    const uint32_t unit = unitOf(at);
    // Past the heap's end every block lies below, so the search starts from the root. rightmost()
    // may only be asked once the tree is known to hold something.
    if (unit >= units_)
        return largest() > 0 ? lastIn(rightmost(1, 1), kAllUnits, 1) : nullptr;
    const uint32_t stretch = unit / kUnitsPerStretch;
    // Unit 70 keeps bits 0 to 5, which are units 64 to 69. The first unit of a stretch gives an
    // empty mask, and the climb to the left begins at once.
    const uint64_t below = (uint64_t(1) << (unit % kUnitsPerStretch)) - 1;
    if (FreeBlock* block = lastIn(stretch, below, 1))
        return block;
    // The mirror of firstFrom(): an odd node is a right child, and its left sibling holds the
    // nearest lower stretches.
    for (uint32_t node = leaves_ + stretch; node > 1; node /= 2) {
        if (node % 2 == 1 && sizes_[node - 1] > 0)
            return lastIn(rightmost(node - 1, 1), kAllUnits, 1);
    }
    return nullptr;
}

FreeBlock* BlockIndex::lowestFit(uint64_t span) const {
    // This test meets leftmost()'s precondition. `span` stays 64 bits wide, so a request beyond 32
    // bits fails here instead of wrapping to a small size.
    if (largest() < span)
        return nullptr;
    return firstIn(leftmost(1, span), kAllUnits, span);
}

FreeBlock* BlockIndex::highestFit(uint64_t span) const {
    if (largest() < span)
        return nullptr;
    return lastIn(rightmost(1, span), kAllUnits, span);
}

}  // namespace rmem
