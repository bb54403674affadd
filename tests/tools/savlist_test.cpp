/*
 * Builds small saved games, writes them to a temporary folder and compares the whole listing made
 * of them. SaveFileBuilder takes the magic, description and chunks in the order of the calls, and
 * listSavedGame reads the file back into one string. A damaged file makes it return false, with
 * the sound part still listed and the error on the console.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/errors/errors.h"
#include "core/files/savefile.h"
#include "tests/support/process/tempdir.h"
#include "tests/support/screen/scripted_console.h"
#include "tools/lib/world/savebuilder.h"
#include "tools/lib/world/savelister.h"

namespace {

TEST(SavListTest, ListsHeaderAndChunks) {
    ScopedTempDir dir;
    // The second identifier reads from its low byte: 0x42, 0x41, 0xFF, 0 gives "BA..".
    dir.write("SLOT.SAV", SaveFileBuilder("By the \x01 well")
                              .chunk(chunkId("TIME"), le32(5))
                              .chunk(0x00FF4142, "")
                              .chunk(chunkId("CALE"), std::string(16, '\0'))
                              .bytes());
    std::string listing;
    EXPECT_TRUE(listSavedGame("SLOT.SAV", listing));
    EXPECT_EQ(listing,
              "magic \"QZV2\"\n"
              "description \"By the . well\"\n"
              "TIME          4\n"
              "BA..          0\n"
              "CALE         16\n");
}

TEST(SavListTest, DamagedFileListsWhatComesBeforeTheDamage) {
    ScopedTempDir dir;
    ScriptedConsole console;
    // CALE declares 16 bytes but only 5 follow, so it gets no line.
    dir.write("CUT.SAV", SaveFileBuilder()
                             .magic("ABCD")
                             .chunk(chunkId("TIME"), le32(5))
                             .chunkDeclaring(chunkId("CALE"), 16, "short")
                             .bytes());
    std::string listing;
    EXPECT_FALSE(listSavedGame("CUT.SAV", listing));
    EXPECT_EQ(listing,
              "magic \"ABCD\"\n"
              "description \"\"\n"
              "TIME          4\n");
    EXPECT_EQ(console.text(), "Error reading save game data");
}

}  // namespace
