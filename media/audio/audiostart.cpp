// Tower step 9: the audio system made with the drivers of the DRIVERS folder,
// and the player asked whether to go on without the sound or the music
// driver, as on a machine without a sound card.
#include <cstdio>
#include <new>

#include "core/errors/msgout.h"
#include "core/platform/console.h"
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
    const bool noSound = !audio->digitalDriver;
    const bool noMusic = !audio->midiDriver;
    // Where no player can answer (no terminal, or the game in its window,
    // still black while the question waits on the terminal) the game goes on
    // without what is missing, and says so once.
    if (!console().answerable()) {
        if (noSound || noMusic)
            std::fputs(noSound && noMusic ? "No sound or music driver: running silent\n"
                       : noSound          ? "No sound driver: running without sound\n"
                                          : "No music driver: running without music\n",
                       stderr);
        return 1;
    }
    // A step that fails leaves nothing behind: its term will not run.
    if (noSound && !errorPrompt(kNoSoundDriver, "Digital sound driver not loaded")) {
        destroyAudio();
        return 0;
    }
    if (noMusic && !errorPrompt(kNoMusicDriver, "MIDI music driver not loaded")) {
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
