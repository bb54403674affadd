// XMIDI files turned into timed MIDI messages, and data that is not one.
#include "media/front/xmidi.h"

#include <gtest/gtest.h>

#include "tools/lib/sound/xmidiwriter.h"

namespace {

TEST(XmidiTest, NotesBecomeANoteOnAndANoteOffAtTheirEnd) {
    const std::vector<uint8_t> file =
        writeXmidi({{1, 40}}, {{0, 1, 60, 90, 300}, {200, 1, 64, 80, 50}}, 600);
    MidiSequence sequence;
    std::string error;
    ASSERT_TRUE(convertXmidi(file.data(), file.size(), 0, sequence, error)) << error;
    const std::vector<std::array<uint32_t, 4>> expected = {
        {0, 0xC1, 40, 0},   {0, 0x91, 60, 90},  {200, 0x91, 64, 80},
        {250, 0x81, 64, 0}, {300, 0x81, 60, 0},
    };
    ASSERT_EQ(sequence.events.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const MidiEvent& e = sequence.events[i];
        EXPECT_EQ((std::array<uint32_t, 4>{e.tick, e.status, e.data1, e.data2}), expected[i]) << i;
    }
    // The end is the 600 given to the writer, not the last note-off at 300.
    EXPECT_EQ(sequence.endTick, 600u);
}

TEST(XmidiTest, DataThatIsCutShortOrNoSequenceIsRefused) {
    const std::vector<uint8_t> file = writeXmidi({}, {{0, 0, 60, 90, 30000}});
    MidiSequence sequence;
    std::string error;
    // Sequences count from 0 and the file holds one, so index 1 is the first past the end.
    EXPECT_FALSE(convertXmidi(file.data(), file.size(), 1, sequence, error));
    EXPECT_EQ(error, "The file has no such sequence");
    // Tries each proper prefix, from no bytes to one short of the whole.
    for (size_t length = 0; length < file.size(); ++length)
        EXPECT_FALSE(convertXmidi(file.data(), length, 0, sequence, error)) << length;
    const uint8_t text[] = "RIFF0000WAVE";
    EXPECT_FALSE(convertXmidi(text, sizeof text, 0, sequence, error));
    EXPECT_EQ(error, "The data is not an XMIDI sequence");
}

}  // namespace
