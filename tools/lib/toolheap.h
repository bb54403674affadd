// A main heap for a tool or a test: the engine's readers take their tables
// and resources from it. Made over a region of its own and removed again.
#pragma once

#include <cstddef>

#include "core/memory/rmem.h"

class ToolHeap {
public:
    explicit ToolHeap(size_t size = 64u << 20);
    ~ToolHeap();
    ToolHeap(const ToolHeap&) = delete;
    ToolHeap& operator=(const ToolHeap&) = delete;

    RMemHeap* heap() const { return heap_; }

private:
    void* region_;
    RMemHeap* heap_;
};
