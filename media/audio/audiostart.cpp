// Tower step 9: the audio system made with the drivers of the DRIVERS folder,
// and the player asked whether to go on without the sound or the music
// driver, as on a machine without a sound card.
#include <new>

#include "core/errors/msgout.h"
#include "media/audio/audio.h"
#include "media/front/audiofront.h"

namespace {

constexpr int kNoSoundDriver = 25;
constexpr int kNoMusicDriver = 26;

void destroyAudio() {
    delete audio;
    audio = nullptr;
}

}  // namespace

int32_t createAudioInterface() {
    try {
        audio = new AudioInterface("DRIVERS");
    } catch (const std::bad_alloc&) {
        return 0;
    }
    // A step that fails leaves nothing behind: its term will not run.
    if (!audio->digitalDriver && !errorPrompt(kNoSoundDriver, "Digital sound driver not loaded")) {
        destroyAudio();
        return 0;
    }
    if (!audio->midiDriver && !errorPrompt(kNoMusicDriver, "MIDI music driver not loaded")) {
        destroyAudio();
        return 0;
    }
    return 1;
}

void cleanupAudio() {
    if (!audio)
        return;
    audio->releaseBuffers();
    destroyAudio();
    releaseAudioFront();
}
