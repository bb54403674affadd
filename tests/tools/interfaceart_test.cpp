// The demo's interface pictures as its build drew them (the panel, the play
// screen's frame, the windows, the documents, the automap and the video
// box): drawn only in the entries that night keeps, so that they read the
// same by day and by night.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tools/hue.h"
#include "world/display/vpal.h"
#include "world/sprites/colortables.h"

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

std::vector<uint8_t> builtFile(const std::string& path) {
    std::ifstream in(QZV2_BUILD_DIR + path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A player tells the brothers apart by their coats: each brother's face on
// the panel, in every state but dead (grey), wears a coat of the hue of his
// figure's, the first ramp of his colour scheme (Tamrel the traveller's
// scheme 0, Osgarth 1, Fenwic 2).
TEST(InterfaceArtTest, EachBrothersPortraitWearsHisFiguresCoat) {
    std::vector<int> coatRamps;  // of the traveller's schemes, in order
    std::ifstream sprites(QZV2_SOURCE_DIR "/demo/art/sprites.txt");
    for (std::string line; std::getline(sprites, line);) {
        std::istringstream words(line);
        std::string statement, id;
        int ramp = 0;
        if (words >> statement >> id >> ramp && statement == "scheme" && id == "TRV\\x00")
            coatRamps.push_back(ramp);
    }
    ASSERT_GE(coatRamps.size(), 3u);
    const std::vector<uint8_t> palette = builtFile("/art/noon.pal");
    ASSERT_EQ(palette.size(), 768u);
    const auto hue = [&](int entry) {
        return hueOf(4 * palette[size_t(3 * entry)], 4 * palette[size_t(3 * entry + 1)],
                     4 * palette[size_t(3 * entry + 2)]);
    };
    const char* faces[] = {"tqr", "oqg", "fqw"};
    for (int brother = 0; brother < 3; ++brother) {
        const std::optional<double> figure = hue(colorRamps[size_t(coatRamps[size_t(brother)])][4]);
        ASSERT_TRUE(figure) << faces[brother];
        for (int state = 0; state < 7; ++state) {
            const std::string name = faces[brother] + std::to_string(state);
            const std::vector<uint8_t> picture = builtFile("/demo-interface/" + name + ".img");
            ASSERT_EQ(picture.size(), 6u + 65 * 72) << name;
            // The middle of the coat across the foot of the picture.
            const std::optional<double> coat = hue(picture[6 + 66 * 65 + 32]);
            ASSERT_TRUE(coat) << name;
            const double apart = std::fabs(*coat - *figure);
            EXPECT_LE(std::min(apart, 360 - apart), 30) << name;
        }
    }
}

}  // namespace
