// Audio error texts and resource ids as messages show them.
#include "media/audio/audioerr.h"

#include <gtest/gtest.h>

namespace {

// Codes are held to the table's ends: 12 lies below it and gives the first text, 300 lies above it
// and gives the same text as 245.
TEST(AudioErrorTest, CodesOutsideTheTableGiveItsFirstOrLastText) {
    const struct {
        int code;
        const char* text;
    } cases[] = {
        {227, "All buffers in use"},
        {230, "Compression - Unexpected EOF"},
        {245, "FATAL audio interface error"},
        {300, "FATAL audio interface error"},
        {12, "No error"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(audioErrorText(c.code), c.text) << c.code;
}

// A last byte that is no letter is written as a number, so a space becomes 32. Without leading
// letters the whole id is hexadecimal, with no padding zero.
TEST(AudioErrorTest, IdsAreWrittenAsLettersWithTheirNumberOrInHexadecimal) {
    const struct {
        RES_ID id;
        const char* text;
    } cases[] = {
        {MAKE_ID('C', 'B', 'T', 5), "CBT:5"},
        {MAKE_ID('L', 'O', 'O', 'P'), "LOOP"},
        {MAKE_ID('T', 'E', 'R', ' '), "TER:32"},
        {0x01020304, "0x1020304"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatAudioId(c.id), c.text) << c.text;
}

}  // namespace
