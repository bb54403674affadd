// The scratch heap in which sprites are decoded: 64 KB taken from the game
// heap once, used strictly stack-wise inside one drawing call and empty
// between calls, so that drawing never allocates on the game heap.
#pragma once

#include <cstddef>
#include <cstdint>

class QuickMem {
public:
    static constexpr size_t kHeapSize = 65536;

    // Takes the bytes from the game heap ("Quickmem heap"); throws
    // "Error: Memory allocation size %d failed!\n" when they cannot be had.
    void init();
    // Gives them back; nothing is left to release.
    void term();

    // Moves the top up by `size` bytes (kept to whole 16-byte units); throws
    // "Error: QuickMem allocation failed, size %d\n" when they do not fit.
    uint8_t* alloc(size_t size);
    // Sets the top back to an earlier allocation, or to the base for null.
    void release(void* mark);

    bool ready() const { return base_ != nullptr; }
    size_t used() const { return size_t(top_ - base_); }

private:
    uint8_t* base_ = nullptr;
    uint8_t* top_ = nullptr;
    size_t size_ = 0;
};

extern QuickMem quickMem;

// A buffer of the scratch heap that goes back when the scope ends, also
// when a fatal error unwinds it.
class QuickBuffer {
public:
    explicit QuickBuffer(size_t size) : data_(quickMem.alloc(size)) {}
    ~QuickBuffer() { quickMem.release(data_); }
    QuickBuffer(const QuickBuffer&) = delete;
    QuickBuffer& operator=(const QuickBuffer&) = delete;

    uint8_t* data() const { return data_; }

private:
    uint8_t* data_;
};
