// The sprite sets' lookup and the two run-length decoders. Every count and
// offset comes from a data file, so each run is held inside both the bytes
// it reads and the buffer it fills.
#include <algorithm>
#include <cstring>

#include "core/files/lebytes.h"
#include "world/map/quickmem.h"
#include "world/sprites/sprite.h"

uint32_t SpriteSet::count() const {
    if (!valid())
        return 0;
    // Limits a count that claims more offsets than fit: a set of 20 bytes has room for (20 - 4) /
    // 4 = 4, whatever its header says. valid() has ensured at least 4 bytes, so the subtraction
    // cannot wrap.
    return std::min(getLE32(bytes_), (size_ - 4) / 4);
}

bool SpriteSet::sprite(int32_t index, Sprite& out) const {
    if (index < 0 || uint32_t(index) >= count())
        return false;
    const uint32_t at = getLE32(bytes_ + 4 + 4 * uint32_t(index));
    // The first test must come first, since size_ - at is unsigned and would wrap for an offset
    // past the end.
    if (at > size_ || size_ - at < kSpriteHeaderSize)
        return false;
    const uint8_t* header = bytes_ + at;
    out.size = {int16_t(getLE16(header)), int16_t(getLE16(header + 2))};
    out.offset = {int16_t(getLE16(header + 4)), int16_t(getLE16(header + 6))};
    out.data = header + kSpriteHeaderSize;
    // The set stores no stream lengths, so this reaches to the set's end; unpackSprite stops once
    // the image is full.
    out.dataSize = size_ - at - kSpriteHeaderSize;
    return true;
}

void unpackSprite(gPixelBuffer& buffer, const uint8_t* stream, uint32_t streamSize) {
    const uint32_t total = buffer.size.x > 0 && buffer.size.y > 0 ? uint32_t(buffer.bytes()) : 0;
    uint8_t* pixels = buffer.data;
    uint32_t filled = 0;
    uint32_t at = 0;
    // For a 4 by 2 image the stream 3, 2, a, b, 3 clears three pixels, copies two and clears the
    // last three, with no copy byte after them. Each pass reads at least one byte, so even groups
    // of two zero runs come to an end.
    while (filled < total && at < streamSize) {
        const uint32_t clear = std::min<uint32_t>(stream[at++], total - filled);
        std::memset(pixels + filled, 0, clear);
        filled += clear;
        if (filled == total || at == streamSize)
            break;
        const uint32_t run = stream[at++];
        const uint32_t copy = std::min({run, total - filled, streamSize - at});
        std::memcpy(pixels + filled, stream + at, copy);
        filled += copy;
        at += copy;
    }
    // Together with the runs this writes every pixel, so the caller need not clear the buffer
    // first.
    std::memset(pixels + filled, 0, total - filled);
}

void unpackImage(gPixelBuffer& buffer, int16_t width, int16_t rows, const uint8_t* data,
                 uint32_t dataSize) {
    if (width <= 0 || rows <= 0)
        return;
    const int32_t rowBytes = (width + 1) & ~1;
    // Each row is decoded here at full length, because it may be wider than the buffer and carries
    // a padding byte when the width is odd.
    QuickBuffer scratch{size_t(rowBytes)};
    uint8_t* row = scratch.data();
    const int32_t kept = std::min<int32_t>(width, buffer.size.x);
    const int32_t shown = std::min<int32_t>(rows, buffer.size.y);
    uint32_t at = 0;
    for (int32_t y = 0; y < shown; ++y) {
        int32_t x = 0;
        std::memset(row, 0, size_t(rowBytes));
        while (x < rowBytes && at < dataSize) {
            const int8_t k = int8_t(data[at++]);
            if (k >= 0) {
                const int32_t run = std::min<int64_t>({k + 1, rowBytes - x, dataSize - at});
                std::memcpy(row + x, data + at, size_t(run));
                // The input moves past the whole run even where the row had room for less. With 2
                // bytes of room and k = 7, two bytes are copied, eight are skipped and the next
                // row starts at a new control byte.
                at += std::min<uint32_t>(uint32_t(k + 1), dataSize - at);
                x += k + 1;
            } else if (k != -128) {
                if (at == dataSize)
                    break;
                const uint8_t value = data[at++];
                const int32_t run = std::min(1 - k, rowBytes - x);
                std::memset(row + x, value, size_t(run));
                x += 1 - k;
            }
        }
        if (kept > 0)
            std::memcpy(buffer.data + size_t(y) * size_t(buffer.size.x), row, size_t(kept));
    }
}
