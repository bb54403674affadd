// Little-endian fields of files, read from and written into a buffer through
// a cursor that never steps outside it. A read or write that would pass the
// end does nothing and marks the cursor failed; reads then give 0. Callers
// check `ok` once after a run of fields.
#pragma once

#include <cstddef>
#include <cstdint>

class ByteReader {
public:
    ByteReader(const void* data, std::size_t size)
        : data_(static_cast<const uint8_t*>(data)), size_(size) {}

    uint8_t u8();
    uint16_t u16();
    int16_t s16() { return static_cast<int16_t>(u16()); }
    uint32_t u32();
    // Copies n bytes; on failure `out` is zeroed.
    void bytes(void* out, std::size_t n);

    bool ok() const { return ok_; }
    std::size_t remaining() const { return size_ - pos_; }
    std::size_t position() const { return pos_; }

private:
    // The next n bytes, or null (and failed) when fewer remain.
    const uint8_t* take(std::size_t n);

    const uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

class ByteWriter {
public:
    ByteWriter(void* data, std::size_t size) : data_(static_cast<uint8_t*>(data)), size_(size) {}

    void u8(uint8_t value);
    void u16(uint16_t value);
    void u32(uint32_t value);
    void bytes(const void* in, std::size_t n);

    bool ok() const { return ok_; }
    std::size_t written() const { return pos_; }

private:
    uint8_t* take(std::size_t n);

    uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};
