/*
 * Makes a new temporary folder the current one for the life of the object. The current folder
 * belongs to the whole process, so relative paths in every thread follow it.
 */
#include "tests/support/tempdir.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

ScopedTempDir::ScopedTempDir() : previous_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "qzv2-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    // mkdtemp has replaced the X's in place by now.
    path_ = pattern;
    std::filesystem::current_path(path_);
}

ScopedTempDir::~ScopedTempDir() {
    // The error_code overloads keep the destructor from throwing.
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(path_, ignored);
}

void ScopedTempDir::write(const std::string& name, const std::string& contents) const {
    std::ofstream out(path_ / name, std::ios::binary);
    out << contents;
}

// A file that cannot be opened reads as an empty string.
std::string ScopedTempDir::read(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
