/*
 * Checks how the game's six resource files are located, asked for, opened and closed as a set, and
 * how whole resources and plain files are read into memory. The fixture points every directory
 * setting at the test's folder and supplies a scripted console, so that checkDataFiles can put its
 * question and get a key. The set lives in global pointers, which closeResourceFiles clears after
 * each test.
 */
#include "core/resources/resources.h"

#include <cstring>
#include <filesystem>

#include "core/files/settings.h"
#include "tests/core/resfixture.h"
#include "tests/support/screen/scripted_console.h"

namespace {

constexpr RES_ID kGroup = MAKE_ID('G', 'R', 'P', 'A');
constexpr const char* kNames[] = {"QZVIMAGE.HRS", "QZV.HRS",      "QZVDATA.HRS",
                                  "SCRIPTS.HRS",  "QZVVOICE.HRS", "QZVSOUND.HRS"};
constexpr const char* kQuestion =
    "A necessary file can't be found. You may need to insert the game CD";

// The search resumes one character after each match, so overlapping matches would count too. The
// text sought must not be empty.
size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// A console at which the player inserts the disc before answering.
class DiscConsole : public ScriptedConsole {
public:
    std::string inserts;
    // The file is written before the key is handed back, so it is already there when the caller
    // acts on the answer and looks again. With inserts empty, no file is written.
    int readKey() override {
        if (!inserts.empty())
            HresWriter().write(inserts);
        return ScriptedConsole::readKey();
    }
};

class ResourceSetTest : public ResourceTest {
protected:
    void SetUp() override {
        ResourceTest::SetUp();
        for (char* directory : {settings.imageFile, settings.mainResFile, settings.dataFile,
                                settings.scriptFile, settings.voiceFile, settings.soundFile})
            std::strcpy(directory, ".\\");
    }
    void TearDown() override {
        // The global files are closed before the base class restores the message settings, and
        // before the members holding the heap and folder are destroyed.
        closeResourceFiles();
        ResourceTest::TearDown();
    }
    // The files are written without any groups, which is enough to count as valid. An empty
    // argument matches no name, so all six are written.
    static void writeAllBut(const std::string& missing) {
        for (const char* name : kNames)
            if (name != missing)
                HresWriter().write(name);
    }
    DiscConsole console;
};

}  // namespace

TEST(DataFilePathTest, ABackslashGoesBetweenUnlessTheDirectoryEndsWithOne) {
    EXPECT_EQ(dataFilePath(".\\", "QZV.HRS"), ".\\QZV.HRS");
    EXPECT_EQ(dataFilePath("C:\\GAME\\", "QZV.HRS"), "C:\\GAME\\QZV.HRS");
    EXPECT_EQ(dataFilePath("..\\resfile", "QZV.HRS"), "..\\resfile\\QZV.HRS");
    // Not "\\QZV.HRS", at the root of the drive.
    EXPECT_EQ(dataFilePath("", "QZV.HRS"), ".\\QZV.HRS");
}

TEST_F(ResourceSetTest, EmptyDirectoriesAreTheGamesFolder) {
    // Replaces the ".\" that SetUp stored, so that the empty settings themselves are tested.
    for (char* directory : {settings.imageFile, settings.mainResFile, settings.dataFile,
                            settings.scriptFile, settings.voiceFile, settings.soundFile})
        directory[0] = '\0';
    writeAllBut("");
    EXPECT_EQ(checkDataFiles(), 1);
    EXPECT_EQ(count(console.text(), kQuestion), 0u);
    EXPECT_EQ(openResourceFiles(), 1);
}

TEST_F(ResourceSetTest, AMissingFileIsAskedForUntilThePlayerInsertsTheDisc) {
    writeAllBut("QZV.HRS");
    console.inserts = "QZV.HRS";
    // One "r" is enough: the console creates the file as the key is read, and the retry finds it.
    // The question therefore appears once.
    console.queueKeys("r");
    EXPECT_EQ(checkDataFiles(), 1);
    EXPECT_EQ(count(console.text(), kQuestion), 1u);
    EXPECT_EQ(openResourceFiles(), 1);
    for (ResourceFile* file :
         {resFile, objResFile, dataResFile, scriptResFile, voiceResFile, soundResFile})
        EXPECT_TRUE(file && file->valid());
    closeResourceFiles();
    EXPECT_EQ(resFile, nullptr);
    EXPECT_EQ(soundResFile, nullptr);
}

TEST_F(ResourceSetTest, CancellingTheQuestionFailsWithThePath) {
    writeAllBut("QZVSOUND.HRS");
    // Nothing is inserted here, and "c" ends the search with an error instead of another try.
    console.queueKeys("c");
    try {
        checkDataFiles();
        ADD_FAILURE();
    } catch (const GameError& error) {
        EXPECT_EQ(error.code, 22);
        // The file looked for, absolute, so that the text names the folder.
        EXPECT_EQ(error.detail, (std::filesystem::current_path() / "QZVSOUND.HRS").string());
    }
    // Asked once, for the last file, after the other five were found.
    EXPECT_EQ(count(console.text(), kQuestion), 1u);
    EXPECT_EQ(console.keysRead(), 1);
}

TEST_F(ResourceSetTest, AFileThatIsNotAResourceFileFailsToOpen) {
    writeAllBut("");
    dir.write("QZVDATA.HRS", "not a resource file");
    try {
        openResourceFiles();
        ADD_FAILURE();
    } catch (const GameError& error) {
        EXPECT_EQ(error.code, 22);
        // Here the detail is the path as built from the setting, not the absolute one that
        // checkDataFiles reports.
        EXPECT_STREQ(error.detail, ".\\QZVDATA.HRS");
    }
    // The step undoes its own work: the tower runs no term for it.
    EXPECT_EQ(resFile, nullptr);
    EXPECT_EQ(objResFile, nullptr);
    EXPECT_EQ(dataResFile, nullptr);
}

TEST_F(ResourceSetTest, WholeResourcesAreReadOrFatal) {
    // This resource is in the group but has no bytes, while the numbered one is absent. Both must
    // fail in the same way.
    const RES_ID empty = MAKE_ID('N', 'O', 'N', 'E');
    const RES_ID numbered = numberedId(MAKE_ID('S', 'P', 'R', 0), '1');
    HresWriter writer;
    writer.addGroup(kGroup);
    writer.addResource(MAKE_ID('D', 'A', 'T', 'A'), bytesOf("whole"));
    writer.addResource(empty, {});
    auto file = open(writer);
    Group group = openGroup(*file, kGroup);

    // The block belongs to the caller, who frees it with RMemFreePtr; the handle below needs
    // RMemFreeHandle instead.
    void* block = readResourcePtr(group.get(), MAKE_ID('D', 'A', 'T', 'A'), "test");
    EXPECT_EQ(textOf(block, 5), "whole");
    RMemFreePtr(block);
    RMemHandle handle = readResourceHandle(group.get(), MAKE_ID('D', 'A', 'T', 'A'), "test");
    EXPECT_EQ(textOf(*handle, 5), "whole");
    RMemFreeHandle(handle);

    // The identifier is printed as its four characters, and no further.
    for (RES_ID id : {empty, numbered}) {
        // Setting the size again empties the buffer. Without that, the message of the previous
        // failure would still stand before the new one and the exact comparison would fail.
        SetMessageBufferSize(4000);
        EXPECT_THROW(readResourcePtr(group.get(), id, "test"), EngineError);
        EXPECT_EQ(engineMessage(),
                  std::string("Error reading resource ID '") + resIdText(id).data() + "'.\n");
        SetMessageBufferSize(4000);
        EXPECT_THROW(readResourceHandle(group.get(), id, "test"), EngineError);
    }
    EXPECT_EQ(engineMessage(), "Error reading resource ID 'SPR1'.\n");
}

TEST_F(ResourceSetTest, WholeFilesAreReadOrReported) {
    // Two one-byte files of different bytes, one after the other: a block
    // left unread would show the same old byte for both.
    const std::string files[] = {"all of it", "a", "b", ""};
    for (const std::string& contents : files) {
        dir.write("WHOLE.BIN", contents);
        // The name is given in small letters although the file was written in capitals, so the
        // lookup must ignore case.
        void* block = loadWholeFile("whole.bin", "test");
        // The block is exactly as large as the file, with no terminator added; the empty file
        // gives a block of size 0.
        EXPECT_EQ(RMemPtrSize(block), contents.size());
        EXPECT_EQ(textOf(block, contents.size()), contents);
        RMemFreePtr(block);
    }
    EXPECT_THROW(loadWholeFile("NOPE.BIN", "test"), FileSystemError);
    EXPECT_EQ(engineMessage(), "Error opening NOPE.BIN\n: No such file or directory.\n");
}
