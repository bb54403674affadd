// The index of a heap's free and immovable blocks, which finds the block a
// carve takes, a freed block's neighbours, the largest free block and the
// space compaction could gather, without walking the heap.
//
// One bit for each 16-byte unit of the heap marks where a free block starts,
// and one bit of a second bitmap where an immovable block starts. The
// bitmaps' 64-bit words cut the heap into stretches of 1,024 bytes. Over the
// stretches stand two complete binary trees of the same shape:
// - the sizes tree keeps in each node the size of the largest free block that
//   starts beneath it, and is mended up from a stretch at every change of a
//   free block. A search goes down it to the first or last stretch holding a
//   block that fits, then looks at the few blocks of that stretch.
// - the runs tree keeps in each node the free bytes beneath it before the
//   first immovable block, after the last one and between two of them. Only
//   making room asks for it, while locks come and go at every use of a
//   handle, so a change only marks the nodes above it stale, and a question
//   brings the stale nodes up to date.
// The sizes themselves stay in the free blocks' headers. The index takes
// 1/16 to 1/9 of the heap's size from the system allocator, with the heap
// record, and nothing per operation.
#pragma once

#include <cstdint>
#include <memory>

namespace rmem {

struct FreeBlock;

class BlockIndex {
public:
    // Sets the index up, empty, for a heap of `size` bytes at `base` (both
    // multiples of 16); false when the system cannot give its memory.
    bool init(uint8_t* base, uint32_t size);
    // The bytes the index of a heap of `size` bytes takes.
    static uint64_t bytesFor(uint32_t size);

    // A free block comes, goes, or changes its size; its header holds its
    // size as it comes, changes or goes, and is read no more once it has gone.
    void add(const FreeBlock* block);
    void remove(const FreeBlock* block);
    void resized(const FreeBlock* block);
    // A used block starting at `block` becomes immovable, or movable or free.
    void setImmovable(const void* block, bool immovable);

    // The free block that starts at `at`, or null.
    FreeBlock* startingAt(const uint8_t* at) const;
    // The lowest free block at or above `at`, or null.
    FreeBlock* firstFrom(const uint8_t* at) const;
    // The highest free block below `at`, or null.
    FreeBlock* lastBelow(const uint8_t* at) const;
    // The lowest and the highest free block of at least `span` bytes, or null.
    FreeBlock* lowestFit(uint64_t span) const;
    FreeBlock* highestFit(uint64_t span) const;
    uint32_t largest() const { return sizes_ != nullptr ? sizes_[1] : 0; }
    // The most free space that compaction could gather into one block: the
    // free bytes of the fullest run between immovable blocks and the heap's
    // ends.
    uint32_t compactable();

private:
    // The free bytes under a node of the runs tree.
    struct Runs {
        uint32_t free;   // all of them
        uint32_t head;   // below the first immovable block (all, without one)
        uint32_t tail;   // above the last immovable block (all, without one)
        uint32_t inner;  // the most between two immovable blocks
        bool walled;     // whether an immovable block lies here
        bool stale;      // whether a block changed beneath since the figures were made
    };
    static Runs join(const Runs& low, const Runs& high);
    // A stretch's runs, from its blocks.
    Runs runsOf(uint32_t stretch) const;
    // Brings a node of the runs tree and the stale nodes beneath it up to date.
    const Runs& refresh(uint32_t node);

    // The 16-byte unit at an address of the heap, and the block starting at
    // a unit.
    uint32_t unitOf(const uint8_t* at) const;
    FreeBlock* blockAt(uint64_t unit) const;
    // Mends the sizes tree up from a stretch whose free blocks changed, or
    // from one that gained a free block of `size` bytes.
    void resize(uint32_t stretch);
    void raise(uint32_t stretch, uint32_t size);
    // Marks a stretch's node of the runs tree, and the nodes above it, stale.
    void spoil(uint32_t stretch);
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
    std::unique_ptr<uint64_t[]> immovable_;
    // In both trees node 1 is the root, node n has children 2n and 2n + 1,
    // and the leaves start at node `leaves_`; node 0 is unused.
    std::unique_ptr<uint32_t[]> sizes_;
    std::unique_ptr<Runs[]> runs_;
};

}  // namespace rmem
