// The game heap in its plain form, the reference that the engine's indexed
// heap must match: an address-ordered list of free blocks that every carve,
// free and question walks, and walks of the whole heap for making room. It
// keeps offsets only, no bytes, and names handles by number.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <vector>

class PlainHeap {
public:
    static constexpr int64_t kNone = -1;

    explicit PlainHeap(uint32_t size);

    // Offsets of the caller's bytes, kNone on failure.
    int64_t allocFixed(uint64_t size);
    void freeFixed(int64_t data);
    // Handles are numbered from 0 in the order they are made; kNone when no
    // handle could be had.
    int allocHandle(uint64_t size);
    void freeHandle(int handle);
    int64_t reallocHandle(int handle, uint64_t size);
    void lock(int handle);
    void unlock(int handle);
    void markPurgeable(int handle);
    // The offset of a handle's data, kNone when it has none.
    int64_t dataOf(int handle) const { return handles_[handle]; }

    uint32_t freeBytes() const { return freeBytes_; }
    uint32_t largestFreeBlock() const;
    uint32_t compactableSpace() const;
    int compactions() const { return compactions_; }
    int purged() const { return purged_; }

private:
    struct Free {
        uint32_t at, size;
    };
    struct Used {
        uint32_t size;  // the caller's bytes plus the prefix
        int handle;     // kNone for a fixed block
        int locks;
        bool purgeable;
    };

    static bool movable(const Used& block) { return block.handle != kNone && block.locks == 0; }
    // Offsets of blocks, not of the caller's bytes.
    int64_t carve(uint64_t size, bool fromTop);
    int64_t allocate(uint64_t size, bool fromTop);
    void release(uint32_t at);
    bool makeRoom(uint64_t need);
    void compact(uint64_t need);
    void purge(uint64_t need);
    int64_t giveData(int handle, uint64_t size);
    void discardData(int handle);

    uint32_t size_;
    uint32_t freeBytes_;
    std::vector<Free> free_;  // ascending offsets
    std::map<uint32_t, Used> used_;
    std::vector<int64_t> handles_;
    // Handle records: taken, and held in handle blocks.
    int records_ = 0, recordRoom_ = 0;
    std::list<int> purgeList_;  // oldest first
    int compactions_ = 0, purged_ = 0;
};
