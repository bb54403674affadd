// The built-in full-screen picture with a palette of its own, shown after the
// intro videos while the game loads. It is painted by the program itself,
// kept in the layout the game's data gives such a picture.
#pragma once

#include <cstddef>
#include <cstdint>

struct HeldPicture {
    int32_t width;   // 640
    int32_t height;  // 480
    // 256 entries of red, green and blue with 8-bit values, then a byte
    // that is not read.
    uint8_t palette[1024];
    uint8_t pixels[640 * 480];
};
static_assert(sizeof(HeldPicture) == 308232);
static_assert(offsetof(HeldPicture, palette) == 8 && offsetof(HeldPicture, pixels) == 1032);

const HeldPicture& heldPicture();

// The picture is on the screen.
extern int16_t heldPictureShown;

// Copies the picture to the screen at the top left and sets its palette.
void showHeldPicture();
// Shows the picture again, only while it is marked as shown.
void redrawHeldPicture();
void markHeldPicture();
void clearHeldPicture();

// A palette of four-byte entries with 8-bit values as a palette of the DAC:
// red, green and blue each shifted down to 6 bits, the fourth byte skipped.
void convertPalette(const uint8_t* palette8, uint8_t* palette);
// Sets a palette of four-byte entries with 8-bit values.
void setConvertedPalette(const uint8_t* palette8);
