/*
 * Builds a saved-game file in a string: the constructor lays down a zeroed header with the magic
 * and description, and chunk(), chunkDeclaring() and raw() append after it in the order they are
 * called. The builder does not check a declared size against its data, which is what lets a test
 * make a damaged file.
 */
#include "tools/lib/world/savebuilder.h"

#include <algorithm>
#include <cstring>

#include "core/files/bytestream.h"
#include "core/files/savefile.h"

SaveFileBuilder::SaveFileBuilder(std::string_view description) : bytes_(kSaveHeaderSize, '\0') {
    std::memcpy(bytes_.data(), kSaveMagic, kSaveMagicSize);
    // As many bytes are replaced as are put in, so the header keeps its size: a longer description
    // is cut, a shorter one leaves zeros behind it.
    bytes_.replace(kSaveDescriptionOffset, std::min(description.size(), kSaveDescriptionSize),
                   description.substr(0, kSaveDescriptionSize));
}

SaveFileBuilder& SaveFileBuilder::magic(std::string_view fourBytes) {
    bytes_.replace(0, kSaveMagicSize, fourBytes.substr(0, kSaveMagicSize));
    return *this;
}

SaveFileBuilder& SaveFileBuilder::chunk(uint32_t id, std::string_view data) {
    return chunkDeclaring(id, static_cast<uint32_t>(data.size()), data);
}

SaveFileBuilder& SaveFileBuilder::chunkDeclaring(uint32_t id, uint32_t declaredSize,
                                                 std::string_view data) {
    bytes_ += le32(id);
    bytes_ += le32(declaredSize);
    bytes_ += data;
    return *this;
}

SaveFileBuilder& SaveFileBuilder::raw(std::string_view bytes) {
    bytes_ += bytes;
    return *this;
}

std::string le16(uint16_t value) {
    std::string bytes(2, '\0');
    ByteWriter(bytes.data(), bytes.size()).u16(value);
    return bytes;
}

std::string le32(uint32_t value) {
    std::string bytes(4, '\0');
    ByteWriter(bytes.data(), bytes.size()).u32(value);
    return bytes;
}
