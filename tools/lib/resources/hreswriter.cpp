/*
 * Collects groups of resources in memory and lays them out as one resource file. The add calls
 * fill groups_, with current_ marking the group that takes the next resource, so a group has to
 * come before the first resource. build puts out the data first, then the tables that point at it,
 * then the directory that points at the tables, so that each offset is known when it is needed;
 * only the header is filled in afterwards. write puts the result on disk.
 */
#include "tools/lib/resources/hreswriter.h"

#include <fstream>

#include "core/files/lebytes.h"
#include "tools/lib/resources/residtext.h"

namespace {

constexpr uint32_t kMostOffset = 0x0FFFFFFF;
// Shares a word with the offset, whose 28 bits leave the top bit free: an external record at
// 0x1234 is stored as 0x80001234.
constexpr uint32_t kExternalBit = 0x80000000;

void putEntry(std::vector<uint8_t>& out, RES_ID id, uint32_t offset, uint32_t size) {
    // Identifier, offset and size, four bytes each, low byte first.
    uint8_t entry[kResEntrySize];
    putLE32(entry, id);
    putLE32(entry + 4, offset);
    putLE32(entry + 8, size);
    out.insert(out.end(), entry, entry + sizeof entry);
}

void putWord(std::vector<uint8_t>& out, size_t at, uint32_t value) {
    putLE32(out.data() + at, value);
}

// The place where the next bytes go, checked against the format's 28 bits.
uint32_t here(const std::vector<uint8_t>& out) {
    if (out.size() > kMostOffset)
        throw HresError("the file is larger than 256 MB");
    return static_cast<uint32_t>(out.size());
}

}  // namespace

void HresWriter::addGroup(RES_ID id) {
    // An identifier used before makes a second group here; it is not merged with the first.
    groups_.push_back({id, {}});
    current_ = groups_.size() - 1;
}

void HresWriter::useGroup(RES_ID id) {
    // Searching from the end finds the newest of several groups with one identifier. The test i--
    // > 0 compares before it counts down, so the unsigned index never wraps inside the loop and an
    // empty list falls through to addGroup.
    for (size_t i = groups_.size(); i-- > 0;) {
        if (groups_[i].id == id) {
            current_ = i;
            return;
        }
    }
    addGroup(id);
}

HresWriter::Group& HresWriter::currentGroup(RES_ID id) {
    if (groups_.empty())
        throw HresError("resource " + formatResId(id) + " comes before any group");
    return groups_[current_];
}

void HresWriter::addResource(RES_ID id, std::vector<uint8_t> data) {
    if (data.size() > kMostResourceSize)
        throw HresError("resource " + formatResId(id) + " is larger than 16 MB");
    // Taken before data is moved into the group.
    const auto size = static_cast<uint32_t>(data.size());
    currentGroup(id).resources.push_back({id, std::move(data), {}, size, false});
}

void HresWriter::addExternal(RES_ID id, std::string name, uint32_t size) {
    if (size > kMostResourceSize)
        throw HresError("resource " + formatResId(id) + " is larger than 16 MB");
    // build stores the name's length in 16 bits.
    if (name.size() > 0xFFFF)
        throw HresError("the name of resource " + formatResId(id) + " is too long");
    // size is that of the outside file, while only the name is kept here.
    currentGroup(id).resources.push_back({id, {}, std::move(name), size, true});
}

std::vector<uint8_t> HresWriter::build() const {
    if (groups_.size() > kMostResEntries)
        throw HresError("more than 32767 groups");
    for (const Group& group : groups_)
        if (group.resources.size() > kMostResEntries)
            throw HresError("group " + formatResId(group.id) + " has more than 32767 resources");
    // The signature, then two words for the directory's offset and size, which stay zero until the
    // end. The first resource therefore starts at offset 12.
    std::vector<uint8_t> out = {'H', 'R', 'E', 'S', 0, 0, 0, 0, 0, 0, 0, 0};
    // Where each resource's bytes or name record went, group by group.
    std::vector<std::vector<uint32_t>> offsets(groups_.size());
    for (size_t g = 0; g < groups_.size(); ++g) {
        for (const Resource& resource : groups_[g].resources) {
            // An empty resource adds no bytes, so the one after it gets the same offset.
            offsets[g].push_back(here(out));
            if (resource.external) {
                uint8_t length[2];
                putLE16(length, static_cast<uint16_t>(resource.externalName.size()));
                out.insert(out.end(), length, length + 2);
                out.insert(out.end(), resource.externalName.begin(), resource.externalName.end());
            } else {
                out.insert(out.end(), resource.data.begin(), resource.data.end());
            }
        }
    }

    // With a single 5-byte resource this is 12 + 5 = 17.
    const uint32_t tablesOffset = here(out);
    std::vector<uint32_t> tableOffsets;
    for (size_t g = 0; g < groups_.size(); ++g) {
        // A group without resources still gets an offset, the place where the next table would
        // start, and a size of 0 in the directory.
        tableOffsets.push_back(here(out));
        for (size_t r = 0; r < groups_[g].resources.size(); ++r) {
            const Resource& resource = groups_[g].resources[r];
            putEntry(out, resource.id, offsets[g][r] | (resource.external ? kExternalBit : 0),
                     resource.size);
        }
    }
    // This word stands between the last table and the directory, and is not counted in the
    // directory's size.
    out.resize(out.size() + 4);
    putWord(out, out.size() - 4, tablesOffset);

    const uint32_t directoryOffset = here(out);
    for (size_t g = 0; g < groups_.size(); ++g)
        putEntry(out, groups_[g].id, tableOffsets[g],
                 static_cast<uint32_t>(kResEntrySize * groups_[g].resources.size()));
    const size_t directorySize = out.size() - directoryOffset;
    putWord(out, 4, directoryOffset);
    putWord(out, 8, static_cast<uint32_t>(directorySize));
    return out;
}

void HresWriter::write(const std::string& path) const {
    // Built before the file is opened, since opening truncates it: a build that throws leaves the
    // old file as it was.
    const std::vector<uint8_t> bytes = build();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Flushing brings out errors of bytes still in the buffer; a failed open or write also shows
    // here, because the stream stays in its failed state.
    if (!out.flush())
        throw HresError("cannot write " + path);
}
