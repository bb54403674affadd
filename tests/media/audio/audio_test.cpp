// The audio system's channels, switches, volumes, claims and clock.
#include "media/audio/audio.h"

#include <cstring>
#include <filesystem>

#include "core/platform/dospath.h"
#include "core/time/gameclock.h"
#include "media/audio/audiobuf.h"
#include "media/audio/audioerr.h"
#include "media/front/audiofront.h"
#include "media/voice/voicequeue.h"
#include "tests/media/audio_fixture.h"
#include "tests/support/screen/scripted_console.h"
#include "tools/lib/sound/xmidiwriter.h"

namespace {

// These ids are only keys into the in-memory sounds. An id whose data a test has not added fails
// to open, which some tests rely on.
constexpr RES_ID kBang = MAKE_ID('C', 'B', 'T', 1);
constexpr RES_ID kCrash = MAKE_ID('C', 'B', 'T', 2);
constexpr RES_ID kThud = MAKE_ID('C', 'B', 'T', 3);
constexpr RES_ID kWind = MAKE_ID('T', 'E', 'R', 1);
constexpr RES_ID kRain = MAKE_ID('T', 'E', 'R', 2);
constexpr RES_ID kTheme = MAKE_ID('X', 'M', 'I', 1);
constexpr RES_ID kWord = MAKE_ID('A', '0', '0', '1');

// Each music id gets the same bytes, so tests tell pieces apart by id and channel, not by content.
std::vector<uint8_t> song() {
    return writeXmidi({{0, 0}}, {{0, 0, 60, 100, 1200}});
}

using AudioSystemTest = AudioTest;

// Four channels exist whatever is asked for, and at most two sound channels come on top: a request
// for 5 gives 4 + 2 = 6, the same as a request for 2, and 0 gives 4.
TEST_F(AudioSystemTest, SoundChannelsBeyondTwoAreCutAndNoneLeavesFourChannels) {
    const struct {
        int16_t soundChannels;
        int8_t channels;
    } cases[] = {{2, 6}, {5, 6}, {0, 4}};
    for (const auto& c : cases) {
        AudioBufferParams params = kGameBuffers;
        params.soundChannels = c.soundChannels;
        makeAudio(&params);
        EXPECT_EQ(audio->channelCount, c.channels) << c.soundChannels;
        // The loop runs past channelCount so that slots without a channel are checked too: with 4
        // channels, slots 0 to 3 read 0 and the rest -1.
        for (int channel = 0; channel < AudioInterface::kMaxChannels; ++channel)
            EXPECT_EQ(audio->channelState[channel], channel < c.channels ? 0 : -1)
                << c.soundChannels << " channel " << channel;
        // makeAudio overwrites the global pointer without deleting what it held, so each round
        // must destroy its own system.
        destroyAudio();
    }
}

// The sum is cut to eight bits first and clamped afterwards, so too large a rise ends in silence,
// not at the maximum: 100 + 40 becomes -116 and is stored as 0, while 100 + 20 stays 120. A fall
// below zero, 10 - 20, also gives 0, as does a negative absolute value.
TEST_F(AudioSystemTest, RelativeVolumesWrapInEightBitsAndAreClampedToTheRange) {
    makeAudio();
    const struct {
        int16_t mask;
        int8_t before;
        bool relative;
        int8_t value;
        int8_t stored;
    } cases[] = {
        {kSoundChannels, 10, true, -20, 0},
        {kMusicChannels, 100, true, 40, 0},  // 140 wraps to -116
        {kMusicChannels, 100, true, 20, 120},
        {kLoopChannel, 50, false, -3, 0},
        {kDigitalMaster, 127, false, 90, 90},
    };
    for (const auto& c : cases) {
        // An absolute set first gives the relative change a known start, whatever the previous
        // case left in the same group.
        audio->setVolume(c.mask, false, c.before);
        audio->setVolume(c.mask, c.relative, c.value);
        EXPECT_EQ(audio->volume(c.mask), c.stored) << c.mask << " " << int(c.value);
    }
}

// Switching a group off makes setVolume pass it by: the 30 is dropped and the volume still reads
// 127.
TEST_F(AudioSystemTest, ASwitchedOffGroupKeepsItsVolumeAndOnlyItsOwnSwitchChanges) {
    makeAudio();
    audio->enableChannels(kVoiceChannel, false);
    EXPECT_EQ(audio->voiceOn, 0);
    EXPECT_EQ(audio->soundOn, 1);
    EXPECT_EQ(audio->loopOn, 1);
    EXPECT_EQ(audio->musicOn, 1);
    audio->setVolume(kVoiceChannel, false, 30);
    EXPECT_EQ(audio->volume(kVoiceChannel), 127);
    // A group switched off still passes while its volume is 0.
    EXPECT_FALSE(audio->channelsAllowed(kVoiceChannel));
    // The field is written directly because setVolume has no effect on a group that is switched
    // off.
    audio->voiceVolume = 0;
    EXPECT_TRUE(audio->channelsAllowed(kVoiceChannel));
}

// playMusic compares the wanted id with the current one before it reads anything, and takes id 0
// as the order to stop.
TEST_F(AudioSystemTest, TheMusicThatPlaysIsNotStartedAgainAndIdZeroStopsIt) {
    makeAudio();
    memorysounds::add(kTheme, song());
    audio->playMusic(kTheme, wholeSet.get(), 0, kHere);
    ASSERT_EQ(audio->musicChannel, 1);
    audio->playMusic(kTheme, wholeSet.get(), 0, kHere);
    EXPECT_EQ(audio->musicChannel, 1);
    // One read in all shows that the second call did no loading. A restart would also have moved
    // the piece to channel 2.
    EXPECT_EQ(memorysounds::reads(kTheme), 1);
    audio->playMusic(0, wholeSet.get(), 0, kHere);
    EXPECT_EQ(audio->musicChannel, -1);
    EXPECT_EQ(audio->currentMusicId, 0u);
    EXPECT_EQ(audio->channelBuffer[1]->status(), kAilDone);
}

// A change of the music's volume while a piece plays reaches the piece's
// sequence.
TEST_F(AudioSystemTest, AMusicVolumeChangedWhileAPiecePlaysReachesItsSequence) {
    makeAudio();
    memorysounds::add(kTheme, song());
    audio->playMusic(kTheme, wholeSet.get(), 0, kHere);
    ASSERT_EQ(audio->musicChannel, 1);
    // The cast holds only because music channels have an AudioMusicBuffer, and the assertion above
    // makes sure the piece is on channel 1.
    AilSequence* sequence = static_cast<AudioMusicBuffer*>(audio->channelBuffer[1].get())->sequence;
    for (const int volume : {40, 127, 1}) {
        audio->setVolume(kMusicChannels, false, int8_t(volume));
        EXPECT_EQ(AIL_sequence_volume(sequence), volume);
    }
}

// Music has two channels, 1 and 2. A new piece starts on the one that is free, and the old one is
// then ended and its sound descriptor dropped, so channel 1 can serve the piece after that.
TEST_F(AudioSystemTest, NewMusicTakesTheOtherChannelAndEndsTheOld) {
    makeAudio();
    const RES_ID next = MAKE_ID('X', 'M', 'I', 2);
    memorysounds::add(kTheme, song());
    memorysounds::add(next, song());
    audio->playMusic(kTheme, wholeSet.get(), 0, kHere);
    audio->playMusic(next, wholeSet.get(), 0, kHere);
    EXPECT_EQ(audio->musicChannel, 2);
    EXPECT_EQ(audio->channelBuffer[1]->status(), kAilDone);
    EXPECT_EQ(audio->channelBuffer[2]->status(), kAilPlaying);
    EXPECT_EQ(audio->channelSound[1], nullptr);
}

// Plain samples open and read without complaint, so the failure comes only when the library is
// given them to play. The music channel must then return to -1, or the failed piece would count as
// playing.
TEST_F(AudioSystemTest, DataThatIsNoSequenceIsRecordedAndStopsTheMusic) {
    makeAudio();
    memorysounds::add(kTheme, tone(100, 1000));
    audio->playMusic(kTheme, wholeSet.get(), 0, kHere);
    EXPECT_STREQ(audio->message, "Audio: Exception detected on play\n");
    EXPECT_EQ(audio->musicChannel, -1);
}

TEST_F(AudioSystemTest, ASoundStillLoadedIsReplayedFromMemoryWithoutReadingIt) {
    makeAudio();
    memorysounds::add(kBang, tone(2000, 1000));
    audio->playSound(kBang, wholeSet.get(), 1, kHere);
    ASSERT_EQ(memorysounds::reads(kBang), 1);
    // A pass pulls about 315 frames, so 2000 frames are over after seven passes and 20 leave ample
    // margin.
    passes(20);  // it has ended, and stays loaded
    ASSERT_EQ(audio->channelBuffer[4]->status(), kAilDone);
    audio->playSound(kBang, wholeSet.get(), 1, kHere);
    // The count is still 1: the second start found the id on channel 4 and replayed the bytes
    // already there.
    EXPECT_EQ(memorysounds::reads(kBang), 1);
    EXPECT_EQ(audio->channelBuffer[4]->status(), kAilPlaying);
    passes(2);
    EXPECT_GT(peakOfLastPasses(2), 0);
}

// No pass runs between the calls, so the first two sounds still hold channels 4 and 5 when the
// third arrives.
TEST_F(AudioSystemTest, WithEverySoundChannelPlayingAFurtherSoundIsDropped) {
    makeAudio();
    for (RES_ID id : {kBang, kCrash, kThud})
        memorysounds::add(id, tone(20000, 1000));
    audio->playSound(kBang, wholeSet.get(), 1, kHere);
    audio->playSound(kCrash, wholeSet.get(), 1, kHere);
    audio->playSound(kThud, wholeSet.get(), 1, kHere);
    EXPECT_STREQ(audio->message, "All buffers in use");
    // The third id is missing from the log, so the sound is refused before its resource is opened.
    EXPECT_EQ(memorysounds::opened(), (std::vector<RES_ID>{kBang, kCrash}));
}

// Both failures happen in the decoder's open call: 70000 frames take 140,000 bytes, and kCrash was
// never added. After either one channel 4 must hold no descriptor, so that the next good sound can
// start there.
TEST_F(AudioSystemTest, ASoundTooLargeOrMissingIsRecordedAndLeavesTheChannelFree) {
    makeAudio();
    memorysounds::add(kBang, tone(70000, 1000));  // more than the 131,072 bytes
    audio->playSound(kBang, wholeSet.get(), 1, kHere);
    EXPECT_STREQ(audio->message, "Sound too large for buffer");
    audio->playSound(kCrash, wholeSet.get(), 1, kHere);
    EXPECT_STREQ(audio->message, "Unable to open sound ");
    EXPECT_EQ(audio->channelSound[4], nullptr);
    memorysounds::add(kThud, tone(100, 1000));
    audio->playSound(kThud, wholeSet.get(), 1, kHere);
    EXPECT_EQ(audio->channelBuffer[4]->status(), kAilPlaying);
}

// There is a single loop channel, 3, and a new loop does not push out the one that plays. The
// caller has to stop it with id 0 first.
TEST_F(AudioSystemTest, OneLoopHoldsTheLoopChannelUntilItIsStopped) {
    makeAudio();
    memorysounds::add(kWind, tone(1000, 1000));
    memorysounds::add(kRain, tone(1000, 1000));
    audio->playLoop(kWind, wholeSet.get(), 0, kHere);
    EXPECT_EQ(audio->currentLoopId, kWind);
    EXPECT_EQ(audio->loopChannel, 3);
    audio->playLoop(kRain, wholeSet.get(), 0, kHere);
    EXPECT_STREQ(audio->message, "All buffers in use");
    audio->playLoop(0, wholeSet.get(), 0, kHere);
    EXPECT_EQ(audio->currentLoopId, 0u);
    audio->playLoop(kRain, wholeSet.get(), 0, kHere);
    EXPECT_EQ(audio->currentLoopId, kRain);
}

// The message names the resource through its id, letters first and then the number. The failed
// loop must not keep the channel, or the rain would be refused as in the test above.
TEST_F(AudioSystemTest, ALoopThatCannotBeOpenedLeavesTheLoopChannelFree) {
    makeAudio();
    audio->playLoop(kWind, wholeSet.get(), 0, kHere);
    EXPECT_STREQ(audio->message, "Bad loop res TER:1");
    memorysounds::add(kRain, tone(1000, 1000));
    audio->playLoop(kRain, wholeSet.get(), 0, kHere);
    EXPECT_EQ(audio->currentLoopId, kRain);
}

TEST_F(AudioSystemTest, StopAllSilencesEveryChannelUntilTheSilenceEnds) {
    makeAudio();
    memorysounds::add(kBang, tone(20000, 1000));
    memorysounds::add(kWind, tone(1000, 1000));
    memorysounds::add(kTheme, song());
    audio->playSound(kBang, wholeSet.get(), 1, kHere);
    audio->playLoop(kWind, wholeSet.get(), 0, kHere);
    audio->playMusic(kTheme, wholeSet.get(), 0, kHere);
    audio->stopAll();
    // The check is for not playing rather than for done, because channels 2 and 5 were given
    // nothing here.
    for (int channel = 1; channel < audio->channelCount; ++channel)
        EXPECT_NE(audio->channelBuffer[channel]->status(), kAilPlaying) << channel;
    // During the silence a start is ignored without waiting for later: the channel stays done, and
    // the sound has to be asked for again after endSilence.
    audio->playSound(kBang, wholeSet.get(), 1, kHere);
    EXPECT_EQ(audio->channelBuffer[4]->status(), kAilDone);
    audio->endSilence();
    audio->playSound(kBang, wholeSet.get(), 1, kHere);
    EXPECT_EQ(audio->channelBuffer[4]->status(), kAilPlaying);
}

// Pauses are counted, so the clock runs only when each pause has had its resume.
TEST_F(AudioSystemTest, TheClockStopsAtTheFirstPauseAndRunsAgainAtTheLastResume) {
    makeAudio();
    passes(10);
    const uint32_t running = gameTime;
    EXPECT_GT(running, 0u);
    audio->pauseTimer();
    audio->pauseTimer();
    // One of two pauses is still open after this, so ten passes leave gameTime where it was.
    audio->resumeTimer();
    passes(10);
    EXPECT_EQ(uint32_t(gameTime), running);
    audio->resumeTimer();
    passes(10);
    EXPECT_GT(uint32_t(gameTime), running);
    // A resume without its pause leaves the next pause in force.
    audio->resumeTimer();
    // The count must not fall below zero. If the surplus resume took it to -1, this pause would
    // only bring it back to 0 and the clock would run on.
    audio->pauseTimer();
    const uint32_t paused = gameTime;
    passes(10);
    EXPECT_EQ(uint32_t(gameTime), paused);
}

// Loop, music and voice all run when the error comes, so each kind of channel has something to
// silence. The error also has to keep later starts quiet, which the second half checks.
TEST_F(AudioSystemTest, TheExceptionThatSwitchesAudioOffLeavesNothingPlaying) {
    makeAudio();
    memorysounds::add(kWind, tone(1000, 1000));
    memorysounds::add(kTheme, song());
    memorysounds::add(kWord, tone(50000, 1000));
    audio->playLoop(kWind, wholeSet.get(), 0, kHere);
    audio->playMusic(kTheme, wholeSet.get(), 0, kHere);
    audio->playVoice(kWord, streamSet.get(), kHere);
    passes(3);
    SetMessageBufferSize(256);
    SetMessageBuffering(true);
    // Constructing the error is what reports it and switches the audio off; nothing is thrown.
    // Message buffering must be on by now, and the text is read before buffering ends.
    const AudioError error("Unable to allocate audio handle", audio);
    EXPECT_STREQ(MessageBufferText(), "Audio Interface: Unable to allocate audio handle\n");
    SetMessageBuffering(false);
    passes(2);
    // Only the last of the two passes is measured, so anything still mixed during the first does
    // not count.
    EXPECT_EQ(peakOfLastPasses(1), 0);
    EXPECT_FALSE(audio->voiceActive());
    audio->playLoop(kWind, wholeSet.get(), 0, kHere);
    audio->playVoice(kWord, streamSet.get(), kHere);
    passes(2);
    EXPECT_EQ(peakOfLastPasses(1), 0);
}

// The two drivers fail independently: the sound driver has no file at all, and the music driver
// names a font that is not there.
TEST_F(AudioSystemTest, DriversFollowTheirFiles) {
    std::filesystem::remove(dir->path() / "DRIVERS/DIG.INI");
    dir->write("DRIVERS/MDI.INI", "[Music]\nDevice=synth\nSoundFont=nothing.sf2\n");
    // With nullptr the fixture stops before the channels are made, so initBuffers can be called by
    // hand further down.
    makeAudio(nullptr);
    EXPECT_EQ(audio->digitalDriver, nullptr);
    EXPECT_EQ(audio->soundOn, 0);
    EXPECT_EQ(audio->midiDriver, nullptr);
    EXPECT_STREQ(audio->message, "Error loading MIDI driver: No General MIDI sound font\n");
    EXPECT_FALSE(audio->hasDrivers());
    // Without drivers there are no channels, only the queue.
    audio->initBuffers(kGameBuffers);
    EXPECT_EQ(audio->buffersReady, 0);
    // The voice queue exists even so, which lets callers use it without first asking for drivers.
    EXPECT_NE(audio->voiceQueue, nullptr);
}

// The drivers' files lie in a subfolder, so loading them must not leave that folder as the DOS
// current directory, from which later relative paths would start.
TEST_F(AudioSystemTest, TheDriversAreReadInTheirFolderAndTheCurrentDirectoryStays) {
    makeAudio(nullptr);
    EXPECT_NE(audio->digitalDriver, nullptr);
    EXPECT_NE(audio->midiDriver, nullptr);
    EXPECT_EQ(dosCurrentDirectory(), "");
}

TEST_F(AudioSystemTest, AnUnknownDeviceIsAnErrorOfItsDriver) {
    dir->write("DRIVERS/DIG.INI", "[Digital]\nDevice=speaker\n");
    makeAudio(nullptr);
    EXPECT_EQ(audio->digitalDriver, nullptr);
    // The MIDI driver loads without an error, so the message of the sound driver is still the last
    // one recorded.
    EXPECT_STREQ(audio->message,
                 "Error loading sound driver: Unknown device 'speaker' in DIG.INI\n");
    EXPECT_NE(audio->midiDriver, nullptr);
}

// A player at the console is asked whether to go on without the sound
// driver: Yes starts without it, No fails the start-up step.
TEST_F(AudioSystemTest, WithoutTheSoundDriverThePlayerAtTheConsoleIsAsked) {
    dir->write("DRIVERS/DIG.INI", "[Digital]\nDevice=speaker\n");
    // "n" comes first because it leaves no audio system behind; the one that "y" makes is
    // destroyed in TearDown.
    for (const char* answer : {"n", "y"}) {
        SCOPED_TRACE(answer);
        ScriptedConsole console;
        console.queueKeys(answer);
        const bool goOn = *answer == 'y';
        EXPECT_EQ(createAudioInterface(), goOn ? 1 : 0);
        EXPECT_EQ(audio != nullptr, goOn);
        EXPECT_EQ(console.text(), "Sound driver not detected. Continue anyway?\n\n_Yes _No  ?\n");
        // A single key settles the question, with no Enter after it.
        EXPECT_EQ(console.keysRead(), 1);
    }
}

// A driver file is read with the settings file's bound: one that links to a
// device without an end, or is a folder, names no device, and its driver
// is not installed.
TEST_F(AudioSystemTest, ADriverFileReadOnlyPastItsBoundInstallsNoDriver) {
    // SetUp has already written both files, and neither a link nor a folder can be created under a
    // name that exists.
    std::filesystem::remove(dir->path() / "DRIVERS/DIG.INI");
    std::filesystem::create_symlink("/dev/zero", dir->path() / "DRIVERS/DIG.INI");
    std::filesystem::remove(dir->path() / "DRIVERS/MDI.INI");
    std::filesystem::create_directory(dir->path() / "DRIVERS/MDI.INI");
    makeAudio(nullptr);
    EXPECT_EQ(audio->digitalDriver, nullptr);
    EXPECT_EQ(audio->midiDriver, nullptr);
    EXPECT_STREQ(audio->message, "Error loading MIDI driver: Unknown device '' in MDI.INI\n");
}

}  // namespace
