/*
 * Reads tile pictures and palettes from files and rejects malformed ones with an HresError that
 * names the path. A picture is a row count byte followed by rows of alternating skip and copy
 * runs; the runs are checked but kept encoded. encodedRowLength measures one row at a time, and
 * readPictureFile steps through the bytes with it until they are used up.
 */
#include "tools/lib/picturefile.h"

#include "tools/lib/hreswriter.h"
#include "tools/lib/textwords.h"

namespace {

constexpr size_t kRowPixels = 64;
constexpr size_t kPaletteBytes = 768;
// A picture of 255 rows with every pixel copied, with room to spare.
constexpr size_t kMostPictureBytes = 1u << 16;

// The bytes of the row that starts at `at`, or 0 when the bytes there are
// not a whole row of 64 pixels.
size_t encodedRowLength(const std::vector<uint8_t>& bytes, size_t at) {
    const size_t start = at;
    size_t pixels = 0;
    while (at < bytes.size()) {
        pixels += bytes[at++];  // skipped
        // A row can end only after a skip, so a copy that reaches pixel 64 still needs a skip of 0
        // behind it. Skip 10, copy 44, skip 10 makes 64 pixels, with a length of 1 + 1 + 44 + 1 =
        // 47 bytes.
        if (pixels == kRowPixels)
            return at - start;
        // With no bytes left, the copy count is missing.
        if (pixels > kRowPixels || at == bytes.size())
            return 0;
        const size_t copied = bytes[at++];
        pixels += copied;
        at += copied;
        // at has already moved past the copied pixels, so this catches a run that claims more
        // bytes than there are.
        if (pixels > kRowPixels || at > bytes.size())
            return 0;
    }
    return 0;
}

}  // namespace

PictureFile readPictureFile(const std::string& path) {
    const std::string text = readToolFile(path, "tile picture", kMostPictureBytes);
    if (text.empty())
        throw HresError(path + ": the tile picture is empty");
    PictureFile picture;
    picture.rows = static_cast<uint8_t>(text[0]);
    picture.encoding.assign(text.begin() + 1, text.end());
    if (picture.rows == 0)
        throw HresError(path + ": a tile picture has 1 to 255 rows, not 0");
    size_t at = 0;
    size_t rows = 0;
    while (at < picture.encoding.size()) {
        const size_t length = encodedRowLength(picture.encoding, at);
        if (length == 0)
            throw HresError(path + ": row " + std::to_string(rows) +
                            " is not 64 pixels of skip and copy runs");
        at += length;
        ++rows;
    }
    // The count byte cannot state more than 255, so a taller picture gets its own message before
    // the two counts are compared.
    if (rows > 255)
        throw HresError(path + ": the picture is taller than 255 rows (" + std::to_string(rows) +
                        ")");
    if (rows != picture.rows)
        throw HresError(path + ": the picture says " + std::to_string(picture.rows) +
                        " rows but holds " + std::to_string(rows));
    return picture;
}

std::vector<uint8_t> readPalette(const std::string& path) {
    const std::string text = readToolFile(path, "palette", kPaletteBytes + 1);
    if (text.size() != kPaletteBytes)
        throw HresError(path + ": a palette is 768 bytes, not " + std::to_string(text.size()));
    // The cast matters where char is signed: a byte of 200 would be negative and pass the test.
    // Three bytes make a colour, so byte 301 is reported as colour 100.
    for (size_t i = 0; i < text.size(); ++i)
        if (static_cast<uint8_t>(text[i]) > 63)
            throw HresError(path + ": colour " + std::to_string(i / 3) + " has a value above 63");
    return {text.begin(), text.end()};
}
