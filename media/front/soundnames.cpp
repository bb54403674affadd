// The scripts' sound calls, which name their resources in text: four
// letters, or three letters, a colon and a number.
#include <cassert>
#include <cerrno>
#include <cstdlib>

#include "media/audio/audio.h"
#include "media/front/ambience.h"
#include "media/front/audiofront.h"

// The id has four bytes: a longer name, or a number that does not fit the
// top byte, is no name and gives 0.
uint32_t parseSoundID(const char* IDstr) {
    assert(IDstr != nullptr && "IDstr!=NULL");
    RES_ID id = 0;
    for (int byte = 0; IDstr[byte] != 0; ++byte) {
        if (IDstr[byte] == ':') {
            if (byte > 3)
                return 0;
            char* end = nullptr;
            errno = 0;
            const long number = std::strtol(IDstr + byte + 1, &end, 10);
            if (errno != 0 || number < 0 || number > 255)
                return 0;
            return numberedSound(id, uint8_t(number));
        }
        if (byte > 3)
            return 0;
        id |= RES_ID(uint8_t(IDstr[byte])) << (8 * byte);
    }
    return id;
}

void playSoundByName(const char* name) {
    if (name)
        playSoundWithPosition(parseSoundID(name), {0, 0});
}

// Long sounds stream on the voice channel.
void playLongSoundByName(const char* name) {
    if (!audio)
        return;
    const RES_ID id = name ? parseSoundID(name) : 0;
    if (hasResource(audioFront.longSoundRes, id))
        audio->playVoice(id, audioFront.longSoundDecoders, {0, 0});
    else
        audio->stopVoice();
}

void playVoiceByName(const char* name) {
    playVoiceByID(name ? parseSoundID(name) : 0);
}

void playLoopByName(const char* name, const Location& where) {
    if (!name) {
        replaceLoop(0);
        return;
    }
    const RES_ID id = parseSoundID(name);
    if (id != 0)
        addAmbientSource(where, id);
    else
        clearAmbientSources();
}

void playMusicByName(const char* name) {
    if (name)
        playMusicByID(parseSoundID(name));
    else if (audio)
        audio->stopMusic();
}
