// The audio system: the one object through which the game plays sound. It
// starts the sound library with the game clock's timer and the drivers, and
// owns a fixed set of channels: 0 voices (streamed), 1 and 2 music (in
// turn), 3 the ambient loop, 4 and 5 sound effects. A request names a
// resource id, the decoder set that reads it and a place; the audio system
// builds a descriptor for it, picks a channel, reads the resource through the
// set into the channel's buffer and starts it. Voices wait in the voice queue
// and are streamed by the voice service, one step per main-loop pass.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "core/memory/heapobject.h"
#include "core/resources/resfile.h"
#include "media/ail/ail.h"
#include "media/audio/sounddesc.h"

class AudioDataBuffer;
class AudioDecoderSet;
class AudioDoubleBuffer;
class AudioMusicBuffer;
class AudioSingleBuffer;
class VoiceQueue;

// Channel masks of the volumes, switches and checks.
enum AudioChannelMask : int16_t {
    kSoundChannels = 1,
    kVoiceChannel = 2,
    kLoopChannel = 4,
    kMusicChannels = 8,
    kDigitalMaster = 16,
    kMidiMaster = 32,
};

struct AudioBufferParams {
    int16_t soundChannels;
    int32_t voiceBufferSize;
    int32_t musicBufferSize;
    int32_t soundBufferSize;
    int32_t loopBufferSize;
};

// The volume of a sound at a place.
using AudioVolumeCallback = uint8_t (*)(SoundPosition where, int8_t volume);

class AudioInterface : public HeapObject {
public:
    static constexpr int kMaxChannels = 7;
    static constexpr int kVoiceChannelIndex = 0;
    static constexpr int kLoopChannelIndex = 3;
    static constexpr int kFirstSoundChannel = 4;
    // Kinds of channel claims besides the channel indices.
    static constexpr int kMusicClaim = 8;
    static constexpr int kSoundClaim = 9;
    // What a claim gives besides a channel.
    static constexpr int kNoChannel = -1;
    static constexpr int kReplayed = -2;

    // Starts the sound library with the game clock's timer and the drivers
    // whose files are in `driverDirectory`.
    explicit AudioInterface(const char* driverDirectory);
    ~AudioInterface();
    AudioInterface(const AudioInterface&) = delete;
    AudioInterface& operator=(const AudioInterface&) = delete;

    void initBuffers(const AudioBufferParams& params);
    void releaseBuffers();
    bool hasDrivers() const { return digitalDriver || midiDriver; }
    bool hasFMMusicDriver() const;
    void pauseTimer();
    void resumeTimer();
    AudioVolumeCallback setVolumeCallback(AudioVolumeCallback callback);
    void setMusicFades(int16_t fadeOut, int16_t fadeIn, int16_t overlap);

    void enableChannels(int16_t mask, bool on);
    bool channelsAllowed(int16_t mask) const;
    int8_t volume(int16_t mask) const;
    void setVolume(int16_t mask, bool relative, int8_t value);

    void playMusic(RES_ID id, AudioDecoderSet* decoderSet, int16_t loopCount, SoundPosition where);
    void stopMusic();
    void playSound(RES_ID id, AudioDecoderSet* decoderSet, int16_t loopCount, SoundPosition where);
    void playLoop(RES_ID id, AudioDecoderSet* decoderSet, int16_t loopCount, SoundPosition where);
    void stopLoop();
    void setLoopPosition(SoundPosition where);
    void stopAll();
    void endSilence() { silenced = 0; }

    // The voice service.
    void playVoice(RES_ID id, AudioDecoderSet* decoderSet, SoundPosition where);
    void playVoiceList(const RES_ID* ids, AudioDecoderSet* decoderSet, SoundPosition where);
    void stopVoice() { advanceVoice(2); }
    bool voiceActive() const;
    void serviceVoice();
    bool isVoicePlaying();
    bool isVoiceQueued(RES_ID id) const;
    // 0 only flushes, 1 goes on to the request's next id, 2 to the next
    // request, 3 drops every request.
    void advanceVoice(int mode);

    int claimChannel(SoundDescriptor& descriptor, int kind);
    // A sound or loop at `volume` on a single buffer claimed as `kind`, the
    // descriptor attached and the buffer set to play `loopCount` times: the
    // channel, or kNoChannel (the error set) or kReplayed.
    int claimSingleBuffer(SoundDescriptor& descriptor, int kind, int8_t volume, int16_t loopCount);
    void attachDescriptor(int channel, const SoundDescriptor* descriptor);
    void fillAndStart(AudioDecoderSet& decoderSet, int channel, SoundDescriptor& descriptor);
    void applyChannelVolume(int channel, int8_t volume);
    void freeChannel(int channel);

    // The message: the last problem of a request; nothing shows it.
    void setMessage(const char* text);
    void setErrorCode(int code);
    [[gnu::format(printf, 2, 3)]] void formatMessage(const char* format, ...);

    // What the audio exception that switches audio off does: stops the
    // voice, the loop and the music and switches all four groups off.
    void switchOff();

    int16_t buffersReady = 0;
    int32_t timerHandle = -1;
    std::unique_ptr<VoiceQueue> voiceQueue;
    int8_t voiceState = 0;
    int8_t channelCount = 0;
    std::array<int16_t, kMaxChannels> channelState{};
    std::array<std::unique_ptr<AudioDataBuffer>, kMaxChannels> channelBuffer;
    std::array<std::unique_ptr<SoundDescriptor>, kMaxChannels> channelSound;
    std::array<RES_ID, kMaxChannels> channelLastId{};
    int8_t voiceChannel = -1;
    int8_t loopChannel = -1;
    int8_t musicChannel = -1;
    int8_t nextMusicChannel = 1;
    RES_ID currentMusicId = 0;
    RES_ID currentLoopId = 0;
    int16_t musicFadeOut = 0;
    int16_t musicFadeIn = 0;
    int16_t musicFadeOverlap = 0;
    int8_t digitalMasterVolume = 0;
    int8_t midiMasterVolume = 0;
    int8_t musicVolume = 0;
    int8_t soundVolume = 0;
    int8_t voiceVolume = 0;
    int8_t loopVolume = 0;
    int16_t soundOn = 0;
    int16_t voiceOn = 0;
    int16_t musicOn = 0;
    int16_t loopOn = 0;
    int16_t silenced = 0;
    int32_t midiDriverType = -1;
    int32_t timerPauseDepth = 0;
    AilDigitalDriver* digitalDriver = nullptr;
    AilMidiDriver* midiDriver = nullptr;
    AudioVolumeCallback volumeCallback = nullptr;
    char message[255] = {};

private:
    // Stops everything on the channels and destroys them and the queue.
    void destroyChannels();
    void destroyBuffers();
    AudioMusicBuffer* musicBuffer(int channel) const;
    AudioSingleBuffer* singleBuffer(int channel) const;
    // Stores a group's volume and puts it on its channels.
    void storeVolume(int16_t mask, int8_t value);
    // One step of the voice service in its present state; true to take the
    // next state in the same call.
    bool voiceStep();
    // Stops the music on `channel` and frees the channel.
    void endMusicOn(int channel);
};

// The one audio system, null until made and after clean-up.
extern AudioInterface* audio;

// The game clock's timer callback: the timer's start and stop run and pause
// the clock.
void gameTimeCallback(bool running);
