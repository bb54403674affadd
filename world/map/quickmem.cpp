/*
 * Hands out scratch memory by moving one pointer up through a single block, so init must run
 * before the first alloc, and releasing a block also gives up those allocated after it.
 */
#include "world/map/quickmem.h"

#include "core/errors/errors.h"
#include "core/memory/rmem.h"

QuickMem quickMem;

namespace {
constexpr size_t kUnit = 16;
}

void QuickMem::init() {
    base_ = static_cast<uint8_t*>(RMemAllocPtr(kHeapSize, nullptr, "Quickmem heap"));
    if (base_ == nullptr)
        throw EngineError("Error: Memory allocation size %d failed!\n", int(kHeapSize));
    top_ = base_;
    size_ = kHeapSize;
}

void QuickMem::term() {
    RMemFreePtr(base_);
    base_ = top_ = nullptr;
    size_ = 0;
}

uint8_t* QuickMem::alloc(size_t size) {
    // Rounds up to the unit, so 20 takes 32; a size within 14 of the largest size_t wraps to 0,
    // which the span < size test below catches.
    const size_t span = (size + kUnit - 1) & ~(kUnit - 1);
    if (base_ == nullptr || span < size || span > size_ - used())
        throw EngineError("Error: QuickMem allocation failed, size %d\n",
                          int(size > 0x7FFFFFFF ? 0x7FFFFFFF : size));
    uint8_t* block = top_;
    top_ += span;
    return block;
}

void QuickMem::release(void* mark) {
    top_ = mark ? static_cast<uint8_t*>(mark) : base_;
}
