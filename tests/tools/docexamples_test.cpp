// The examples of the script and world docs run as printed. Each fenced
// `qsm` or `world` block is written to the file that its first line, a
// comment, names; each `console` block's commands ("$ " and the command) run
// in the same folder, where build/ is the build tree, and must print the
// lines that follow them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/process/tempdir.h"

namespace {

struct Block {
    std::string info;
    std::vector<std::string> lines;
};

std::vector<Block> fencedBlocks(const std::string& path) {
    std::ifstream in(path);
    std::vector<Block> blocks;
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("```")) {
            if (!inside) {
                blocks.push_back({line.substr(3), {}});
            }
            inside = !inside;
        } else if (inside) {
            blocks.back().lines.push_back(line);
        }
    }
    return blocks;
}

// Writes the source to the file its first line, a comment that starts
// with `comment`, names.
void writeSource(const ScopedTempDir& dir, const Block& block, const std::string& comment) {
    ASSERT_FALSE(block.lines.empty());
    ASSERT_TRUE(block.lines[0].starts_with(comment)) << block.lines[0];
    std::string text;
    for (const std::string& line : block.lines) {
        text += line + "\n";
    }
    dir.write(block.lines[0].substr(comment.size()), text);
}

// Runs each command and compares what it prints, on either stream, with the
// lines that follow it. The number of commands run.
int runCommands(const ScopedTempDir& dir, const Block& block) {
    int commands = 0;
    for (size_t i = 0; i < block.lines.size();) {
        const std::string& command = block.lines[i];
        EXPECT_TRUE(command.starts_with("$ ")) << command;
        std::string expected;
        for (++i; i < block.lines.size() && !block.lines[i].starts_with("$ "); ++i) {
            expected += block.lines[i] + "\n";
        }
        // The line end lets a command end in a comment.
        const std::string shell =
            "cd '" + dir.path().string() + "' && (" + command.substr(2) + "\n) >out.txt 2>&1";
        EXPECT_NE(std::system(shell.c_str()), -1);
        EXPECT_EQ(dir.read("out.txt"), expected) << command;
        ++commands;
    }
    return commands;
}

// Writes the sources of one doc and runs its commands; the number of
// commands run.
int runDocExamples(const std::string& doc) {
    ScopedTempDir dir;
    std::filesystem::create_directory_symlink(QZV2_BUILD_DIR, dir.path() / "build");
    int commands = 0;
    for (const Block& block : fencedBlocks(QZV2_SOURCE_DIR "/docs/" + doc)) {
        if (block.info == "qsm") {
            writeSource(dir, block, "; ");
        } else if (block.info == "world") {
            writeSource(dir, block, "# ");
        } else if (block.info == "console") {
            commands += runCommands(dir, block);
        }
    }
    return commands;
}

TEST(DocExamplesTest, TheScriptDocsExamplesRunAsPrinted) {
    for (const char* doc : {"scripts.md", "script-threads.md"}) {
        SCOPED_TRACE(doc);
        EXPECT_GT(runDocExamples(doc), 0);
    }
}

// The small world builds, lists and draws; the demo's listing and pictures
// come out of the tools as built into build/tools.
TEST(DocExamplesTest, TheWorldSourceDocsExamplesRunAsPrinted) {
    EXPECT_EQ(runDocExamples("world-source.md"), 8);
}

}  // namespace
