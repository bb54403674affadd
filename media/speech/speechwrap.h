// The layout of a speech line's text: the lines it wraps to, and the spoken
// part and the response choices ("@" to the next "@" or the end) as
// segments, whose pixel widths run on from line to line, so that a point of
// the text image maps to the choice drawn there.
#pragma once

#include <cstdint>

struct Font;

// A run of the text: its first character, its character count and its
// width in pixels.
struct SpeechRun {
    int16_t start;
    int16_t count;
    int16_t width;
};

struct SpeechLayout {
    static constexpr int kMostRuns = 64;

    SpeechRun lines[kMostRuns];
    SpeechRun segments[kMostRuns];
    int16_t lineCount = 0;
    int16_t segmentCount = 0;
    int16_t choiceCount = 0;

    // The widest line.
    int16_t widest() const;
};

// The width that an "@" takes in the text: the choice's bullet and its gap.
constexpr int16_t kSpeechBulletAdvance = 13;

// Wraps the first `length` characters of a text to lines no wider than
// `maxWidth` less 4 pixels, breaking at the last space that fits (which is
// dropped) and at "\n" and "\r"; a word that alone is wider breaks where it
// reaches the width. With `choicesOnly` the text before the first "@" is left
// out. Beyond 64 lines or segments the rest is not laid out. Answers the line
// count.
int16_t wrapSpeech(const Font& font, const char* text, int16_t length, int16_t maxWidth,
                   bool choicesOnly, SpeechLayout& layout);
