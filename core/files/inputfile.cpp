/*
 * Reads a file in blocks, refusing it as soon as the next block would pass the bound.
 */
#include "core/files/inputfile.h"

#include <cstdio>
#include <filesystem>
#include <memory>

std::optional<std::string> readInputFile(const std::string& path, const char* what, size_t most,
                                         std::string& error) {
    std::error_code ignored;
    // Opening a folder for reading can succeed and fail only at the first read, so it is told
    // apart beforehand.
    if (std::filesystem::is_directory(path, ignored)) {
        error = path + ": the " + what + " is a folder";
        return std::nullopt;
    }
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                               std::fclose);
    std::string bytes;
    char block[1 << 16];
    while (file) {
        const size_t got = std::fread(block, 1, sizeof block, file.get());
        // The stored size never exceeds the bound, so the subtraction cannot wrap: with a bound of
        // 100000, 34464 bytes remain after one full block.
        if (got > most - bytes.size()) {
            error = path + ": the " + what + " is larger than " + std::to_string(most) + " bytes";
            return std::nullopt;
        }
        bytes.append(block, got);
        if (got < sizeof block)
            break;
    }
    if (!file || std::ferror(file.get())) {
        error = path + ": cannot read the " + what;
        return std::nullopt;
    }
    return bytes;
}
