// The index of a heap's free blocks, which finds the block a carve takes, a
// freed block's neighbours and the largest free block without walking the
// heap.
//
// One bit for each 16-byte unit of the heap marks where a free block starts.
// The bitmap's 64-bit words cut the heap into stretches of 1,024 bytes, and a
// complete binary tree over the stretches keeps in each node the size of the
// largest free block that starts beneath it (0: none). A search goes down the
// tree to the first or last stretch holding a block that fits, then looks at
// the few blocks of that stretch; a change of a block goes up from its
// stretch. The sizes themselves stay in the free blocks' headers, so the
// index costs 1/64 of the heap, taken from the system allocator with the heap
// record, and nothing per operation.
#pragma once

#include <cstdint>
#include <memory>

namespace rmem {

struct FreeBlock;

class FreeIndex {
public:
    // Sets the index up, empty, for a heap of `size` bytes at `base` (both
    // multiples of 16); false when the system cannot give its memory.
    bool init(uint8_t* base, uint32_t size);
    // The bytes the index of a heap of `size` bytes takes.
    static uint64_t bytesFor(uint32_t size);

    // A free block comes, goes, or changes its size; its header is written
    // before it comes or changes and read no more once it has gone.
    void add(const FreeBlock* block);
    void remove(const FreeBlock* block);
    void resized(const FreeBlock* block);

    // The free block that starts at `at`, or null.
    FreeBlock* startingAt(const uint8_t* at) const;
    // The lowest free block at or above `at`, or null.
    FreeBlock* firstFrom(const uint8_t* at) const;
    // The highest free block below `at`, or null.
    FreeBlock* lastBelow(const uint8_t* at) const;
    // The lowest and the highest free block of at least `span` bytes, or null.
    FreeBlock* lowestFit(uint64_t span) const;
    FreeBlock* highestFit(uint64_t span) const;
    uint32_t largest() const { return tree_ != nullptr ? tree_[1] : 0; }

private:
    // The 16-byte unit at an address of the heap, and the block starting at
    // a unit.
    uint32_t unitOf(const uint8_t* at) const;
    FreeBlock* blockAt(uint64_t unit) const;
    // Sets a stretch's leaf from its blocks and mends the nodes above it.
    void update(uint32_t stretch);
    // The leaf of the first or last stretch under `node` whose largest block
    // is at least `span`, where `node` holds one.
    uint32_t leftmost(uint32_t node, uint64_t span) const;
    uint32_t rightmost(uint32_t node, uint64_t span) const;
    // The block of a stretch, lowest or highest first, of at least `span`
    // bytes among the units `mask` keeps.
    FreeBlock* firstIn(uint32_t stretch, uint64_t mask, uint64_t span) const;
    FreeBlock* lastIn(uint32_t stretch, uint64_t mask, uint64_t span) const;

    uint8_t* base_ = nullptr;
    uint32_t units_ = 0;
    uint32_t stretches_ = 0;
    // Leaves: a power of two, at least the stretches.
    uint32_t leaves_ = 0;
    std::unique_ptr<uint64_t[]> starts_;
    // tree_[1] is the root, node n has children 2n and 2n + 1, the leaves
    // start at tree_[leaves_]; tree_[0] is unused.
    std::unique_ptr<uint32_t[]> tree_;
};

}  // namespace rmem
