// A small game heap over a local buffer: the main heap for the life of a
// test, with the fatal report's log and the engine message buffer at hand.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/errors/errors.h"
#include "core/memory/rmem.h"
#include "core/memory/rmemheap.h"
#include "tests/support/core/core_state.h"
#include "tests/support/process/tempdir.h"
#include "tests/support/screen/scripted_console.h"

class SmallHeapTest : public ::testing::Test {
protected:
    static constexpr uint32_t kHeapSize = 8192;
    // The span of a handle block, carved from the top for the first handle.
    static constexpr uint32_t kHandleBlockSpan = sizeof(rmem::HandleBlock) + rmem::kPrefixSize;

    using FreeList = std::vector<std::pair<ptrdiff_t, uint32_t>>;

    void SetUp() override {
        resetCoreState();
        resetMessages();
        heapFreesEnabled = 1;
        heap = RMemCreateHeap(buffer, kHeapSize);
        ASSERT_NE(heap, nullptr);
    }
    void TearDown() override {
        RMemSetFailHandler(nullptr);
        RMemRemoveHeap(heap);
        heapFreesEnabled = 1;
        resetMessages();
        resetCoreState();
    }

    static void resetMessages() {
        SetMessageBuffering(true);
        SetMessageBufferSize(256);
        SetMessageHook(nullptr);
        SetMessageBuffering(false);
    }

    // Starts over with an empty heap over the same buffer.
    void freshHeap() {
        RMemRemoveHeap(heap);
        heap = RMemCreateHeap(buffer, kHeapSize);
    }
    // A handle whose data is `size` bytes of `fill`.
    static RMemHandle filledHandle(size_t size, char fill) {
        RMemHandle handle = RMemAllocHandle(size, nullptr, "filled");
        EXPECT_NE(handle, nullptr);
        if (handle != nullptr)
            std::memset(*handle, fill, size);
        return handle;
    }
    // True when the handle's `size` bytes are all `fill`.
    static bool holds(RMemHandle handle, size_t size, char fill) {
        const char* data = static_cast<const char*>(*handle);
        return data != nullptr && std::string(data, size) == std::string(size, fill);
    }
    // A fixed block over exactly the highest free block.
    void* fillTop() {
        return RMemAllocPtr(rmem::largestFreeBlock(heap) - rmem::kPrefixSize, nullptr, "filler");
    }
    // Where a pointer lies, counted from the heap's base.
    ptrdiff_t at(const void* pointer) const {
        return static_cast<const uint8_t*>(pointer) - heap->base;
    }
    // The free blocks as (offset, size), in address order.
    FreeList freeBlocks() const {
        FreeList blocks;
        for (const rmem::FreeBlock* free = heap->index.firstFrom(heap->base); free != nullptr;
             free = heap->index.firstFrom(at(free) + heap->base + rmem::kAlignment))
            blocks.emplace_back(at(free), free->size);
        return blocks;
    }
    // The engine failure text that `step` throws.
    static std::string engineFailure(const std::function<void()>& step) {
        SetMessageBufferSize(256);
        SetMessageBuffering(true);
        EXPECT_THROW(step(), EngineError);
        std::string text = MessageBufferText();
        SetMessageBuffering(false);
        return text;
    }
    std::string fatalReports() const { return dir.read("ERRORS.LOG"); }

    ScopedTempDir dir;
    ScriptedConsole console;
    alignas(16) uint8_t buffer[kHeapSize];
    RMemHeap* heap = nullptr;
};
