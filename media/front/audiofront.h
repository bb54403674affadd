// The game's side of the audio system: one call for each thing the game
// wants heard (a sound at a place, a click, a voice line or a queue of voice
// samples, a long sound, a music piece, an ambient loop), the calls by name
// that the scripts use, and the per-frame service. Ids are resource ids of
// the sound file's groups (the voice file's for voices); an id a group does
// not hold plays nothing. Places are offsets from the listener, the centre
// actor.
#pragma once

#include <cstdint>

#include "core/resources/resfile.h"
#include "media/audio/sounddesc.h"
#include "objects/store/objects.h"

class AudioDecoderSet;
struct AilDigitalDriver;

// The resource groups and decoder sets of each kind of sound, and the click
// samples. A kind switched off in the settings file has no group.
struct AudioFront {
    static constexpr int kClickCount = 3;

    ResourceContext* musicRes = nullptr;
    ResourceContext* soundRes = nullptr;
    ResourceContext* longSoundRes = nullptr;
    ResourceContext* loopRes = nullptr;
    ResourceContext* voiceRes = nullptr;

    AudioDecoderSet* voiceDecoders = nullptr;
    AudioDecoderSet* musicDecoders = nullptr;
    AudioDecoderSet* soundDecoders = nullptr;
    AudioDecoderSet* longSoundDecoders = nullptr;
    AudioDecoderSet* loopDecoders = nullptr;
    AudioDecoderSet* clickDecoders = nullptr;

    // Slot 0 stands for no click.
    int32_t clickSize[kClickCount] = {};
    uint8_t* clickData[kClickCount] = {};

    // The game-clock ticks since the last ambient one-shot, counted from
    // the tick of the service's last call.
    uint32_t oneShotLastTick = 0;
    uint32_t oneShotElapsed = 0;
};

extern AudioFront audioFront;

// The place given for a location in another world than the listener's: a
// sound there is not heard.
constexpr SoundPosition kNoSoundPosition = {32767, 32766};
constexpr bool isHeardPosition(SoundPosition where) {
    return where.u != kNoSoundPosition.u || where.v != kNoSoundPosition.v;
}

// Whether a group holds an id; false without the group or for id 0.
bool hasResource(ResourceContext* context, RES_ID id);
// Whether a group holds every id of a list ended by 0: true for no list,
// false for an empty one.
bool hasAllResources(ResourceContext* context, const RES_ID* ids);

// A location's offset from the listener in world units, or kNoSoundPosition
// when it lies in another world.
SoundPosition listenerRelativePosition(const Location& where);
// The volume of a sound at an offset: full within 75 world units, silent
// from 200 on.
uint8_t attenuateByDistance(SoundPosition where, int8_t volume);

// Resource ids of numbered sounds: three letters and the number in the top
// byte.
constexpr RES_ID numberedSound(RES_ID family, uint8_t n) {
    return (family & 0x00FF'FFFFu) | RES_ID(n) << 24;
}
// The resource id of a sound name: up to four characters, or up to three, a
// colon and a number up to 255. 0 for an empty or invalid name.
uint32_t parseSoundID(const char* IDstr);

// The audio system with the 72 Hz game clock; 0 when it cannot be made or the
// player declined to go on without a driver.
int32_t createAudioInterface();
// Start-up after the resource files are open, and the end. initAudio throws
// EngineError when a switched-on kind's group cannot be opened.
void initAudio();
void cleanupAudio();
// Closes the resource groups: they must go before the resource files close.
void closeAudioGroups();
// Frees the decoder sets and clicks that initAudio made.
void releaseAudioFront();

void playSoundAt(uint32_t soundId, const Location& where);
void playCombatSound(uint8_t n, const Location& where);
void playHurtSound(uint8_t n, const Location& where);
void playSoundWithPosition(RES_ID id, SoundPosition where);
void playClickSound(int16_t n);
void playMusicByID(RES_ID id);

// Id 0 stops the voice; an id the voice group does not hold does nothing.
void playVoiceByID(RES_ID id);
// Queues the voice samples of a list ended by 0 at a place; nothing unless
// the place is in the listener's world and every sample exists. Whether the
// voice channel is busy afterwards.
bool queueVoicesAt(const RES_ID* ids, const Location& where);
// Whether a sample plays or waits in the voice queue.
bool isVoiceQueued(RES_ID id);

// Starts a loop unless it is the one that plays; 0 stops the loop.
void replaceLoop(RES_ID id);
void playLoopWithPosition(RES_ID id, SoundPosition where);
void moveLoop(SoundPosition where);
void audioKeyCommand();
// Where the audio system keeps its digital driver, for the video player,
// which plays its sound through it. The audio system must exist.
AilDigitalDriver** getDigitalDriverSlot();

// The scripts' calls by name; a null name stops the kind where that makes
// sense.
void playSoundByName(const char* name);
void playLongSoundByName(const char* name);
void playVoiceByName(const char* name);
// With a name, an ambient source at the place (id 0 clears the sources);
// without, the ambient loop stops.
void playLoopByName(const char* name, const Location& where);
void playMusicByName(const char* name);

// Serves the voice queue and now and then an ambient one-shot.
void updateAudio();
void stopAudioForVideo();
void restoreAudioAfterVideo();
// Follows the options dialog's volumes.
void syncAudioOptions();
