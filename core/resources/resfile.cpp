/*
 * Opens an HRES file and keeps its top directory and group tables in memory until the object is
 * destroyed. The constructor opens the stream and calls open(), which checks the header step by
 * step and sets valid_ last. From then on groupTable() answers from memory, while externalName()
 * and readAt() use the stream. They share its position, so a read without a seek continues where
 * the last one ended. The free stream functions turn failures into game errors.
 */
#include "core/resources/resfile.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>

#include "core/errors/errors.h"
#include "core/files/lebytes.h"
#include "core/platform/dospath.h"

namespace {

constexpr size_t kHeaderSize = 12;

// A read that cannot be whole.
[[noreturn]] void resourceReadFailed() {
    throw GameError(29, "reading a program file");
}

}  // namespace

std::array<char, 5> resIdText(RES_ID id) {
    return {static_cast<char>(id), static_cast<char>(id >> 8), static_cast<char>(id >> 16),
            static_cast<char>(id >> 24), '\0'};
}

// The library's error number is cleared first, so the message names the
// library's error only when the call itself set one.
void seekResourceStream(std::FILE* stream, long offset, int whence) {
    setLibraryErrorNumber(0);
    if (std::fseek(stream, offset, whence) != 0)
        throw GameError(28, "seeking in a program file");
}

void readResourceStream(std::FILE* stream, void* buffer, size_t n) {
    setLibraryErrorNumber(0);
    // The buffer is read as one item, so a partial read counts as a failure. Zero bytes are
    // skipped because fread would return 0 for them, as it does on an error.
    if (n > 0 && std::fread(buffer, n, 1, stream) != 1)
        resourceReadFailed();
}

void closeResourceStream(std::FILE* stream) {
    setLibraryErrorNumber(0);
    if (std::fclose(stream) != 0)
        throw GameError(31, "closing a program file");
}

bool isPlainExternalName(const std::string& name) {
    if (name.empty() || name.find('\0') != std::string::npos ||
        name.find(':') != std::string::npos || name[0] == '\\' || name[0] == '/')
        return false;
    size_t start = 0;
    while (start <= name.size()) {
        // Each part between slashes is compared whole: "a\..\b" fails at its second part, while
        // "a..b" passes. After the last part, min turns npos into the length, and start then steps
        // past it and ends the loop.
        const size_t end = std::min(name.find_first_of("\\/", start), name.size());
        if (name.compare(start, end - start, "..") == 0)
            return false;
        start = end + 1;
    }
    return true;
}

void disposePurgedHandle(RMemHandle& handle) {
    if (handle && !*handle) {
        RMemFreeHandle(handle);
        handle = nullptr;
    }
}

ResourceFile::ResourceFile(const char* path, const char* prefix, const char* label) {
    file_ = this;
    if (prefix)
        prefix_.assign(prefix, strnlen(prefix, kPrefixLength));
    fileStream_ = dosOpen(path, "rb");
    if (!fileStream_)
        throw GameError(22, "opening file '%s'", path);
    try {
        open(label);
    } catch (...) {
        // The destructor does not run for an object whose constructor throws.
        RMemFreePtr(directory_);
        // The base class's destructor does still run, and must not find the freed pointer.
        directory_ = nullptr;
        RMemFreePtr(groupTables_);
        std::fclose(fileStream_);
        fileStream_ = nullptr;
        throw;
    }
}

// Every offset and size of the header is checked against the file before
// it is used; a header that does not fit leaves the file invalid.
void ResourceFile::open(const char* label) {
    struct stat status;
    if (::fstat(fileno(fileStream_), &status) != 0)
        return;
    length_ = static_cast<uint64_t>(status.st_size);

    uint8_t header[kHeaderSize];
    readResourceStream(fileStream_, header, sizeof header);
    if (std::memcmp(header, "HRES", 4) != 0)
        return;
    const uint32_t directoryOffset = getLE32(header + 4);
    // The top byte is not part of the size: 0x01000018 means 24 bytes, or two entries.
    const uint32_t directorySize = getLE32(header + 8) & 0x00FFFFFF;
    if (directorySize % kResEntrySize != 0 || directorySize / kResEntrySize > kMostResEntries ||
        directoryOffset < kHeaderSize + 4)
        return;
    // A file cut short ends before its directory: its reads would fall short,
    // as the header's does in a file cut shorter still. No call failed, so no
    // library error is named.
    if (!holds(directoryOffset, directorySize)) {
        setLibraryErrorNumber(0);
        resourceReadFailed();
    }

    uint8_t word[4];
    readAt(directoryOffset - 4, word, sizeof word);
    const uint32_t tablesOffset = getLE32(word);
    // The group tables run from this offset up to the word itself. With the directory at 500 and
    // 300 in the word, they fill bytes 300 to 495.
    if (tablesOffset < kHeaderSize || tablesOffset > directoryOffset - 4)
        return;

    uint8_t* directory = static_cast<uint8_t*>(RMemAllocPtr(directorySize, nullptr, label));
    groupTables_ =
        static_cast<uint8_t*>(RMemAllocPtr(directoryOffset - 4 - tablesOffset, nullptr, label));
    directory_ = directory;
    if (!directory || !groupTables_)
        return;
    // No seek is needed: reading the word just before the directory left the stream at the
    // directory's first byte. Another read put in between would break this.
    readResourceStream(fileStream_, directory, directorySize);
    readAt(tablesOffset, groupTables_, directoryOffset - 4 - tablesOffset);

    groupTablesOffset_ = tablesOffset;
    groupTablesEnd_ = directoryOffset - 4;
    count_ = static_cast<uint16_t>(directorySize / kResEntrySize);
    valid_ = true;
}

ResourceFile::~ResourceFile() {
    RMemFreePtr(directory_);
    directory_ = nullptr;
    RMemFreePtr(groupTables_);
    if (stream_ == fileStream_)
        stream_ = nullptr;
    if (fileStream_)
        std::fclose(fileStream_);
    fileStream_ = nullptr;
}

void ResourceFile::close() {
    if (!fileStream_)
        return;
    // The members are cleared before the call that can throw, so neither the destructor nor a
    // second close() touches this stream again.
    std::FILE* stream = fileStream_;
    if (stream_ == fileStream_)
        stream_ = nullptr;
    fileStream_ = nullptr;
    valid_ = false;
    closeResourceStream(stream);
}

uint8_t* ResourceFile::groupTable(uint32_t offset, uint32_t size) const {
    // The sum is taken in 64 bits, since a large offset plus the size could wrap in 32 and pass
    // the test.
    if (!groupTables_ || offset < groupTablesOffset_ ||
        static_cast<uint64_t>(offset) + size > groupTablesEnd_)
        return nullptr;
    return groupTables_ + (offset - groupTablesOffset_);
}

std::string ResourceFile::externalName(uint32_t offset) {
    uint8_t length[2];
    readAt(offset, length, sizeof length);
    // The record is a two-byte length and then that many characters, read from where the length
    // ended.
    std::string name(getLE16(length), '\0');
    readResourceStream(fileStream_, name.data(), name.size());
    return name;
}

void ResourceFile::readAt(uint32_t offset, void* buffer, uint32_t n) {
    seekResourceStream(fileStream_, static_cast<long>(offset));
    readResourceStream(fileStream_, buffer, n);
}
