// The index of a heap's free blocks: a bitmap of their starts and a tree of
// the largest block under each stretch of the bitmap.
#include "core/rmemindex.h"

#include <algorithm>
#include <bit>
#include <new>

#include "core/rmemheap.h"

namespace rmem {

namespace {

constexpr uint32_t kUnitsPerStretch = 64;
constexpr uint64_t kAllUnits = ~uint64_t(0);

// Rounds up so that a partly filled last stretch still gets its word: 1,040 bytes are 65 units,
// and (65 + 63) / 64 gives 2 stretches.
uint32_t stretchesFor(uint32_t size) {
    return (size / kAlignment + kUnitsPerStretch - 1) / kUnitsPerStretch;
}

// A power of two puts all leaves at one depth, so halving a leaf's number leads to the root. At
// least one leaf keeps tree_[1] valid even for an empty heap.
uint32_t leavesFor(uint32_t stretches) {
    return std::bit_ceil(std::max<uint32_t>(stretches, 1));
}

}  // namespace

// For 1 MB there are 1,024 stretches: 8,192 bytes of bitmap and 8,192 of tree.
uint64_t FreeIndex::bytesFor(uint32_t size) {
    const uint32_t stretches = stretchesFor(size);
    return uint64_t(stretches) * sizeof(uint64_t) +
           2 * uint64_t(leavesFor(stretches)) * sizeof(uint32_t);
}

bool FreeIndex::init(uint8_t* base, uint32_t size) {
    base_ = base;
    units_ = size / kAlignment;
    stretches_ = stretchesFor(size);
    leaves_ = leavesFor(stretches_);
    // The trailing parentheses zero the arrays, which is what makes the new index empty.
    starts_.reset(new (std::nothrow) uint64_t[stretches_]());
    tree_.reset(new (std::nothrow) uint32_t[2 * size_t(leaves_)]());
    return starts_ != nullptr && tree_ != nullptr;
}

uint32_t FreeIndex::unitOf(const uint8_t* at) const {
    return static_cast<uint32_t>((at - base_) / kAlignment);
}

FreeBlock* FreeIndex::blockAt(uint64_t unit) const {
    return reinterpret_cast<FreeBlock*>(base_ + unit * kAlignment);
}

void FreeIndex::add(const FreeBlock* block) {
    const uint32_t unit = unitOf(reinterpret_cast<const uint8_t*>(block));
    starts_[unit / kUnitsPerStretch] |= uint64_t(1) << (unit % kUnitsPerStretch);
    update(unit / kUnitsPerStretch);
}

// The bit is cleared before the update, so the departed block's header is not read.
void FreeIndex::remove(const FreeBlock* block) {
    const uint32_t unit = unitOf(reinterpret_cast<const uint8_t*>(block));
    starts_[unit / kUnitsPerStretch] &= ~(uint64_t(1) << (unit % kUnitsPerStretch));
    update(unit / kUnitsPerStretch);
}

// Enough only for a block whose start has not moved, since the bitmap stays as it is.
void FreeIndex::resized(const FreeBlock* block) {
    update(unitOf(reinterpret_cast<const uint8_t*>(block)) / kUnitsPerStretch);
}

// The leaf is worked out afresh from the stretch's blocks, because the old maximum may be the
// block that went or shrank.
void FreeIndex::update(uint32_t stretch) {
    uint32_t largest = 0;
    for (uint64_t bits = starts_[stretch]; bits != 0; bits &= bits - 1) {
        const uint64_t unit = uint64_t(stretch) * kUnitsPerStretch + std::countr_zero(bits);
        largest = std::max(largest, blockAt(unit)->size);
    }
    uint32_t node = leaves_ + stretch;
    tree_[node] = largest;
    for (node /= 2; node >= 1; node /= 2) {
        const uint32_t value = std::max(tree_[2 * node], tree_[2 * node + 1]);
        // Nodes further up depend on this path only through this node, so once its value holds
        // they are right already.
        if (tree_[node] == value)
            break;
        tree_[node] = value;
    }
}

// The node itself must hold a fitting block: when the left child has none, the right one is taken
// without a test.
uint32_t FreeIndex::leftmost(uint32_t node, uint64_t span) const {
    while (node < leaves_)
        node = tree_[2 * node] >= span ? 2 * node : 2 * node + 1;
    return node - leaves_;
}

uint32_t FreeIndex::rightmost(uint32_t node, uint64_t span) const {
    while (node < leaves_)
        node = tree_[2 * node + 1] >= span ? 2 * node + 1 : 2 * node;
    return node - leaves_;
}

FreeBlock* FreeIndex::firstIn(uint32_t stretch, uint64_t mask, uint64_t span) const {
    for (uint64_t bits = starts_[stretch] & mask; bits != 0; bits &= bits - 1) {
        FreeBlock* block = blockAt(uint64_t(stretch) * kUnitsPerStretch + std::countr_zero(bits));
        if (block->size >= span)
            return block;
    }
    return nullptr;
}

FreeBlock* FreeIndex::lastIn(uint32_t stretch, uint64_t mask, uint64_t span) const {
    for (uint64_t bits = starts_[stretch] & mask; bits != 0;) {
        const int top = 63 - std::countl_zero(bits);
        FreeBlock* block = blockAt(uint64_t(stretch) * kUnitsPerStretch + top);
        if (block->size >= span)
            return block;
        bits &= ~(uint64_t(1) << top);
    }
    return nullptr;
}

FreeBlock* FreeIndex::startingAt(const uint8_t* at) const {
    if (at < base_)
        return nullptr;
    const uint32_t unit = unitOf(at);
    // The range test has to come first, as it guards the read of the bitmap.
    if (unit >= units_ || (starts_[unit / kUnitsPerStretch] >> (unit % kUnitsPerStretch) & 1) == 0)
        return nullptr;
    return blockAt(unit);
}

FreeBlock* FreeIndex::firstFrom(const uint8_t* at) const {
    const uint32_t unit = at < base_ ? 0 : unitOf(at);
    if (unit >= units_)
        return nullptr;
    const uint32_t stretch = unit / kUnitsPerStretch;
    // The mask keeps the unit itself and those above it: unit 70 is bit 6 of stretch 1, so bits 0
    // to 5 drop out. A span of 1 accepts any block that is not empty.
    if (FreeBlock* block = firstIn(stretch, kAllUnits << (unit % kUnitsPerStretch), 1))
        return block;
    // The first stretch to the right that holds a block: up until the path
    // comes from a left child whose sibling holds one, then down that sibling.
    for (uint32_t node = leaves_ + stretch; node > 1; node /= 2) {
        if (node % 2 == 0 && tree_[node + 1] > 0)
            return firstIn(leftmost(node + 1, 1), kAllUnits, 1);
    }
    return nullptr;
}

FreeBlock* FreeIndex::lastBelow(const uint8_t* at) const {
    if (at <= base_)
        return nullptr;
    const uint32_t unit = unitOf(at);
    // An address at or past the end has no stretch of its own, so the answer is the last block of
    // the whole heap.
    if (unit >= units_)
        return tree_[1] > 0 ? lastIn(rightmost(1, 1), kAllUnits, 1) : nullptr;
    const uint32_t stretch = unit / kUnitsPerStretch;
    // Unit 70 leaves bits 0 to 5, excluding a block that starts at the address itself. For the
    // first unit of a stretch the mask is 0 and the search moves on to the tree.
    const uint64_t below = (uint64_t(1) << (unit % kUnitsPerStretch)) - 1;
    if (FreeBlock* block = lastIn(stretch, below, 1))
        return block;
    // Mirrors firstFrom: climbs until the path comes from a right child whose left sibling holds a
    // block, then takes the last one there.
    for (uint32_t node = leaves_ + stretch; node > 1; node /= 2) {
        if (node % 2 == 1 && tree_[node - 1] > 0)
            return lastIn(rightmost(node - 1, 1), kAllUnits, 1);
    }
    return nullptr;
}

FreeBlock* FreeIndex::lowestFit(uint64_t span) const {
    if (largest() < span)
        return nullptr;
    // Stretches to the left of the chosen one hold nothing large enough, so its first fitting
    // block is the lowest in the heap. The test above meets leftmost's precondition.
    return firstIn(leftmost(1, span), kAllUnits, span);
}

FreeBlock* FreeIndex::highestFit(uint64_t span) const {
    if (largest() < span)
        return nullptr;
    return lastIn(rightmost(1, span), kAllUnits, span);
}

}  // namespace rmem
