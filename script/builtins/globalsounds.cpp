// The global built-ins that play sounds, voices, music and ambient loops
// named by their text.
#include "script/builtinargs.h"
#include "script/builtins/globalbuiltins.h"
#include "script/neighbours/sound.h"

int16_t scriptPlaySound(int16_t* args) {
    playSoundByName(builtinString(args[0]));
    return 0;
}

int16_t scriptPlayVoice(int16_t* args) {
    playVoiceByName(builtinString(args[0]));
    return 0;
}

int16_t scriptPlayMusic(int16_t* args) {
    playMusicByName(builtinString(args[0]));
    return 0;
}

int16_t scriptPlayLongSound(int16_t* args) {
    playLongSoundByName(builtinString(args[0]));
    return 0;
}

int16_t scriptPlayLoopAt(int16_t* args) {
    playLoopByName(builtinString(args[0]), {{args[1], args[2], args[3]}, Nothing});
    return 0;
}
