// The demo's sounds and music, made from their sources, are heard.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "media/ail/ail.h"
#include "media/audio/audio.h"
#include "tests/media/audio_fixture.h"
#include "tools/lib/sound/soundsource.h"

namespace {

std::string textOf(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    // A file that cannot be opened adds no characters, so the result is then an empty string
    // rather than an error.
    text << in.rdbuf();
    return text.str();
}

using DemoSoundsTest = AudioTest;

TEST_F(DemoSoundsTest, EverySoundAndEveryPieceOfMusicIsHeard) {
    makeAudio();
    const std::filesystem::path folder = std::filesystem::path(QZV2_SOURCE_DIR) / "demo/sounds";
    RES_ID id = MAKE_ID('D', 'E', 'M', 0);
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const bool music = entry.path().extension() == ".notes";
        const std::string text = textOf(entry.path());
        // The id goes up before each use, so no two files share one.
        memorysounds::add(++id, music ? writeNotes(text) : synthesiseTones(text));
        if (music) {
            audio->playMusic(id, wholeSet.get(), 1, kHere);
            // The synthesiser loads its sound font only once music plays, and a piece waits at its
            // start meanwhile; without this the four passes could go by silent.
            ailWaitForSynthesisers();
        } else {
            audio->playSound(id, wholeSet.get(), 1, kHere);
        }
        passes(4);
        EXPECT_GT(peakOfLastPasses(4), 200) << entry.path().filename();
        audio->stopMusic();
        audio->stopAll();
        audio->endSilence();
        ++count;
    }
    // An empty folder would skip the loop and its checks, so the count has to fail the test.
    EXPECT_GE(count, 9);
}

}  // namespace
