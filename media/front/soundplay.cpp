// Sound effects, clicks, music and the ambient loop, each from its group
// through its decoder set. Effects and clicks play once, music and loops
// until stopped.
#include <cassert>

#include "media/audio/audio.h"
#include "media/front/audiofront.h"

namespace {

// The top byte is left 0 for numberedSound to fill with the sound's number.
constexpr RES_ID kCombat = MAKE_ID('C', 'B', 'T', 0);
constexpr RES_ID kHurt = MAKE_ID('G', 'N', 'T', 0);

}  // namespace

// `audio` needs no check of its own here: the sound group is opened only by initAudio, which
// already requires it.
void playSoundWithPosition(RES_ID id, SoundPosition where) {
    if (hasResource(audioFront.soundRes, id))
        audio->playSound(id, audioFront.soundDecoders, 1, where);
}

// A sound in another world is dropped here, before its marker position could be taken for a real
// offset.
void playSoundAt(uint32_t soundId, const Location& where) {
    const SoundPosition position = listenerRelativePosition(where);
    if (isHeardPosition(position))
        playSoundWithPosition(soundId, position);
}

void playCombatSound(uint8_t n, const Location& where) {
    playSoundAt(numberedSound(kCombat, n), where);
}

void playHurtSound(uint8_t n, const Location& where) {
    playSoundAt(numberedSound(kHurt, n), where);
}

// The range test must come before the array lookup. With kClickCount at 3, only 1 and 2 pass, and
// only once loaded.
void playClickSound(int16_t n) {
    if (n <= 0 || n >= AudioFront::kClickCount || !audioFront.clickData[n])
        return;
    audio->playSound(RES_ID(n), audioFront.clickDecoders, 1, {0, 0});
}

// An id the group lacks, 0 included, stops the current piece; updateMusicTheme relies on this for
// silence.
void playMusicByID(RES_ID id) {
    if (!audio)
        return;
    if (hasResource(audioFront.musicRes, id))
        audio->playMusic(id, audioFront.musicDecoders, 0, {0, 0});
    else
        audio->stopMusic();
}

// Id 0 matches no resource, so it ends after the stop. A new loop starts at the listener's own
// place.
void replaceLoop(RES_ID id) {
    if (!audio || id == audio->currentLoopId)
        return;
    audio->stopLoop();
    if (hasResource(audioFront.loopRes, id))
        audio->playLoop(id, audioFront.loopDecoders, 0, {0, 0});
}

// Does not check whether the loop already plays; setAmbientLoop stops the old one first.
void playLoopWithPosition(RES_ID id, SoundPosition where) {
    if (!audio)
        return;
    if (hasResource(audioFront.loopRes, id))
        audio->playLoop(id, audioFront.loopDecoders, 0, where);
    else
        audio->stopLoop();
}

void moveLoop(SoundPosition where) {
    if (audio)
        audio->setLoopPosition(where);
}

// Hands out the address of the field itself, so it is valid only as long as the audio object
// lives.
AilDigitalDriver** getDigitalDriverSlot() {
    assert(audio && "audio");
    return &audio->digitalDriver;
}

// The play mode's music key does nothing.
void audioKeyCommand() {}
