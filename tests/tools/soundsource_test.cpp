// The demo's sound sources: tone lists made into samples, note lists into
// XMIDI, and the faults of either told with their line.
#include "tools/lib/sound/soundsource.h"

#include <gtest/gtest.h>

#include <cstring>

#include "media/front/xmidi.h"

namespace {

// Reads one 16-bit mono sample, two bytes to a frame, in the machine's byte order. The copy avoids
// reading an int16_t through a byte pointer; frame must be below half the byte count.
int16_t sampleAt(const std::vector<uint8_t>& bytes, size_t frame) {
    int16_t v;
    std::memcpy(&v, bytes.data() + 2 * frame, 2);
    return v;
}

TEST(SoundSourceTest, TonesFollowEachOtherAtTheirLengthPeakAndFade) {
    // At 22050 frames a second, 10 ms gives 220 frames (220.5 cut down) and 100 ms gives 2205. A
    // 441 Hz cycle is 50 frames, so frame 0 is in the square's high half and frame 30 in its low
    // half; frame 300 falls in the rest, frames 220 to 439.
    const std::vector<uint8_t> bytes = synthesiseTones(
        "# a test\ntone square 441 441 10 1000 none\nrest 10\n"
        "tone sine 441 441 100 2000 out\n");
    ASSERT_EQ(bytes.size(), 2u * (220 + 220 + 2205));
    EXPECT_EQ(sampleAt(bytes, 0), 1000);
    EXPECT_EQ(sampleAt(bytes, 30), -1000);
    EXPECT_EQ(sampleAt(bytes, 300), 0);
    EXPECT_EQ(sampleAt(bytes, 220 + 220 + 2204), 0);  // faded out
    int peak = 0;
    // The sine's first two cycles, early in its fade, still come close to the full 2000.
    for (size_t frame = 440; frame < 440 + 100; ++frame)
        peak = std::max(peak, std::abs(int(sampleAt(bytes, frame))));
    EXPECT_GT(peak, 1900);
}

TEST(SoundSourceTest, NotesBecomeXmidiAtTheirTempo) {
    // At 120 ticks a beat the note starts at beat 1, tick 120, and stops half a beat later at 180;
    // the end at beat 4 is tick 480. The program change and the note's start and stop make the
    // three events.
    const std::vector<uint8_t> file =
        writeNotes("tempo 60\nprogram 2 40\nnote 2 1 0.5 60 100\nend 4\n");
    MidiSequence sequence;
    std::string error;
    ASSERT_TRUE(convertXmidi(file.data(), file.size(), 0, sequence, error)) << error;
    ASSERT_EQ(sequence.events.size(), 3u);
    EXPECT_EQ(sequence.events[1].tick, 120u);  // a beat is a second at 60
    EXPECT_EQ(sequence.events[2].tick, 180u);
    EXPECT_EQ(sequence.endTick, 480u);
}

TEST(SoundSourceTest, FaultsNameTheirLine) {
    // Blank lines count towards the line number, and a fault of the whole list, such as having no
    // note, names no line.
    const struct {
        const char* text;
        bool notes;
        const char* error;
    } cases[] = {
        {"tone hum 1 1 1 1 none\n", false, "line 1: the form is sine, square, saw or noise"},
        {"\ntone sine 1 1 1 99999 none\n", false, "line 2: '99999' is not a number from"},
        {"tone sine 1 1 1 1\n", false, "line 1: 'tone' takes 6 values"},
        {"beep\n", false, "line 1: 'beep' is neither tone nor rest"},
        {"# nothing\n", false, "the tone list makes no sound"},
        {"note 0 0 1 200 90\n", true, "line 1: '200' is not a number from"},
        {"tempo fast\n", true, "line 1: 'fast' is not a number from"},
        {"program 0 0\n", true, "the note list has no note"},
    };
    for (const auto& c : cases) {
        try {
            c.notes ? writeNotes(c.text) : synthesiseTones(c.text);
            ADD_FAILURE() << c.text;
        } catch (const SoundSourceError& error) {
            // Searching backwards from position 0 can match only at the start, so each expected
            // text is a prefix and may leave out the rest, such as a number's range.
            EXPECT_EQ(std::string(error.what()).rfind(c.error, 0), 0u) << error.what();
        }
    }
}

}  // namespace
