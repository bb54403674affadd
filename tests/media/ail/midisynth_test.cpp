// The synthesiser: what it takes for a sound font, and the loading of its
// library and font on a thread of its own.
#include "media/ail/midisynth.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/process/tempdir.h"

namespace {

// The General MIDI sound font that the setup script installs.
constexpr const char* kSoundFont = "/usr/share/sounds/sf2/default-GM.sf2";
constexpr int kRate = 22'050;

size_t threadsOfThisProcess() {
    const std::filesystem::directory_iterator tasks("/proc/self/task");
    return static_cast<size_t>(std::distance(begin(tasks), end(tasks)));
}

TEST(MidiSynthTest, ASoundFontIsARiffFileOfFormSfbk) {
    ScopedTempDir dir;
    const struct {
        const char* name;
        std::string bytes;
        bool soundFont;
    } cases[] = {
        {"the head alone", std::string("RIFF\0\0\0\0sfbk", 12), true},
        {"a byte short", std::string("RIFF\0\0\0\0sfb", 11), false},
        {"a wave file", std::string("RIFF\0\0\0\0WAVE", 12), false},
        {"a big-endian RIFF", std::string("RIFX\0\0\0\0sfbk", 12), false},
        {"empty", "", false},
    };
    for (const auto& test : cases) {
        dir.write("font.sf2", test.bytes);
        EXPECT_EQ(MidiSynth::isSoundFont((dir.path() / "font.sf2").string()), test.soundFont)
            << test.name;
    }
    EXPECT_FALSE(MidiSynth::isSoundFont((dir.path() / "missing.sf2").string()));
}

// FluidSynth reads a font's samples with a team of threads, one a
// processor, which spin for a while after and stay for the program's life.
TEST(MidiSynthTest, LoadingTheSoundFontLeavesNoThreadsBehind) {
    const size_t before = threadsOfThisProcess();
    MidiSynth synth(kSoundFont, kRate);
    EXPECT_EQ(synth.state(), MidiSynth::State::Idle);
    synth.load();
    synth.waitLoaded();
    ASSERT_EQ(synth.state(), MidiSynth::State::Ready) << synth.error();
    // The loader itself may still be on its way out.
    EXPECT_LE(threadsOfThisProcess(), before + 1);
}

TEST(MidiSynthTest, UntilItIsReadyTheSynthesiserAddsNothingToTheMix) {
    MidiSynth synth(kSoundFont, kRate);
    std::vector<float> mix(2 * 64, 0.25f), scratch(2 * 64);
    synth.send(0x90, 60, 100);
    synth.render(mix.data(), scratch.data(), 64, 1.0f);
    EXPECT_EQ(mix, std::vector<float>(2 * 64, 0.25f));
    // Once in, the same note sounds.
    synth.load();
    synth.waitLoaded();
    ASSERT_EQ(synth.state(), MidiSynth::State::Ready) << synth.error();
    synth.send(0x90, 60, 100);
    synth.render(mix.data(), scratch.data(), 64, 1.0f);
    EXPECT_NE(mix, std::vector<float>(2 * 64, 0.25f));
}

TEST(MidiSynthTest, AFontThatCannotBeLoadedFailsWithItsName) {
    ScopedTempDir dir;
    dir.write("broken.sf2", std::string("RIFF\x04\0\0\0sfbk", 12) + "not a sound font");
    const std::string path = (dir.path() / "broken.sf2").string();
    MidiSynth synth(path, kRate);
    synth.load();
    synth.waitLoaded();
    EXPECT_EQ(synth.state(), MidiSynth::State::Failed);
    EXPECT_EQ(synth.error(), "The sound font " + path + " cannot be loaded");
}

// A game that ends as its first piece starts: the synthesiser goes while its
// loader runs, and waits for it.
TEST(MidiSynthTest, ASynthesiserEndedWhileItLoadsEndsCleanly) {
    for (int i = 0; i < 3; ++i) {
        MidiSynth synth(kSoundFont, kRate);
        synth.load();
    }
}

}  // namespace
