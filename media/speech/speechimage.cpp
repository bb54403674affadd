// Drawing a speech line's text image.
#include "media/speech/speechimage.h"

#include <algorithm>
#include <iterator>

#include "core/graphics/drawport.h"
#include "media/speech/speech.h"
#include "media/speech/speechwrap.h"

namespace {

// The first line's top and the text's left edge inside its centred room.
constexpr int16_t kTextInset = 2;

// The bullet before each choice: outline colour 24 round a shaded disc.
constexpr int16_t kBulletSize = 9;
constexpr uint8_t kBullet[kBulletSize * kBulletSize] = {
    0x00, 0x00, 0x00, 0x18, 0x18, 0x18, 0x00, 0x00, 0x00,  //
    0x00, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x00,  //
    0x00, 0x18, 0x18, 0x4C, 0x4A, 0x4A, 0x18, 0x18, 0x00,  //
    0x18, 0x18, 0x4E, 0x4C, 0x4A, 0x0A, 0x4A, 0x18, 0x18,  //
    0x18, 0x18, 0x50, 0x4E, 0x4C, 0x4A, 0x4A, 0x18, 0x18,  //
    0x18, 0x18, 0x4E, 0x50, 0x50, 0x4E, 0x4E, 0x18, 0x18,  //
    0x00, 0x18, 0x18, 0x4E, 0x50, 0x50, 0x18, 0x18, 0x00,  //
    0x00, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x00,  //
    0x00, 0x00, 0x00, 0x18, 0x18, 0x18, 0x00, 0x00, 0x00,  //
};

// The buffer points at a copy on the stack, so it serves only for the copying done within this
// call. Pixels of 0 at the corners lie outside the disc.
void drawBullet(gDrawPort& port, int16_t x, int16_t y) {
    uint8_t pixels[sizeof kBullet];
    std::copy(std::begin(kBullet), std::end(kBullet), pixels);
    const gPixelBuffer bullet = {{kBulletSize, kBulletSize}, pixels};
    port.bltPixels(bullet, 0, 0, x, y, kBulletSize, kBulletSize);
}

// Draws one line, switching to the choices' colour at each "@", which is
// drawn as the bullet.
void drawLine(gDrawPort& port, const char* text, const SpeechRun& line, int16_t x, int16_t y) {
    int start = line.start;
    const int end = line.start + line.count;
    // The loop runs one step past the last character, so that the end closes a stretch just as an
    // "@" does. With "Yes@No", k = 3 draws "Yes" and the bullet, and k = 6 draws "No".
    for (int k = start; k <= end; ++k) {
        if (k < end && text[k] != '@')
            continue;
        // Nothing lies between two marks in a row or before one that opens the line.
        if (k > start)
            x = int16_t(x + port.drawChars(text + start, int16_t(k - start), x, y));
        if (k < end) {
            // The colour is not set back at the line's end, so a choice that wraps goes on in the
            // choices' colour on the next line.
            port.setColor(uint8_t(kSpeechChoiceColor));
            drawBullet(port, x, int16_t(y + 1));
            x = int16_t(x + kSpeechBulletAdvance);
        }
        start = k + 1;
    }
}

}  // namespace

bool drawSpeechImage(gDrawPort& port, const SpeechTask& task, const SpeechLayout& layout) {
    // The old image goes first, so after a failed allocation no earlier line's picture is left to
    // show; updateSpeech ends a line whose port has no map.
    port.freeMap();
    if (port.allocMap(task.width, task.height) != 0)
        return false;
    {
        // The guard has its own block, so that the clearing colour 0 is gone before the text is
        // drawn in the pens startSpeech chose.
        const PenGuard pens(port);
        port.setColor(0);
        port.clear();
    }
    const PenGuard pens(port);
    const int16_t rowHeight = speechLineHeight();
    for (int i = 0; i < layout.lineCount; ++i) {
        const SpeechRun& line = layout.lines[i];
        // The width is the widest line plus 8, so that line starts at 6: for 100 pixels, (108 -
        // 100) / 2 + 2.
        const auto x = int16_t((task.width - line.width) / 2 + kTextInset);
        drawLine(port, task.text, line, x, int16_t(kTextInset + i * rowHeight));
    }
    return true;
}
