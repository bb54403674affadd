// Writes resource files: groups of resources, each either bytes inside the
// file or a file of its own named by an external-name record.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/resources/resfile.h"

// The largest resource the format holds: sizes have 24 bits.
constexpr uint32_t kMostResourceSize = 0x00FFFFFF;

// Something that the format cannot hold, or a file that cannot be written.
class HresError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class HresWriter {
public:
    // Starts a group; the resources added next belong to it.
    void addGroup(RES_ID id);
    // The resources added next go to the last group of that identifier,
    // which is started when there is none.
    void useGroup(RES_ID id);
    void addResource(RES_ID id, std::vector<uint8_t> data);
    // A resource whose bytes are the file `name` below the reader's directory
    // prefix; `size` is that file's size.
    void addExternal(RES_ID id, std::string name, uint32_t size);

    // The whole file: header, resource data, external-name records, the
    // group tables, their offset, and the top directory. Throws HresError.
    std::vector<uint8_t> build() const;
    void write(const std::string& path) const;

private:
    struct Resource {
        RES_ID id;
        std::vector<uint8_t> data;
        std::string externalName;
        uint32_t size;
        bool external;
    };
    struct Group {
        RES_ID id;
        std::vector<Resource> resources;
    };
    Group& currentGroup(RES_ID id);

    std::vector<Group> groups_;
    size_t current_ = 0;
};
