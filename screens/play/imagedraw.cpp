// Interface images: a 16-bit width, height and packed flag, then the pixels
// row by row, or their packed rows when the flag is set. An image read from
// resources is only trusted as far as its block reaches: a damaged one whose
// pixels would run past its end is not drawn.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "core/files/lebytes.h"
#include "core/graphics/drawport.h"
#include "core/memory/rmem.h"
#include "core/services/screens.h"
#include "screens/play/imagedraw.h"
#include "world/sprites/sprite.h"

namespace {

constexpr size_t kHeader = 6;

struct ImageRecord {
    int16_t width = 0;
    int16_t height = 0;
    bool packed = false;
    const uint8_t* data = nullptr;
    size_t dataSize = 0;
};

// The record's fields, false when it cannot be drawn. The size of a block
// of the game's heaps bounds the data; other images are the program's own.
bool readRecord(const void* image, ImageRecord& record) {
    if (!image)
        return false;
    const auto* bytes = static_cast<const uint8_t*>(image);
    const size_t blockSize = RMemFindHeap(image) ? RMemPtrSize(image) : SIZE_MAX;
    if (blockSize < kHeader)
        return false;
    record.width = int16_t(getLE16(bytes));
    record.height = int16_t(getLE16(bytes + 2));
    record.packed = getLE16(bytes + 4) != 0;
    record.data = bytes + kHeader;
    record.dataSize = blockSize - kHeader;
    if (record.width <= 0 || record.height <= 0)
        return false;
    return record.packed || size_t(record.width) * size_t(record.height) <= record.dataSize;
}

// A scratch block of the heap, freed when it goes.
class Scratch {
public:
    explicit Scratch(size_t size)
        : data_(static_cast<uint8_t*>(RMemAllocPtr(size, nullptr, "sprite decompression map"))) {}
    ~Scratch() { RMemFreePtr(data_); }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    uint8_t* data() const { return data_; }

private:
    uint8_t* data_;
};

// The image's pixels into a block of width x height bytes.
void expandInto(const ImageRecord& record, uint8_t* pixels) {
    gPixelBuffer buffer{{record.width, record.height}, pixels};
    if (record.packed) {
        std::memset(pixels, 0, size_t(buffer.bytes()));
        unpackImage(buffer, record.width, record.height, record.data,
                    uint32_t(std::min<size_t>(record.dataSize, UINT32_MAX)));
    } else {
        std::memcpy(pixels, record.data, size_t(buffer.bytes()));
    }
}

// The image's pixels in the scratch block; false when there is no memory.
bool expand(const ImageRecord& record, Scratch& scratch) {
    if (!scratch.data())
        return false;
    expandInto(record, scratch.data());
    return true;
}

void blit(gDrawPort& port, Point16 position, const ImageRecord& record, uint8_t* pixels) {
    gPixelBuffer buffer{{record.width, record.height}, pixels};
    port.setMode(kDrawTransparent);
    port.bltPixels(buffer, 0, 0, position.x, position.y, record.width, record.height);
}

size_t pixelCount(const ImageRecord& record) {
    return size_t(record.width) * size_t(record.height);
}

}  // namespace

void drawCompressedImage(gDrawPort& port, Point16 position, const void* image) {
    ImageRecord record;
    if (!readRecord(image, record))
        return;
    if (!record.packed) {
        blit(port, position, record, const_cast<uint8_t*>(record.data));
        return;
    }
    Scratch scratch(pixelCount(record));
    if (expand(record, scratch))
        blit(port, position, record, scratch.data());
}

void drawCompressedImageGhosted(gDrawPort& port, Point16 position, const void* image) {
    ImageRecord record;
    if (!readRecord(image, record))
        return;
    Scratch scratch(pixelCount(record));
    if (!expand(record, scratch))
        return;
    for (int y = 0; y < record.height; ++y)
        for (int x = y % 2; x < record.width; x += 2)
            scratch.data()[size_t(y) * size_t(record.width) + size_t(x)] = 0;
    blit(port, position, record, scratch.data());
}

bool imagePixels(const void* image, Point16& size, std::vector<uint8_t>& pixels) {
    size = {0, 0};
    pixels.clear();
    ImageRecord record;
    if (!readRecord(image, record))
        return false;
    pixels.resize(pixelCount(record));
    expandInto(record, pixels.data());
    size = {record.width, record.height};
    return true;
}
