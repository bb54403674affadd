// The demo's interface pictures as its build drew them (the panel, the play
// screen's frame, the windows, the documents, the automap and the video
// box): drawn only in the entries that night keeps, so that they read the
// same by day and by night.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "world/display/vpal.h"

namespace {

// The mana indicator's stars and rings hold levels that its tables colour,
// not colours.
bool holdsLevels(const std::string& name) {
    return name.size() == 4 && (name.starts_with("sta") || name.starts_with("rng"));
}

TEST(InterfaceArtTest, EveryPictureIsDrawnInTheEntriesNightKeeps) {
    int pictures = 0;
    for (const auto& file : std::filesystem::directory_iterator(QZV2_BUILD_DIR "/demo-interface")) {
        const std::string name = file.path().stem().string();
        if (file.path().extension() != ".img" || holdsLevels(name))
            continue;
        ++pictures;
        std::ifstream in(file.path(), std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        ASSERT_GT(bytes.size(), 6u) << name;
        int dimmed = 0, first = -1;
        for (size_t i = 6; i < bytes.size(); ++i) {
            if (!keptAtNight(bytes[i])) {
                ++dimmed;
                first = first < 0 ? bytes[i] : first;
            }
        }
        EXPECT_EQ(dimmed, 0) << name << ": entry " << first;
    }
    EXPECT_GT(pictures, 100);
}

}  // namespace
