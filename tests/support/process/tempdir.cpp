/*
 * Makes a uniquely named folder, enters it, and on destruction goes back to the former directory
 * before deleting the folder. The current directory belongs to the whole process, so relative
 * paths in every thread follow it, and nested objects must end in reverse order.
 */
#include "tests/support/process/tempdir.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

// A new folder in `base`; empty when none can be made there.
std::filesystem::path makeFolder(const std::filesystem::path& base) {
    std::string pattern = (base / "qzv2-XXXXXX").string();
    // mkdtemp replaces the X's in place, so on success the pattern itself holds the new name.
    return mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
}

}  // namespace

ScopedTempDir::ScopedTempDir(Storage storage) : previous_(std::filesystem::current_path()) {
    if (storage == Storage::kMemory)
        path_ = makeFolder("/dev/shm");
    // Reached for disc storage, and also when no folder could be made in memory.
    if (path_.empty())
        path_ = makeFolder(std::filesystem::temp_directory_path());
    if (path_.empty())
        throw std::runtime_error("mkdtemp failed");
    std::filesystem::current_path(path_);
}

ScopedTempDir::~ScopedTempDir() {
    // With an error code the calls below report failure through it, where a throw would leave the
    // destructor and end the program.
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(path_, ignored);
}

void ScopedTempDir::write(const std::string& name, const std::string& contents) const {
    std::ofstream out(path_ / name, std::ios::binary);
    out << contents;
}

std::string ScopedTempDir::read(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
