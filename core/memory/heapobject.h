// Engine objects made in the game heap through the allocation front end, as
// the rest of the engine's data is; before the heap exists, and after heap
// frees are switched off at exit, the front end does what it does for every
// other block.
#pragma once

#include <cstddef>
#include <new>

#include "core/memory/rmem.h"

struct HeapObject {
    static void* operator new(std::size_t size) {
        if (void* block = RMemMalloc(size))
            return block;
        throw std::bad_alloc();
    }
    // The form of required(new (std::nothrow) T(...)): null when there is no room.
    static void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
        return RMemMalloc(size);
    }
    static void operator delete(void* pointer) { RMemFree(pointer); }
    static void operator delete(void* pointer, const std::nothrow_t&) noexcept {
        RMemFree(pointer);
    }
};
