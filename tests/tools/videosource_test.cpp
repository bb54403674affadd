#include "tools/lib/sound/videosource.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/graphics/font.h"
#include "tools/lib/resources/hreswriter.h"

namespace {

// "@n" draws palette entry n as it is, whatever colour the palette gives it:
// pictures of levels that the game colours itself.
TEST(VideoSourceTest, AnEntryGivenByNumberIsDrawnAsItIs) {
    const std::array<uint8_t, 768> black = {};
    const VideoSource source = readVideoSource(
        "video 4 4 1 1\nbackground clear\nrect 0 0 2 1 @17\ndisc 2 2 0 @0\n", black);
    const std::vector<uint8_t> pixels = drawVideoFrame(source, 0);
    EXPECT_EQ(pixels[0], 17);
    EXPECT_EQ(pixels[1], 17);
    EXPECT_EQ(pixels[2], 0);
    for (const char* entry : {"@256", "@", "@-1", "@1x"}) {
        try {
            readVideoSource(std::string("video 4 4 1 1\nrect 0 0 1 1 ") + entry + "\n", black);
            ADD_FAILURE() << entry;
        } catch (const HresError& error) {
            EXPECT_EQ(std::string(error.what()).rfind("line 2: '", 0), 0u) << error.what();
        }
    }
}

// Whether a source's first line that is not a comment starts a picture.
bool isPicture(const std::string& text) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.rfind("//", 0) != 0)
            return line.rfind("video ", 0) == 0;
    }
    return false;
}

// A word that the demo's interface pictures write stands whole in its
// picture: the cells of its letters across, the font's rows down.
TEST(VideoSourceTest, EveryTextOfTheDemosPicturesFitsItsPicture) {
    const std::array<uint8_t, 768> black = {};
    int texts = 0;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(QZV2_SOURCE_DIR "/demo/art")) {
        if (entry.path().extension() != ".txt")
            continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        if (!isPicture(text.str()))
            continue;
        const VideoSource source = readVideoSource(text.str(), black);
        for (const VideoShape& shape : source.shapes) {
            if (shape.kind != VideoShape::Kind::Text)
                continue;
            ++texts;
            const Font* font = fontNamed(shape.font);
            ASSERT_NE(font, nullptr);
            const int width = font->measureText(shape.text.c_str(), -1, 0);
            EXPECT_TRUE(shape.x >= 0 && shape.x + width <= source.width && shape.y >= 0 &&
                        shape.y + font->height <= source.height)
                << entry.path() << ": \"" << shape.text << "\" at (" << shape.x << ", " << shape.y
                << "), " << width << " by " << int(font->height) << " in " << source.width << " by "
                << source.height;
        }
    }
    EXPECT_GT(texts, 0);
}

}  // namespace
