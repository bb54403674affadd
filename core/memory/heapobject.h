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
    static void operator delete(void* pointer) { RMemFree(pointer); }
};
