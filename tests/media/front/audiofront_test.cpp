// The audio front end: its settings switches, its groups and readers, the
// distance rule, sound names, the ambient one-shots and the ambient loop.
#include "core/random.h"
#include "core/time/gameclock.h"
#include "media/audio/audio.h"
#include "tests/media/audiofront_fixture.h"

namespace {

TEST(SoundDistanceTest, FullWithin75UnitsSilentFrom200AndNoWrapFarAway) {
    const struct {
        SoundPosition where;
        int8_t volume;
        uint8_t heard;
    } cases[] = {
        {{74, 0}, 127, 127},
        {{0, -75}, 127, 127},
        {{199, 0}, 127, 1},
        {{200, 0}, 127, 0},
        {{100, 40}, 125, 80},  // distance 120
        {{-40, 100}, -125, 80},
        {{0, 0}, -128, 128},
        // Beyond 16 bits the distance would wrap to a near one.
        {{65536, 0}, 127, 0},
        {{40000, 50000}, 127, 0},
        {{32767, 32766}, 127, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(attenuateByDistance(c.where, c.volume), c.heard)
            << c.where.u << "," << c.where.v << " " << int(c.volume);
}

TEST(SoundNameTest, FourBytesAtMostAndANumberUpTo255InTheTop) {
    const struct {
        const char* name;
        RES_ID id;
    } cases[] = {
        {"TER:12", MAKE_ID('T', 'E', 'R', 12)},
        {"XMI:3", MAKE_ID('X', 'M', 'I', 3)},
        {"XMI:255", MAKE_ID('X', 'M', 'I', 0) | 0xFF00'0000u},
        {"LOOP", MAKE_ID('L', 'O', 'O', 'P')},
        {"AB:7", MAKE_ID('A', 'B', 0, 7)},
        {"CLK:", MAKE_ID('C', 'L', 'K', 0)},
        {"", 0},
        {"LOOPS", 0},
        {"XMI:256", 0},
        {"XMI:-1", 0},
        {"LOOP:1", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseSoundID(c.name), c.id) << c.name;
}

TEST_F(AudioFrontTest, EveryKindSwitchedOnHasItsGroupAndTheClicksAreLoaded) {
    start();
    EXPECT_NE(audioFront.musicRes, nullptr);
    EXPECT_NE(audioFront.soundRes, nullptr);
    EXPECT_NE(audioFront.longSoundRes, nullptr);
    EXPECT_NE(audioFront.loopRes, nullptr);
    EXPECT_NE(audioFront.voiceRes, nullptr);
    EXPECT_EQ(audioFront.clickSize[1], 4000);
    EXPECT_EQ(audioFront.clickData[0], nullptr);
    EXPECT_EQ(audio->channelCount, 6);
    EXPECT_EQ(getDigitalDriverSlot(), &audio->digitalDriver);
    playClickSound(0);
    EXPECT_EQ(lastSound(), 0u);
    playClickSound(2);
    EXPECT_EQ(lastSound(), 2u);
    passes(2);
    EXPECT_GT(peakOfLastPasses(2), 0);
}

TEST_F(AudioFrontTest, WithoutVoicesNoVoiceGroupAndEveryVoiceCallDoesNothing) {
    start("Voice=0\n");
    EXPECT_EQ(audioFront.voiceRes, nullptr);
    EXPECT_EQ(audio->voiceOn, 0);
    playVoiceByID(kWord);
    playVoiceByName("A001");
    const RES_ID words[] = {kWord, 0};
    EXPECT_FALSE(queueVoicesAt(words, Nowhere));
    EXPECT_FALSE(isVoiceQueued(kWord));
    EXPECT_FALSE(audio->voiceActive());
}

TEST_F(AudioFrontTest, WithoutSoundsNoClickIsLoadedAndClicksAreSilent) {
    start("Sound=0\n");
    EXPECT_EQ(audioFront.soundRes, nullptr);
    EXPECT_EQ(audioFront.clickData[1], nullptr);
    playClickSound(1);
    playSoundByName("CBT:5");
    EXPECT_EQ(lastSound(), 0u);
    passes(2);
    EXPECT_EQ(peakOfLastPasses(2), 0);
}

TEST_F(AudioFrontTest, AVoiceIdPlaysItsSampleAndIdZeroStopsIt) {
    start();
    playVoiceByID(MAKE_ID('A', '9', '9', '9'));
    EXPECT_FALSE(audio->voiceActive());
    playVoiceByName("A001");
    EXPECT_TRUE(isVoiceQueued(kWord));
    passes(4);
    EXPECT_GT(peakOfLastPasses(2), 0);
    playVoiceByID(0);
    passes(2);
    EXPECT_FALSE(isVoiceQueued(kWord));
}

// A list of voices is whole when its group holds every id before the 0 that
// ends it: no list asks for nothing, an empty list or no group is never whole.
TEST_F(AudioFrontTest, AVoiceListIsWholeOnlyWhenItsGroupHoldsEveryId) {
    start();
    const RES_ID missing = MAKE_ID('A', '9', '9', '9');
    const RES_ID empty[] = {0}, one[] = {kWord, 0}, lastMissing[] = {kWord, missing, 0},
                 firstMissing[] = {missing, kWord, 0};
    const struct {
        const char* what;
        ResourceContext* group;
        const RES_ID* ids;
        bool whole;
    } cases[] = {
        {"no list", audioFront.voiceRes, nullptr, true},
        {"an empty list", audioFront.voiceRes, empty, false},
        {"one held", audioFront.voiceRes, one, true},
        {"the last missing", audioFront.voiceRes, lastMissing, false},
        {"the first missing", audioFront.voiceRes, firstMissing, false},
        {"no group", nullptr, one, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hasAllResources(c.group, c.ids), c.whole) << c.what;
}

TEST_F(AudioFrontTest, ASoundTooLargeForItsBufferIsRefusedByItsReader) {
    start();
    playSoundWithPosition(kHuge, {0, 0});
    EXPECT_STREQ(audio->message, "Sound too large for buffer");
    passes(2);
    EXPECT_EQ(peakOfLastPasses(2), 0);
    // Long sounds stream on the voice channel, whatever their size.
    playLongSoundByName("HUGE");
    passes(40);
    EXPECT_GT(peakOfLastPasses(2), 0);
    playLongSoundByName(nullptr);
    EXPECT_FALSE(audio->voiceActive());
}

// Kind 1 plays its one-shot TER+10 with a chance of 1 in 2 once more than
// 1000 ticks have passed since the last.
TEST_F(AudioFrontTest, TheAmbientOneShotComesAfterMoreThan1000TicksByChance) {
    start();
    gameTime = 0;
    updateAudio();
    ambience.kind = 1;
    ambience.position = {10, 0};
    gameTime = 1000;
    updateAudio();
    EXPECT_EQ(lastSound(), 0u);
    EXPECT_EQ(audioFront.oneShotElapsed, 1000u) << "exactly 1000 ticks is not yet more";
    const struct {
        int roll;
        RES_ID played;
    } cases[] = {{0, 0}, {1, kOneShot}};
    for (const auto& c : cases) {
        unsigned seed = 1;
        for (;; ++seed) {
            qzv2::srand(seed);
            if (qzv2::rand() % 2 == c.roll)
                break;
        }
        qzv2::srand(seed);
        gameTime = uint32_t(gameTime) + 1001;
        updateAudio();
        EXPECT_EQ(lastSound(), c.played) << c.roll;
        EXPECT_EQ(audioFront.oneShotElapsed, 0u);
    }
}

// The table of one-shots has rows for kinds 0 to 9 only, and the last is
// all 0: kind 9, the kinds past the table and the explicit loop's kind play
// none, whatever the roll.
TEST_F(AudioFrontTest, NoAmbientOneShotComesOfAKindPastTheTableOrOfNoWeight) {
    start();
    gameTime = 0;
    updateAudio();
    ambience.position = {10, 0};
    for (const int32_t kind : {9, 10, 16, kExplicitAmbience}) {
        ambience.kind = kind;
        for (unsigned seed = 1; seed <= 8; ++seed) {
            qzv2::srand(seed);
            gameTime = uint32_t(gameTime) + 1001;
            updateAudio();
            EXPECT_EQ(lastSound(), 0u) << kind << " " << seed;
            EXPECT_EQ(audioFront.oneShotElapsed, 0u) << kind << " " << seed;
        }
    }
}

TEST_F(AudioFrontTest, TheAmbientLoopMovesWhileItsSourceStaysAndChangesWithIt) {
    start();
    setAmbientLoop(1, 0, {16, 0});
    EXPECT_EQ(audio->currentLoopId, kTerrainLoop);
    setAmbientLoop(1, 0, {-16, 8});
    EXPECT_EQ(ambience.position.u, -16);
    EXPECT_EQ(audio->currentLoopId, kTerrainLoop);
    setAmbientLoop(kExplicitAmbience, kWind, {0, 0});
    EXPECT_EQ(audio->currentLoopId, kWind);
    restartAmbientLoop();
    EXPECT_EQ(audio->currentLoopId, kWind);
    // A kind whose loop the group does not hold stops the loop.
    setAmbientLoop(7, 0, {0, 0});
    EXPECT_EQ(audio->currentLoopId, 0u);
    setAmbientLoop(kExplicitAmbience, kWind, {0, 0});
    setAmbientLoop(0, 0, {0, 0});
    EXPECT_EQ(audio->currentLoopId, 0u);
}

TEST_F(AudioFrontTest, AVideoSilencesEverythingAndTheMusicAndLoopComeBack) {
    start();
    setAmbientLoop(1, 0, {0, 0});
    setMusicAggressive(1);
    EXPECT_EQ(audio->currentMusicId, MAKE_ID('X', 'M', 'I', 5));
    stopAudioForVideo();
    EXPECT_EQ(audio->currentMusicId, 0u);
    EXPECT_EQ(audio->currentLoopId, 0u);
    playSoundWithPosition(kCombatFive, {0, 0});
    EXPECT_EQ(lastSound(), 0u);
    restoreAudioAfterVideo();
    EXPECT_EQ(audio->currentMusicId, MAKE_ID('X', 'M', 'I', 5));
    EXPECT_EQ(audio->currentLoopId, kTerrainLoop);
    // The options dialog's music volume at 0 suppresses the music.
    audio->setVolume(kMusicChannels, false, 0);
    syncAudioOptions();
    EXPECT_EQ(music.suppressed, 1);
}

}  // namespace
