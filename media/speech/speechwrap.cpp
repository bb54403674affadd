// Wrapping a speech line's text into lines and choice segments.
#include "media/speech/speechwrap.h"

#include <algorithm>

#include "core/graphics/font.h"

namespace {

// The space kept free at the right of the wrap width.
constexpr int16_t kWrapMargin = 4;

// An "@" must measure what drawLine advances for it, or centring and clicks would miss the drawn
// text. The cast keeps characters above 127 from becoming negative indices.
int16_t charWidth(const Font& font, char c) {
    return c == '@' ? kSpeechBulletAdvance : font.cell(uint8_t(c));
}

bool endsLine(char c) {
    return c == '\n' || c == '\r';
}

// The segments of the laid-out lines: the first is the spoken part, and each
// "@" closes the one before it and opens a choice.
void findSegments(const Font& font, const char* text, SpeechLayout& layout) {
    // When the text before the choices was left out, the spoken segment is empty but still takes
    // index 0, so a segment's index stays the choice's number. "Hi@Yes@No" gives "Hi", "@Yes" and
    // "@No", with choice 2 at index 2.
    SpeechRun current = {layout.lineCount ? layout.lines[0].start : int16_t(0), 0, 0};
    for (int i = 0; i < layout.lineCount; ++i) {
        const SpeechRun& line = layout.lines[i];
        for (int k = line.start; k < line.start + line.count; ++k) {
            if (text[k] == '@') {
                if (layout.segmentCount == SpeechLayout::kMostRuns)
                    return;
                layout.segments[layout.segmentCount++] = current;
                layout.choiceCount++;
                current = {int16_t(k), 0, 0};
            }
            // Counts only characters kept in lines, as dropped spaces and breaks have no width
            // there; responseAt relies on the segment widths adding up like the line widths.
            current.count++;
            current.width = int16_t(current.width + charWidth(font, text[k]));
        }
    }
    // The last segment has no "@" after it to close it.
    if (layout.segmentCount < SpeechLayout::kMostRuns)
        layout.segments[layout.segmentCount++] = current;
}

}  // namespace

int16_t SpeechLayout::widest() const {
    int16_t most = 0;
    for (int i = 0; i < lineCount; ++i)
        most = std::max(most, lines[i].width);
    return most;
}

int16_t wrapSpeech(const Font& font, const char* text, int16_t length, int16_t maxWidth,
                   bool choicesOnly, SpeechLayout& layout) {
    // The layout is used again for each wrap, so the old counts must go.
    layout.lineCount = layout.segmentCount = layout.choiceCount = 0;
    int i = 0;
    // Without any "@" this starts at the end and gives one empty line.
    if (choicesOnly)
        i = int(std::find(text, text + length, '@') - text);
    const int limit = maxWidth - kWrapMargin;
    while (layout.lineCount < SpeechLayout::kMostRuns) {
        const int start = i;
        int width = 0, space = -1, widthAtSpace = 0;
        for (;;) {
            // Also takes an empty text, so there is at least one line.
            if (i == length || endsLine(text[i])) {
                layout.lines[layout.lineCount++] = {int16_t(start), int16_t(i - start),
                                                    int16_t(width)};
                break;
            }
            const int w = charWidth(font, text[i]);
            // Noted before the width test, so a word that just fits is kept whole when only the
            // space after it is too wide.
            if (text[i] == ' ') {
                space = i;
                widthAtSpace = width;
            }
            // With characters 10 wide and a limit of 50, "abc defg" overflows at "e": the line is
            // "abc", 30 wide, and the next starts at "d".
            if (width + w > limit && space >= 0) {
                layout.lines[layout.lineCount++] = {int16_t(start), int16_t(space - start),
                                                    int16_t(widthAtSpace)};
                i = space;
                break;
            }
            // Needing one character on the line keeps the loop moving even if a single character
            // is wider than the limit.
            if (width + w > limit && i > start) {
                layout.lines[layout.lineCount++] = {int16_t(start), int16_t(i - start),
                                                    int16_t(width)};
                // Steps back because the increment below would otherwise skip a character that is
                // not a break.
                --i;
                break;
            }
            width += w;
            ++i;
        }
        if (i == length)
            break;
        // Passes the space or line break. A break that ends the text therefore leaves one more,
        // empty line.
        ++i;
    }
    findSegments(font, text, layout);
    return layout.lineCount;
}
