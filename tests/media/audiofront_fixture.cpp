/*
 * Builds a sound file and a voice file from generated tones, songs and encoded speech, and puts
 * them in the global resource pointers before the front end starts. Set-up only prepares these;
 * start() writes the settings, makes the audio system and initialises the front end, so a test
 * calls it before anything that needs audio.
 */
#include "tests/media/audiofront_fixture.h"

#include "core/files/settings.h"
#include "core/resources/resources.h"
#include "media/audio/audio.h"
#include "tools/lib/resources/hreswriter.h"
#include "tools/lib/sound/voiceencoder.h"
#include "tools/lib/sound/xmidiwriter.h"

namespace {

std::vector<uint8_t> spoken(int frames) {
    const std::vector<uint8_t> bytes = tone(frames, 8000);
    VoicePcm pcm;
    // Joins each low and high byte back into one signed sample, as the encoder takes samples and
    // not bytes.
    for (size_t i = 0; i < bytes.size(); i += 2)
        pcm.samples.push_back(int16_t(bytes[i] | bytes[i + 1] << 8));
    return encodeVoice(pcm, VoiceEncoding());
}

}  // namespace

void AudioFrontTest::SetUp() {
    AudioTest::SetUp();
    HresWriter sounds;
    sounds.addGroup(MAKE_ID('L', 'O', 'U', 'D'));
    sounds.addResource(MAKE_ID('C', 'L', 'K', 1), tone(2000, 8000));
    sounds.addResource(MAKE_ID('C', 'L', 'K', 2), tone(2000, 4000));
    sounds.addResource(kCombatFive, tone(2000, 8000));
    sounds.addResource(kOneShot, tone(2000, 8000));
    sounds.addResource(kHuge, tone(70000, 8000));  // beyond the 131,072 bytes
    sounds.addGroup(MAKE_ID('L', 'O', 'O', 'P'));
    sounds.addResource(kTerrainLoop, tone(20000, 8000));
    sounds.addResource(kWind, tone(20000, 8000));
    sounds.addGroup(MAKE_ID('M', 'I', 'L', 'O'));
    for (uint8_t n = 1; n <= 8; ++n)
        sounds.addResource(MAKE_ID('X', 'M', 'I', n),
                           writeXmidi({{0, 0}}, {{0, 0, 60, 100, 1200}}));
    sounds.write("QZVSOUND.HRS");
    HresWriter voices;
    voices.addGroup(MAKE_ID('T', 'A', 'L', 'K'));
    voices.addResource(kWord, spoken(20000));
    voices.write("QZVVOICE.HRS");
    // The files are opened only after both writers have finished them.
    soundFile_ = std::make_unique<ResourceFile>("QZVSOUND.HRS", ".\\", "sound");
    voiceFile_ = std::make_unique<ResourceFile>("QZVVOICE.HRS", ".\\", "voice");
    soundResFile = soundFile_.get();
    voiceResFile = voiceFile_.get();
    settings.musicVolume = settings.soundVolume = settings.voiceVolume = 127;
    // Music and ambience are globals that outlive a test, so they are reset on both sides of it.
    music = MusicState();
    ambience = AmbienceState();
}

void AudioFrontTest::TearDown() {
    // The front end is closed while its resource files are still open; the global pointers are
    // cleared before the files they point to are freed.
    closeAudioGroups();
    cleanupAudio();
    soundResFile = voiceResFile = nullptr;
    soundFile_.reset();
    voiceFile_.reset();
    music = MusicState();
    ambience = AmbienceState();
    AudioTest::TearDown();
}

void AudioFrontTest::start(const std::string& soundSection) {
    dir->write("QZV2.INI", "[Sound]\n" + soundSection);
    makeAudio(nullptr);
    initAudio();
}

RES_ID AudioFrontTest::lastSound() const {
    // A second sound takes channel 5 while the first still plays on 4, so 5 is looked at first and
    // wins when both have an id.
    for (int channel : {5, 4})
        if (audio->channelLastId[channel])
            return audio->channelLastId[channel];
    return 0;
}
