// What the headless host hears: sound effects, loops, music and voices mixed
// into its output, silent once they end, at the volumes set.
#include "media/ail/ail.h"
#include "media/audio/audio.h"
#include "media/voice/voicechain.h"
#include "tests/media/audio_fixture.h"
#include "tools/lib/sound/voiceencoder.h"
#include "tools/lib/sound/xmidiwriter.h"

namespace {

constexpr RES_ID kBang = MAKE_ID('C', 'B', 'T', 1);
constexpr RES_ID kWind = MAKE_ID('T', 'E', 'R', 1);
constexpr RES_ID kTheme = MAKE_ID('X', 'M', 'I', 1);
constexpr RES_ID kWordOne = MAKE_ID('A', '0', '0', '1');
constexpr RES_ID kWordTwo = MAKE_ID('A', '0', '0', '2');
constexpr int16_t kPeak = 8000;
// About a fifth of a second: some 14 passes.
constexpr int kShortFrames = 4410;

class MixTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        makeAudio();
        ASSERT_TRUE(audio->digitalDriver);
    }
};

TEST_F(MixTest, ASoundEffectSoundsUntilItsEndAndThenTheOutputIsSilent) {
    memorysounds::add(kBang, tone(kShortFrames, kPeak));
    passes(2);
    EXPECT_EQ(peakOfLastPasses(2), 0);
    audio->playSound(kBang, wholeSet.get(), 1, kHere);
    passes(5);
    EXPECT_NEAR(peakOfLastPasses(5), kPeak, 2);
    passes(30);
    EXPECT_EQ(peakOfLastPasses(10), 0);
}

TEST_F(MixTest, TheSoundVolumeAndTheDigitalMasterScaleTheSound) {
    memorysounds::add(kBang, tone(kShortFrames, kPeak));
    audio->setVolume(kSoundChannels, false, 64);
    audio->playSound(kBang, wholeSet.get(), 1, kHere);
    passes(5);
    EXPECT_NEAR(peakOfLastPasses(5), kPeak * 64 / 127, 2);
    audio->setVolume(kDigitalMaster, false, 32);
    passes(3);
    EXPECT_NEAR(peakOfLastPasses(2), kPeak * 64 / 127 * 32 / 127, 2);
}

TEST_F(MixTest, ALoopSoundsPastItsLengthUntilItIsStopped) {
    memorysounds::add(kWind, tone(kShortFrames, kPeak));
    audio->playLoop(kWind, wholeSet.get(), 0, kHere);
    passes(60);  // three times its length
    EXPECT_NEAR(peakOfLastPasses(10), kPeak, 2);
    audio->stopLoop();
    passes(3);
    EXPECT_EQ(peakOfLastPasses(2), 0);
}

TEST_F(MixTest, AMusicSequenceSoundsThroughTheSynthesiserUntilItEnds) {
    ASSERT_TRUE(audio->midiDriver) << audio->message;
    // Half a second of a chord on the piano, then the sequence ends.
    std::vector<XmidiNote> notes;
    for (uint8_t key : {60, 64, 67})
        notes.push_back({0, 0, key, 100, 60});
    memorysounds::add(kTheme, writeXmidi({{0, 0}}, notes));
    audio->playMusic(kTheme, wholeSet.get(), 1, kHere);
    EXPECT_EQ(audio->currentMusicId, kTheme);
    ailWaitForSynthesisers();
    passes(20);
    EXPECT_GT(peakOfLastPasses(20), 300);
    passes(150);  // the release of the notes dies away too
    EXPECT_EQ(peakOfLastPasses(10), 0);
}

// The synthesiser loads its sound font when the music first plays, and the
// passes of the host go on meanwhile: a short piece waits at its start, and
// its notes sound once the font is in rather than being played unheard.
TEST_F(MixTest, MusicStartedBeforeItsSynthesiserIsReadyWaitsForItAndLosesNoNote) {
    ASSERT_TRUE(audio->midiDriver) << audio->message;
    // A tenth of a second of the chord: gone within some eight passes.
    std::vector<XmidiNote> notes;
    for (uint8_t key : {60, 64, 67})
        notes.push_back({0, 0, key, 100, 12});
    memorysounds::add(kTheme, writeXmidi({{0, 0}}, notes));
    audio->playMusic(kTheme, wholeSet.get(), 1, kHere);
    passes(20);  // well within the sound font's loading
    ailWaitForSynthesisers();
    passes(10);
    EXPECT_GT(peakOfLastPasses(10), 300);
}

// A file that only looks like a sound font installs the driver; the music
// it cannot play ends at once, silent, and the game's other sounds go on.
TEST_F(MixTest, MusicWhoseSoundFontCannotBeLoadedEndsSilentAndTheSoundsPlayOn) {
    destroyAudio();
    dir->write("DRIVERS/broken.sf2", std::string("RIFF\x04\0\0\0sfbk", 12) + "not a sound font");
    dir->write("DRIVERS/MDI.INI", "[Music]\nDevice=synth\nSoundFont=broken.sf2\n");
    makeAudio();
    ASSERT_TRUE(audio->midiDriver) << audio->message;
    memorysounds::add(kTheme, writeXmidi({{0, 0}}, {{0, 0, 60, 100, 60}}));
    memorysounds::add(kBang, tone(kShortFrames, kPeak));
    audio->playMusic(kTheme, wholeSet.get(), 1, kHere);
    ailWaitForSynthesisers();
    passes(2);
    EXPECT_EQ(peakOfLastPasses(2), 0);
    audio->playSound(kBang, wholeSet.get(), 1, kHere);
    passes(5);
    EXPECT_NEAR(peakOfLastPasses(5), kPeak, 2);
}

// A spoken word as the voice file holds it: the samples of a tone, compressed.
std::vector<uint8_t> spoken(int frames, int16_t peak) {
    const std::vector<uint8_t> bytes = tone(frames, peak);
    VoicePcm pcm;
    for (size_t i = 0; i < bytes.size(); i += 2)
        pcm.samples.push_back(static_cast<int16_t>(bytes[i] | bytes[i + 1] << 8));
    return encodeVoice(pcm, VoiceEncoding());
}

TEST_F(MixTest, AQueuedVoiceOfTwoIdsPlaysBothAndThenFallsSilent) {
    memorysounds::add(kWordOne, spoken(40000, kPeak));
    memorysounds::add(kWordTwo, spoken(40000, kPeak / 2));
    // The voice set: the codec in front of the reader.
    streamSet->add(newVoiceCodecDecoder());
    const RES_ID words[] = {kWordOne, kWordTwo, 0};
    audio->playVoiceList(words, streamSet.get(), kHere);
    EXPECT_TRUE(audio->isVoiceQueued(kWordOne));
    passes(60);
    EXPECT_NEAR(peakOfLastPasses(20), kPeak, 2);
    passes(120);
    EXPECT_NEAR(peakOfLastPasses(20), kPeak / 2, 2);
    passes(150);
    EXPECT_FALSE(audio->voiceActive());
    EXPECT_EQ(peakOfLastPasses(10), 0);
    EXPECT_EQ(memorysounds::opened(), (std::vector<RES_ID>{kWordOne, kWordTwo}));
}

}  // namespace
