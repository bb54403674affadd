// The staging block through which the chunks of a saved game are written and
// read: one block of the chunk's exact size from the main heap.
#pragma once

#include <cstdint>

#include "core/files/bytestream.h"
#include "core/files/chunkio.h"
#include "core/files/savefile.h"

class ArchiveBuffer {
public:
    // A block of `size` bytes; throws EngineError with `failure` when there is none.
    ArchiveBuffer(uint32_t size, const char* failure);
    // The whole current chunk of a saved game, which must be `expected` bytes
    // long when that is given (not 0xFFFFFFFF); a short or wrong-sized chunk
    // is a read error of the saved game. No block for it throws EngineError
    // with `failure` when that is given, else it too is a read error.
    static constexpr uint32_t kAnySize = 0xFFFFFFFF;
    ArchiveBuffer(SaveGameReader& reader, uint32_t expected = kAnySize,
                  const char* failure = nullptr);
    ~ArchiveBuffer();
    ArchiveBuffer(const ArchiveBuffer&) = delete;
    ArchiveBuffer& operator=(const ArchiveBuffer&) = delete;

    uint8_t* data() const { return data_; }
    uint32_t size() const { return size_; }
    ByteWriter writer() const { return {data_, size_}; }
    ByteReader reader() const { return {data_, size_}; }
    // Writes the block as one chunk after checking that `filled` bytes of it
    // were filled, all of it.
    void put(SaveGameWriter& writer, uint32_t id, const ByteWriter& filled) const;

private:
    uint8_t* data_ = nullptr;
    uint32_t size_ = 0;
};

// The failure of a saved chunk that does not hold what it should.
[[noreturn]] void badSavedChunk();

// Sizes, fills and writes chunk `id` as `describe(ChunkIO&)` lays it out;
// no block for it throws EngineError with `noBuffer`.
template <class Describe>
void saveChunk(SaveGameWriter& writer, uint32_t id, const char* noBuffer, Describe&& describe) {
    ChunkSizer sizer;
    describe(sizer);
    ArchiveBuffer buffer(sizer.size(), noBuffer);
    ChunkWriter out(buffer.writer());
    describe(out);
    buffer.put(writer, id, out.stream());
}

// Reads the current chunk (of `expected` bytes, when given) as `describe`
// lays it out; a chunk cut short or with bytes left over is damaged.
template <class Describe>
void loadChunk(SaveGameReader& reader, uint32_t expected, const char* noBuffer,
               Describe&& describe) {
    ArchiveBuffer buffer(reader, expected, noBuffer);
    ChunkReader in(buffer.reader(), reader.getChunkID());
    describe(in);
    if (!in.ok() || in.remaining() != 0)
        badSavedChunk();
}
