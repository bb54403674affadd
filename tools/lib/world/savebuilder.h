// Saved-game files built byte by byte: a header and chunks in the engine's
// layout, and the damaged files a reader must refuse (a foreign magic, a
// chunk whose declared size is not its data's, a file cut short).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class SaveFileBuilder {
public:
    explicit SaveFileBuilder(std::string_view description = {});

    // Replaces the four magic bytes.
    SaveFileBuilder& magic(std::string_view fourBytes);
    // A chunk of the identifier with these data.
    SaveFileBuilder& chunk(uint32_t id, std::string_view data);
    // A chunk header declaring `declaredSize`, then `data` whatever its length.
    SaveFileBuilder& chunkDeclaring(uint32_t id, uint32_t declaredSize, std::string_view data);
    // Bytes as they stand.
    SaveFileBuilder& raw(std::string_view bytes);

    const std::string& bytes() const { return bytes_; }
    // The file cut to its first `size` bytes.
    std::string cutTo(std::size_t size) const { return bytes_.substr(0, size); }

private:
    std::string bytes_;
};

// Little-endian data for chunks.
std::string le16(uint16_t value);
std::string le32(uint32_t value);
