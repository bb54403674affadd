/*
 * Builds saved games under a temporary name and walks them back chunk by chunk, with one bounds
 * check on chunk sizes shared by the throwing reader and the quiet listing. The writer goes from
 * its constructor through chunk headers and data to the commit, and each declared size must be
 * filled before the next header or the commit. The reader starts behind the file header and
 * follows the sizes, reading or skipping the rest of each chunk. Both count their place in the
 * current chunk; the reader also counts its place in the file, which must match the stream.
 */
#include "core/files/savefile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdarg>
#include <cstring>

#include "core/errors/errors.h"
#include "core/files/bytestream.h"
#include "core/files/settings.h"
#include "core/platform/dospath.h"

// The error number is taken before the text is formatted, because library calls made while
// formatting may change it.
SaveGameWriteError::SaveGameWriteError(const char* format, ...)
    : libraryError(libraryErrorNumber()) {
    va_list args;
    va_start(args, format);
    MessageVPrintf(format, args);
    va_end(args);
}

SaveGameReadError::SaveGameReadError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    MessageVPrintf(format, args);
    va_end(args);
}

SaveGameReadError::SaveGameReadError(int error, const char* format, ...) : libraryError(error) {
    va_list args;
    va_start(args, format);
    MessageVPrintf(format, args);
    va_end(args);
}

namespace {

std::string slotFileName(int16_t slot, const char* extension) {
    // Slot 7 becomes "007". The 16 extra bytes hold the longest 16-bit number, six characters,
    // with the dot, the extension and the NUL.
    char name[sizeof settings.saves + 16];
    std::snprintf(name, sizeof name, "%s%3.3d.%s", settings.saves, slot, extension);
    return name;
}

// Reads the header of an open saved game; false when the file is no
// regular file or is shorter than a header. `fileSize` is the file's length.
bool readHeader(std::FILE* file, std::array<uint8_t, kSaveHeaderSize>& header, uint64_t& fileSize) {
    // The read leaves the stream at byte 128, where the first chunk header stands; callers start
    // their position there. The size comes from the open descriptor, so it belongs to the very
    // file being read.
    struct stat info;
    if (std::fread(header.data(), 1, header.size(), file) != header.size() ||
        ::fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    fileSize = uint64_t(info.st_size);
    return true;
}

// The system's error when a read of the stream failed, 0 when it met the end
// of the file: a file shorter than it claims is damaged, not unreadable.
int streamError(std::FILE* file) {
    return std::ferror(file) ? libraryErrorNumber() : 0;
}

enum class ChunkHeader { kRead, kEnd, kDamaged };

// Reads the chunk header at `position`. A file cut short inside a chunk
// header, or a chunk that claims more bytes than the file holds, is a
// damaged file, not the end of the list.
ChunkHeader readChunkHeaderAt(std::FILE* file, uint64_t fileSize, uint64_t& position, uint32_t& id,
                              uint32_t& size) {
    // Guards the unsigned subtraction; a position exactly at the end is the one regular way for
    // the list to finish.
    const uint64_t left = fileSize > position ? fileSize - position : 0;
    if (left == 0)
        return ChunkHeader::kEnd;
    uint8_t bytes[kChunkHeaderSize];
    if (left < kChunkHeaderSize || std::fread(bytes, 1, sizeof bytes, file) != sizeof bytes)
        return ChunkHeader::kDamaged;
    position += kChunkHeaderSize;
    ByteReader in(bytes, sizeof bytes);
    id = in.u32();
    size = in.u32();
    // The position now stands at the chunk's data, and the caller adds the data size later. In a
    // 200-byte file the header at 128 moves it to 136, so a size of 64 passes and 65 is damage.
    return size > fileSize - position ? ChunkHeader::kDamaged : ChunkHeader::kRead;
}

}  // namespace

std::optional<std::vector<uint32_t>> savedGameChunks(const std::string& fileName) {
    std::array<uint8_t, kSaveHeaderSize> header;
    uint64_t fileSize = 0;
    std::FILE* file = dosOpen(fileName, "rb");
    if (!file)
        return std::nullopt;
    if (!readHeader(file, header, fileSize)) {
        std::fclose(file);
        return std::nullopt;
    }
    std::vector<uint32_t> ids;
    uint64_t position = kSaveHeaderSize;
    uint32_t id, size;
    ChunkHeader step;
    // The identifier and size are set only once a header has been read, so the body alone may use
    // them.
    while ((step = readChunkHeaderAt(file, fileSize, position, id, size)) == ChunkHeader::kRead) {
        ids.push_back(id);
        position += size;
        if (std::fseek(file, long(size), SEEK_CUR) != 0) {
            step = ChunkHeader::kDamaged;
            break;
        }
    }
    std::fclose(file);
    // Damage late in the list also discards the identifiers gathered before it.
    if (step == ChunkHeader::kDamaged)
        return std::nullopt;
    return ids;
}

std::string saveFileName(int16_t slot) {
    return slotFileName(slot, "SAV");
}

// --- Writer ---

SaveGameWriter::SaveGameWriter(int16_t slot, const char* description)
    : slotName_(saveFileName(slot)), tempName_(slotFileName(slot, "TMP")) {
    file = dosOpen(tempName_, "wb");
    if (!file)
        throw SaveGameWriteError("Cannot create save game file \"%s\"", tempName_.c_str());

    // Zeroed first, which pads the description and gives the bytes behind it a defined value.
    std::array<uint8_t, kSaveHeaderSize> header{};
    std::memcpy(header.data(), kSaveMagic, kSaveMagicSize);
    // A longer text is cut to its first 39 bytes, and then no NUL is copied; the zero at byte 43
    // still follows it.
    if (description)
        std::memcpy(header.data() + kSaveDescriptionOffset, description,
                    strnlen(description, kSaveDescriptionSize));
    if (std::fwrite(header.data(), 1, header.size(), file) != header.size()) {
        // Made first: the clean-up must not change the reason it keeps.
        const SaveGameWriteError error("Error writing save game header: \"%s\"", tempName_.c_str());
        // The destructor does not run for an object whose constructor throws, so the temporary
        // file must be removed here.
        discard();
        throw error;
    }
}

SaveGameWriter::~SaveGameWriter() {
    discard();
}

// The null file pointer marks that nothing is left to clean up, so the destructor does nothing
// after a commit or an earlier discard.
void SaveGameWriter::discard() {
    if (!file)
        return;
    std::fclose(file);
    file = nullptr;
    dosRemove(tempName_);
}

void SaveGameWriter::writeChunkHeader(uint32_t id, uint32_t size) {
    // A chunk left short would make every later chunk of the file unreadable;
    // rather than write on and report the save as made, the save fails here.
    VERIFY(posInChunk == chunkSize);
    uint8_t bytes[kChunkHeaderSize];
    ByteWriter out(bytes, sizeof bytes);
    out.u32(id);
    out.u32(size);
    if (std::fwrite(bytes, 1, sizeof bytes, file) != sizeof bytes)
        throw SaveGameWriteError("Error writing save game chunk header");
    // The count covers data only, not the header's 8 bytes. Both counters begin at 0, so the first
    // chunk passes the check above.
    posInChunk = 0;
    chunkSize = size;
}

void SaveGameWriter::beginChunk(uint32_t id, uint32_t size) {
    writeChunkHeader(id, size);
}

uint32_t SaveGameWriter::write(const void* data, uint32_t n) {
    // The position never passes the chunk size, so the difference cannot wrap. With 8 of 10 bytes
    // written, a request for 5 writes 2 and returns 2.
    if (n > chunkSize - posInChunk)
        n = chunkSize - posInChunk;
    if (n > 0 && std::fwrite(data, 1, n, file) != n)
        throw SaveGameWriteError("Error writing save game data");
    posInChunk += n;
    return n;
}

void SaveGameWriter::putChunk(uint32_t id, const void* data, uint32_t size) {
    writeChunkHeader(id, size);
    write(data, size);
}

void SaveGameWriter::commit() {
    VERIFY(posInChunk == chunkSize);
    // Buffered write errors show only when the data leave the buffer; the
    // file must be on disc before it replaces the slot's previous save.
    const bool written = std::fflush(file) == 0 && ::fsync(fileno(file)) == 0;
    // The stream is gone even if closing fails, so the pointer is cleared before any throw;
    // otherwise the destructor would close it twice. The failure paths below therefore remove the
    // temporary file themselves.
    const bool closed = std::fclose(file) == 0;
    file = nullptr;
    if (!written || !closed) {
        const SaveGameWriteError error("Error writing save game data");
        dosRemove(tempName_);
        throw error;
    }
    if (!dosRename(tempName_, slotName_)) {
        // Made before the removal, which could replace the error number that explains the failed
        // rename.
        const SaveGameWriteError error("Cannot create save game file \"%s\"", slotName_.c_str());
        dosRemove(tempName_);
        throw error;
    }
}

// --- Reader ---

bool readSaveHeader(int16_t slot, std::array<uint8_t, kSaveHeaderSize>& header) {
    std::FILE* file = dosOpen(saveFileName(slot), "rb");
    if (!file)
        return false;
    uint64_t fileSize = 0;
    const bool read = readHeader(file, header, fileSize);
    std::fclose(file);
    return read;
}

SaveGameReader::SaveGameReader(int16_t slot) : SaveGameReader(saveFileName(slot)) {}

SaveGameReader::SaveGameReader(const std::string& fileName) : name_(fileName) {
    file = dosOpen(name_, "rb");
    if (!file)
        throw SaveGameReadError(libraryErrorNumber(), "Cannot open save game file \"%s\"",
                                name_.c_str());
    if (!readHeader(file, header_, fileSize_)) {
        // Asked while the stream is still open, since closing ends its error state. A file that is
        // merely too short gives 0.
        const int error = streamError(file);
        std::fclose(file);
        file = nullptr;
        throw SaveGameReadError(error, "Error reading save game header: \"%s\"", name_.c_str());
    }
    position_ = kSaveHeaderSize;
}

SaveGameReader::~SaveGameReader() {
    if (file)
        std::fclose(file);
}

std::string SaveGameReader::description() const {
    const char* text = reinterpret_cast<const char*>(header_.data() + kSaveDescriptionOffset);
    // A description may fill all 39 bytes without a NUL, so the search for one is bounded.
    return std::string(text, strnlen(text, kSaveDescriptionSize));
}

bool SaveGameReader::readChunkHeader(uint32_t& id, uint32_t& size) {
    // Read into locals, so at the end of the list or on damage the caller's values and the current
    // chunk's fields stay as they were.
    uint32_t chunkIdRead, sizeRead;
    switch (readChunkHeaderAt(file, fileSize_, position_, chunkIdRead, sizeRead)) {
        case ChunkHeader::kEnd:
            return false;
        case ChunkHeader::kDamaged:
            throw SaveGameReadError(streamError(file), "Error reading save game data");
        case ChunkHeader::kRead:
            break;
    }
    posInChunk = 0;
    chunkSize = sizeRead;
    chunkID = chunkIdRead;
    id = chunkIdRead;
    size = sizeRead;
    return true;
}

bool SaveGameReader::seekFirstChunk(uint32_t& id, uint32_t& size) {
    if (std::fseek(file, long(kSaveHeaderSize), SEEK_SET) != 0)
        throw SaveGameReadError(libraryErrorNumber(), "Error seeking first save game chunk");
    position_ = kSaveHeaderSize;
    // With both counters at 0, a file without chunks leaves nothing for a later read to take.
    posInChunk = chunkSize = 0;
    return readChunkHeader(id, size);
}

bool SaveGameReader::seekNextChunk(uint32_t& id, uint32_t& size) {
    VERIFY(posInChunk <= chunkSize);
    if (posInChunk < chunkSize) {
        // Only the unread part is skipped: after 30 of 100 bytes, the stream moves on by 70. A
        // chunk read to its end needs no seek.
        const uint32_t rest = chunkSize - posInChunk;
        if (std::fseek(file, long(rest), SEEK_CUR) != 0)
            throw SaveGameReadError(libraryErrorNumber(), "Error seeking next save game chunk");
        position_ += rest;
        // Marks the chunk as used up, so if no further header follows, reads return 0 and another
        // call does not skip again.
        posInChunk = chunkSize;
    }
    return readChunkHeader(id, size);
}

uint32_t SaveGameReader::read(void* buffer, uint32_t n) {
    // A request beyond the chunk is shortened, not refused; the caller learns of it from the
    // count, which is 0 at the chunk's end.
    if (n > chunkSize - posInChunk)
        n = chunkSize - posInChunk;
    if (n > 0 && std::fread(buffer, 1, n, file) != n)
        throw SaveGameReadError(streamError(file), "Error reading save game data");
    posInChunk += n;
    // Moves in step with the stream, because the next header's size is checked against the bytes
    // left from here.
    position_ += n;
    return n;
}
