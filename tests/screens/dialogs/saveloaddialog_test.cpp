#include "screens/dialogs/saveloaddialog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "core/files/savefile.h"
#include "core/files/settings.h"
#include "tests/support/process/tempdir.h"

namespace {

// A saved game's file in the folder: its header with the magic and a
// description, cut to `length` bytes.
void writeSlot(const ScopedTempDir& dir, int slot, const std::string& description,
               size_t length = kSaveHeaderSize) {
    std::string bytes(kSaveHeaderSize, '\0');
    bytes.replace(0, kSaveMagicSize, kSaveMagic);
    bytes.replace(kSaveDescriptionOffset, description.size(), description);
    char name[16];
    std::snprintf(name, sizeof name, "%3.3d.SAV", slot);
    dir.write(name, bytes.substr(0, length));
}

class SlotListTest : public ::testing::Test {
protected:
    void SetUp() override { std::strcpy(settings.saves, ".\\"); }
    ScopedTempDir dir;
};

bool isEmptyMarked(const char* line) {
    return (uint8_t(line[0]) & 0x80) && std::strcmp(line + 1, kEmptySlotText + 1) == 0 &&
           (uint8_t(line[0]) & 0x7F) == uint8_t(kEmptySlotText[0]);
}

// Every slot from 0 to 49 is read, and one beyond is not; a file too short
// for its header, or a folder in the slot's place, is an empty slot; a
// description is cut to 35 characters and a header without a terminator
// leaves none unterminated.
TEST_F(SlotListTest, TheFiftySlotsShowTheirDescriptionsOrEmptyMarks) {
    writeSlot(dir, 0, "By the well");
    writeSlot(dir, 49, "The last slot");
    writeSlot(dir, 50, "Beyond the list");
    writeSlot(dir, 3, "Cut short", kSaveHeaderSize - 1);
    writeSlot(dir, 4, std::string(40, 'x'));
    writeSlot(dir, 5, std::string(kSaveHeaderSize - kSaveDescriptionOffset, '\xff'));
    std::filesystem::create_directory(dir.path() / "006.SAV");

    const SlotList slots;
    EXPECT_STREQ(slots.lines[0], "By the well");
    EXPECT_STREQ(slots.lines[49], "The last slot");
    EXPECT_STREQ(slots.lines[4], std::string(kSlotTextLength, 'x').c_str());
    EXPECT_EQ(std::strlen(slots.lines[5]), size_t(kSlotTextLength));
    for (int slot : {1, 3, 6, 48})
        EXPECT_TRUE(isEmptyMarked(slots.lines[slot])) << slot;
    EXPECT_EQ(slots.filled(), 3);
}

TEST_F(SlotListTest, AFolderWithoutSavedGamesHasNoneToLoad) {
    const SlotList slots;
    EXPECT_EQ(slots.filled(), 0);
    for (const char* line : slots.lines)
        EXPECT_TRUE(isEmptyMarked(line));
}

}  // namespace
