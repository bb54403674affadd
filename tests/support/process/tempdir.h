// A fresh empty folder that is the current directory for the life of the
// object; removed with its contents afterwards.
#pragma once

#include <filesystem>
#include <string>

class ScopedTempDir {
public:
    // Where the folder is made: on disc with the other temporary files, or in
    // memory (a tmpfs, where the machine has one at /dev/shm) for tests that
    // write files over and over and would otherwise wait on the disc.
    enum class Storage { kDisc, kMemory };

    explicit ScopedTempDir(Storage storage = Storage::kDisc);
    ~ScopedTempDir();
    ScopedTempDir(const ScopedTempDir&) = delete;
    ScopedTempDir& operator=(const ScopedTempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Writes a file in the folder.
    void write(const std::string& name, const std::string& contents) const;
    // Reads a file of the folder; empty when it is missing.
    std::string read(const std::string& name) const;

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};
