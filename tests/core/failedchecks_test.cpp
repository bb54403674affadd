// The texts of failed checks across the core's modules: each names its module
// and the condition as the check is known, or its message.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "core/errors/errbase.h"
#include "core/errors/errors.h"
#include "core/files/savefile.h"
#include "core/files/settings.h"
#include "core/memory/rmem.h"
#include "core/panels/gpointer.h"
#include "core/panels/mouseptr.h"
#include "core/panels/panel.h"
#include "core/time/calender.h"
#include "core/time/gamerate.h"
#include "tests/support/core/failed_check.h"
#include "tests/support/process/tempdir.h"

namespace {

// Saved games go to the current directory, which the temporary directory provides, so the triggers
// can write real files.
class FailedCheckTest : public ::testing::Test {
protected:
    void SetUp() override { std::snprintf(settings.saves, sizeof settings.saves, ".\\"); }
    void TearDown() override {
        // Setting the size empties the buffer, so no text of a failed check is held any more when
        // buffering ends.
        SetMessageBufferSize(128);
        SetMessageBuffering(false);
    }
    ScopedTempDir dir;
};

// A calendar chunk of 14 bytes, two short of the calendar's.
void readShortCalenderChunk() {
    {
        // The block ends the writer's life before the reader opens the same saved game.
        SaveGameWriter writer(1, "short");
        writer.putChunk(chunkId("CALE"), std::string(14, '\0').data(), 14);
        writer.commit();
    }
    SaveGameReader reader(1);
    uint32_t id = 0, size = 0;
    // The seek makes CALE the current chunk, and its size of 14 is what the calendar check
    // compares. If the seek fails, the assertion leaves this function and no check text appears.
    ASSERT_TRUE(reader.seekFirstChunk(id, size));
    readCalenderChunk(reader);
}

TEST_F(FailedCheckTest, EachNamesItsModuleAndTheTextItIsKnownBy) {
    // The expected texts have N in place of the line number, so moving a check within its module
    // does not break the table.
    struct Case {
        std::function<void()> trigger;
        const char* text;
    };
    const char* texts[] = {"a", "b", ""};
    // Declared outside the table because the first trigger captures it by reference and runs
    // later, in the loop.
    IndexedErrorList errors(texts);
    const Case cases[] = {
        {[&] { errors.setPair(2, 2, "c"); },
         "VERIFY failed in errbase, line N: (i>=0 && i<errCount)\n"},
        {[] { FrameStats stats(0, 72); }, "VERIFY failed in gamerate, line N: (fps)\n"},
        {[] { RMemMakeRoom(nullptr, 16); }, "VERIFY failed in rmem, line N: (heap)\n"},
        {removeFailHandler,
         "VERIFY failed in rmemqzv, line N: (&failHandler==RMemSetFailHandler(oldHandler))\n"},
        {[] {
             SaveGameWriter writer(2, "short");
             writer.beginChunk(chunkId("PART"), 10);
             // PART was announced with 10 bytes and none were written, so starting another chunk
             // finds position 0 instead of 10.
             writer.putChunk(chunkId("NEXT"), "x", 1);
         },
         "VERIFY failed in savefile, line N: (posInChunk == chunkSize)\n"},
        {readShortCalenderChunk,
         "VERIFY failed in calender, line N: (saveGame.getChunkSize() == sizeof( calenderPaused ) "
         "+ sizeof( calender ))\n"},
        {[] { gMousePointer().show(); }, "VERIFY failed in gpointer, line N: (hideCount > 0)\n"},
        {[] { setMouseGauge(1, 0); }, "VERIFY failed in mouseimg, line N: (denominator != 0)\n"},
        {[] { setMouseGauge(11, 10); },
         "VERIFY failed in mouseimg, line N: (numerator <= denominator)\n"},
        {[] { lockUI(false); }, "VERIFY failed in panel, line N: (lockUINest >= 0)\n"},
        {[] { VERIFY(1 > 2, "a check with a message"); },
         "Error in failedchecks_test, line N: a check with a message\n"},
    };
    // The comparison does not stop the loop, so one wrong text does not hide the cases after it.
    for (const Case& c : cases)
        EXPECT_EQ(failedCheckText(c.trigger), c.text);
    // The lockUI(false) case fails with this global count below zero, and without the reset later
    // users of the count would start from there.
    lockUINest = 0;
}

}  // namespace
