// The per-frame audio service (the voice queue and the ambient one-shots),
// the silence around videos and the options dialog's volumes.
#include <iterator>

#include "core/random.h"
#include "core/time/gameclock.h"
#include "media/audio/audio.h"
#include "media/front/ambience.h"
#include "media/front/audiofront.h"
#include "media/front/music.h"
#include "screens/neighbours/sound.h"

namespace {

constexpr RES_ID kTerrainSound = MAKE_ID('T', 'E', 'R', 0);
// The test in updateAudio passes only above this value, so a draw comes at 1001 elapsed ticks at
// the earliest.
constexpr uint32_t kOneShotTicks = 1000;

// For each ambient kind: the weight of no sound, then of one-shots 0 to 3.
constexpr int32_t kOneShotWeights[10][5] = {
    {0, 0, 0, 0, 0}, {1, 1, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0},
};

// Makes one weighted draw for the current kind. Kind 1 has weights 1, 1, 0, 0, 0, so the total is
// 2: a remainder of 0 is silence, and 1 becomes 0 after the silence weight is taken off, which
// picks one-shot 0, numbered 10 * 1 + 0 = 10.
void playAmbientOneShot() {
    const int32_t kind = ambience.kind;
    // Kinds past the table (the explicit loop's too) play none.
    if (kind < 0 || kind >= std::ssize(kOneShotWeights))
        return;
    const int32_t* w = kOneShotWeights[kind];
    const int32_t total = w[0] + w[1] + w[2] + w[3] + w[4];
    // No one-shot has any weight here. This also keeps an all-zero row from reaching the modulus
    // with a total of 0.
    if (total <= w[0])
        return;
    int32_t r = qzv2::rand() % total;
    if (r < w[0])
        return;
    r -= w[0];
    for (int i = 0; i < 4; ++i) {
        if (r < w[i + 1]) {
            playSoundWithPosition(numberedSound(kTerrainSound, uint8_t(10 * kind + i)),
                                  ambience.position);
            return;
        }
        r -= w[i + 1];
    }
}

}  // namespace

void updateAudio() {
    if (!audio)
        return;
    if (audio->voiceActive())
        audio->serviceVoice();
    const uint32_t now = gameTime;
    // Time is added up in kind 0 as well, so the first frame in another kind may draw at once.
    audioFront.oneShotElapsed += now - audioFront.oneShotLastTick;
    audioFront.oneShotLastTick = now;
    if (ambience.kind == 0 || audioFront.oneShotElapsed <= kOneShotTicks)
        return;
    // Cleared before the draw, so a draw that ends in silence also costs the full wait.
    audioFront.oneShotElapsed = 0;
    playAmbientOneShot();
}

void stopAudioForVideo() {
    if (!audio)
        return;
    setMusicSuppressed(1);
    audio->stopAll();
}

void restoreAudioAfterVideo() {
    // With neither the sound nor the voice group open, the silence is left as it is.
    if (!audio || (!audioFront.soundRes && !audioFront.voiceRes))
        return;
    audio->endSilence();
    if (audioFront.loopRes)
        restartAmbientLoop();
    if (audioFront.musicRes)
        setMusicSuppressed(0);
}

void setChannelVolume(int16_t mask, int8_t volume) {
    if (audio)
        audio->setVolume(mask, false, volume);
}

void syncAudioOptions() {
    if (!audio)
        return;
    if (audio->volume(kLoopChannel) != 0 && audioFront.loopRes)
        restartAmbientLoop();
    // Volume 0 suppresses the music outright; any other volume lifts that only while the music
    // group is open.
    if (audio->volume(kMusicChannels) == 0)
        setMusicSuppressed(1);
    else if (audioFront.musicRes)
        setMusicSuppressed(0);
}
