// The bounded reader of input files: whole files up to the bound, and a
// message naming the file for everything else.
#include "core/files/inputfile.h"

#include <gtest/gtest.h>

#include "tests/support/process/tempdir.h"

namespace {

TEST(InputFileTest, ReadsUpToTheBoundAndNamesTheFileOfEveryFault) {
    ScopedTempDir dir;
    dir.write("ten.txt", "0123456789");
    std::string error;
    EXPECT_EQ(readInputFile("ten.txt", "text", 10, error), "0123456789");
    const struct {
        const char* path;
        size_t most;
        const char* error;
    } cases[] = {
        {"ten.txt", 9, "ten.txt: the text is larger than 9 bytes"},
        {"missing.txt", 10, "missing.txt: cannot read the text"},
        {".", 10, ".: the text is a folder"},
        // A device without an end stops at the bound.
        {"/dev/zero", 100000, "/dev/zero: the text is larger than 100000 bytes"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readInputFile(c.path, "text", c.most, error), std::nullopt) << c.path;
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
