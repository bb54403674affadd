// Saved games: one file per slot, a 128-byte header and then chunks, each a
// four-character identifier, a 32-bit size and that many bytes of data, to
// the end of the file. What a chunk holds belongs to its owner; this module
// owns the container. The format is described in docs/saved-games.md.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

constexpr std::size_t kSaveHeaderSize = 128;
constexpr std::size_t kSaveMagicSize = 4;
constexpr char kSaveMagic[kSaveMagicSize + 1] = "QZV2";
// The description stands from byte 4 on, NUL-padded, at most 39 characters.
constexpr std::size_t kSaveDescriptionOffset = 4;
constexpr std::size_t kSaveDescriptionSize = 39;
constexpr std::size_t kChunkHeaderSize = 8;

// A chunk identifier: four characters, the first in the lowest byte.
constexpr uint32_t chunkId(const char (&name)[5]) {
    return uint32_t(uint8_t(name[0])) | uint32_t(uint8_t(name[1])) << 8 |
           uint32_t(uint8_t(name[2])) << 16 | uint32_t(uint8_t(name[3])) << 24;
}

// The saved-game failures. Each formats its text into the engine message
// buffer, as EngineError does. A write failure also keeps the run-time
// library's error number of the moment it was made, the reason the file
// could not be written.
class SaveGameWriteError {
public:
    [[gnu::format(printf, 2, 3)]] explicit SaveGameWriteError(const char* format, ...);

    int libraryError;
};

// A read failure keeps the error number of the system call that failed, as
// the caller passes it; a damaged file, whose reading failed no call, keeps 0.
class SaveGameReadError {
public:
    [[gnu::format(printf, 2, 3)]] explicit SaveGameReadError(const char* format, ...);
    [[gnu::format(printf, 3, 4)]] SaveGameReadError(int libraryError, const char* format, ...);

    int libraryError = 0;
};

// The slot of the new-game snapshot; slots 0 to 49 are the player's.
constexpr int16_t kStartSnapshotSlot = 999;

// The file of a slot, "%s%3.3d.SAV" of the saves directory ([Paths] Saves)
// and the slot number, as a DOS name.
std::string saveFileName(int16_t slot);

// The header of a slot's saved game; false when the file is missing, no
// regular file or shorter than a header.
bool readSaveHeader(int16_t slot, std::array<uint8_t, kSaveHeaderSize>& header);

// Writes one saved game. The file is built under a temporary name in the
// saves directory and takes the slot's place only at `commit`; a writer
// destroyed before that removes it, so a failed save leaves the slot's
// previous save whole.
class SaveGameWriter {
public:
    SaveGameWriter(int16_t slot, const char* description);
    ~SaveGameWriter();
    SaveGameWriter(const SaveGameWriter&) = delete;
    SaveGameWriter& operator=(const SaveGameWriter&) = delete;

    // Starts a chunk of `size` bytes whose data follow through `write`.
    void beginChunk(uint32_t id, uint32_t size);
    // Writes up to the rest of the current chunk; bytes beyond its declared
    // size are not written. The count written.
    uint32_t write(const void* data, uint32_t n);
    // A whole chunk at once.
    void putChunk(uint32_t id, const void* data, uint32_t size);
    // Completes the save: the file is flushed to disc, closed and renamed
    // over the slot's file.
    void commit();

private:
    void writeChunkHeader(uint32_t id, uint32_t size);
    // Closes and removes the temporary file.
    void discard();

    std::string slotName_;
    std::string tempName_;
    std::FILE* file = nullptr;
    uint32_t chunkSize = 0;
    uint32_t posInChunk = 0;
};

// The chunk identifiers of the saved game in the file of this DOS name, in
// file order; none when the file cannot be opened or its header or chunk
// list is damaged. Unlike the reader it reports nothing.
std::optional<std::vector<uint32_t>> savedGameChunks(const std::string& fileName);

// Reads one saved game. Chunk readers receive it positioned at the start of
// their chunk's data; a read never passes the end of the current chunk.
class SaveGameReader {
public:
    explicit SaveGameReader(int16_t slot);
    // The saved game in the file of this DOS name.
    explicit SaveGameReader(const std::string& fileName);
    ~SaveGameReader();
    SaveGameReader(const SaveGameReader&) = delete;
    SaveGameReader& operator=(const SaveGameReader&) = delete;

    // Go to the first or the next chunk and give its identifier and size;
    // false when the chunk list has ended.
    bool seekFirstChunk(uint32_t& id, uint32_t& size);
    bool seekNextChunk(uint32_t& id, uint32_t& size);
    // Reads up to the rest of the current chunk; the count read.
    uint32_t read(void* buffer, uint32_t n);
    uint32_t getChunkSize() const { return chunkSize; }
    // The current chunk's identifier.
    uint32_t getChunkID() const { return chunkID; }

    const std::array<uint8_t, kSaveHeaderSize>& header() const { return header_; }
    // The description of the header, up to its first NUL.
    std::string description() const;

private:
    bool readChunkHeader(uint32_t& id, uint32_t& size);

    std::string name_;
    std::FILE* file = nullptr;
    // The file's length and the reading position in it, so that no chunk
    // can claim bytes the file does not have.
    uint64_t fileSize_ = 0;
    uint64_t position_ = 0;
    uint32_t chunkID = 0;
    uint32_t chunkSize = 0;
    uint32_t posInChunk = 0;
    std::array<uint8_t, kSaveHeaderSize> header_{};
};
