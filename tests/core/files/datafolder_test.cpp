#include "core/files/datafolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "core/platform/dospath.h"
#include "tests/support/process/tempdir.h"

namespace {

// QZV2_DATA is set to the value given, or unset, for the life of a test;
// the data folder goes back to the process's current directory after it.
class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* old = std::getenv("QZV2_DATA"))
            saved = old;
        ::unsetenv("QZV2_DATA");
    }
    void TearDown() override {
        if (saved)
            ::setenv("QZV2_DATA", saved->c_str(), 1);
        else
            ::unsetenv("QZV2_DATA");
        setDosCurrentDirectory("");
    }

    std::optional<std::string> saved;
    ScopedTempDir dir;
    const std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
};

TEST_F(DataFolderTest, TheFolderNamedInTheEnvironmentComesFirst) {
    std::filesystem::create_directory("World");
    ::setenv("QZV2_DATA", "World", 1);
    ASSERT_TRUE(chooseDataFolder(program.c_str(), "/elsewhere"));
    // A relative name is the user's, taken from where the program started.
    EXPECT_EQ(dosCurrentDirectory(), (dir.path() / "World").string());
    EXPECT_EQ(hostPath("QZV2.INI"), (dir.path() / "World/QZV2.INI").string());
}

TEST_F(DataFolderTest, AFolderThatIsNotThereIsRefused) {
    dir.write("FILE", "x");
    for (const char* named : {"missing", "FILE"}) {
        ::setenv("QZV2_DATA", named, 1);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(chooseDataFolder(program.c_str(), "/elsewhere")) << named;
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  std::string("QZV2_DATA: no folder named ") + named + "\n");
    }
}

TEST_F(DataFolderTest, TheBuildTreesProgramDefaultsToItsDemoWorldAnyOtherToTheCurrentFolder) {
    ::setenv("QZV2_DATA", "", 1);
    ASSERT_TRUE(chooseDataFolder(program.c_str(), "/build/demo"));
    EXPECT_EQ(dosCurrentDirectory(), "/build/demo");

    // A copy of the program elsewhere, or a tree that built none.
    dir.write("qzv2", "x");
    for (const char* built : {"qzv2", "", static_cast<const char*>(nullptr)}) {
        setDosCurrentDirectory("/build/demo");
        ASSERT_TRUE(chooseDataFolder(built, "/build/demo"));
        EXPECT_EQ(dosCurrentDirectory(), "");
    }
}

}  // namespace
