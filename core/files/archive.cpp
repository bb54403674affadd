/*
 * Stages one saved-game chunk in a heap block owned by the object. A save fills the block through
 * writer() and then calls put(); a load gets it filled by the second constructor.
 */
#include "core/files/archive.h"

#include "core/errors/errors.h"
#include "core/files/savefile.h"
#include "core/memory/rmem.h"

ArchiveBuffer::ArchiveBuffer(uint32_t size, const char* failure) : size_(size) {
    // A size of 0 still asks for one byte, so a null result means the allocation failed.
    data_ = static_cast<uint8_t*>(RMemAllocPtr(size > 0 ? size : 1, nullptr, "archive buffer"));
    if (!data_)
        throw EngineError("%s", failure);
}

ArchiveBuffer::ArchiveBuffer(SaveGameReader& reader, uint32_t expected, const char* failure)
    : size_(reader.getChunkSize()) {
    if (expected != kAnySize && size_ != expected)
        badSavedChunk();
    data_ = static_cast<uint8_t*>(RMemAllocPtr(size_ > 0 ? size_ : 1, nullptr, "archive buffer"));
    if (!data_ && failure)
        throw EngineError("%s", failure);
    if (!data_)
        badSavedChunk();
    if (reader.read(data_, size_) != size_) {
        // The destructor does not run for a constructor that throws, so the block is freed here
        // first.
        RMemFreePtr(data_);
        badSavedChunk();
    }
}

ArchiveBuffer::~ArchiveBuffer() {
    RMemFreePtr(data_);
}

void ArchiveBuffer::put(SaveGameWriter& writer, uint32_t id, const ByteWriter& filled) const {
    // Every writer's check that it filled exactly its chunk.
    VERIFY_TEXT(filled.ok() && filled.written() == size_,
                "bufferPtr == &( (uint8 *)archiveBuffer )[ archiveBufSize ]");
    writer.putChunk(id, data_, size_);
}

void badSavedChunk() {
    throw SaveGameReadError("Error reading save game data");
}
