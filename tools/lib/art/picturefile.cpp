/*
 * Loads a tile picture or a palette and throws at the first check that fails. Decoding serves only
 * as a test here: the picture is returned still encoded.
 */
#include "tools/lib/art/picturefile.h"

#include "tools/lib/art/tilepicture.h"
#include "tools/lib/resources/hreswriter.h"
#include "tools/lib/resources/textwords.h"

namespace {

constexpr size_t kPaletteBytes = 768;
// A picture of 255 rows with every pixel copied, with room to spare.
constexpr size_t kMostPictureBytes = 1u << 16;

}  // namespace

PictureFile readPictureFile(const std::string& path) {
    const std::string text = readToolFile(path, "tile picture", kMostPictureBytes);
    // Must come before the first byte is taken as the height and the rest copied from begin() + 1.
    if (text.empty())
        throw HresError(path + ": the tile picture is empty");
    PictureFile picture;
    picture.rows = static_cast<uint8_t>(text[0]);
    picture.encoding.assign(text.begin() + 1, text.end());
    if (picture.rows == 0)
        throw HresError(path + ": a tile picture has 1 to 255 rows, not 0");
    if (!decodeTilePicture(picture.encoding, picture.rows))
        throw HresError(path + ": the picture is not " + std::to_string(picture.rows) +
                        " rows of 64 pixels in skip and copy runs");
    // A file that says 10 rows but encodes 11 is refused here, as it decodes for 11 too.
    if (decodeTilePicture(picture.encoding, picture.rows + 1))
        throw HresError(path + ": the picture holds more rows than the " +
                        std::to_string(picture.rows) + " it says");
    return picture;
}

std::vector<uint8_t> readPalette(const std::string& path) {
    // The extra byte lets a file of 769 bytes fail the size check.
    const std::string text = readToolFile(path, "palette", kPaletteBytes + 1);
    if (text.size() != kPaletteBytes)
        throw HresError(path + ": a palette is 768 bytes, not " + std::to_string(text.size()));
    // Without the cast, a byte of 200 would be negative where char is signed, and pass. Three
    // bytes make a colour, so byte 767 is in colour 255.
    for (size_t i = 0; i < text.size(); ++i)
        if (static_cast<uint8_t>(text[i]) > 63)
            throw HresError(path + ": colour " + std::to_string(i / 3) + " has a value above 63");
    return {text.begin(), text.end()};
}
