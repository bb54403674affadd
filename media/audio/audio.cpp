// The audio system's life: start-up and shutdown of the sound library, the
// game clock's timer, the channels, switches, volumes and the message.
#include "media/audio/audio.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <utility>

#include "core/errors/errors.h"
#include "core/platform/dospath.h"
#include "core/platform/dpmi.h"
#include "core/time/gameclock.h"
#include "media/audio/audiobuf.h"
#include "media/audio/audioerr.h"
#include "media/voice/voicequeue.h"

AudioInterface* audio = nullptr;

namespace {

// The sound library is started once in the program, whatever number of
// audio systems is made.
bool libraryStarted = false;

constexpr uint32_t kGameClockHertz = 72;
constexpr int kMaxSoundChannels = 2;
constexpr int kMusicChannelA = 1;
constexpr int kMusicChannelB = 2;

// Preferences the library is given at start; what they mean is its own.
constexpr uint32_t kPreferenceA = 8;
constexpr uint32_t kPreferenceB = 9;

}  // namespace

// The timer code calls this only when a timer's running state changes, so a repeated start or stop
// does not reach the clock twice.
void gameTimeCallback(bool running) {
    if (running)
        gameTime.resume();
    else
        gameTime.pause();
}

// Only a system made while the library is not started sets up the timer and the drivers; another
// made meanwhile returns at once. The destructor clears the flag, so a later system can start the
// library again.
AudioInterface::AudioInterface(const char* driverDirectory) {
    if (libraryStarted)
        return;
    AIL_startup();
    libraryStarted = true;
    // Nothing on this machine pages memory out, but the clock's parts are
    // locked as the timer's interrupt needed.
    LockRegion(reinterpret_cast<const void*>(&gameTimeCallback), 512);
    LockRegion(&gameTime, 4);
    LockRegion(&timerHandle, sizeof timerHandle);
    timerHandle = AIL_register_timer(gameTimeCallback);
    if (timerHandle == -1)
        AbortToConsole("Could not allocate timer");
    AIL_set_timer_frequency(timerHandle, kGameClockHertz);
    // Set to zero before the timer starts, since starting it calls gameTimeCallback, which resumes
    // the clock.
    gameTime = 0;
    AIL_start_timer(timerHandle);

    // The drivers read their files from the current directory.
    const std::string startDirectory = dosCurrentDirectory();
    const bool inDrivers = dosChangeDirectory(driverDirectory);
    AIL_set_preference(kPreferenceA, 1);
    AIL_set_preference(kPreferenceB, 1);
    const int32_t digital = AIL_install_DIG_INI(&digitalDriver);
    // One digital driver serves the sound, voice and loop switches. There are three outcomes:
    // installed turns them on, not configured leaves them as they were without a message, and
    // anything else leaves a message.
    if (digital == kAilInstalled && digitalDriver)
        soundOn = voiceOn = loopOn = 1;
    else if (digital != kAilNotConfigured)
        formatMessage("Error loading sound driver: %s\n", AIL_last_error());
    const int32_t midi = AIL_install_MDI_INI(&midiDriver);
    if (midi == kAilInstalled && midiDriver) {
        musicOn = 1;
        midiDriverType = AIL_MDI_driver_type(midiDriver);
    } else if (midi != kAilNotConfigured) {
        formatMessage("Error loading MIDI driver: %s\n", AIL_last_error());
    }
    // Back to where it was, rather than to "..": from a linked driver folder
    // that would be another folder, and every relative path after it too.
    if (inDrivers)
        setDosCurrentDirectory(startDirectory);
}

AudioInterface::~AudioInterface() {
    if (libraryStarted) {
        // The channels are taken down while the library still runs. The timers are stopped before
        // they are released, because a released slot has no callback left to pause the game clock.
        destroyChannels();
        soundOn = voiceOn = musicOn = 0;
        AIL_stop_all_timers();
        AIL_release_all_timers();
        AIL_shutdown();
        digitalDriver = nullptr;
        midiDriver = nullptr;
        libraryStarted = false;
    }
    soundOn = voiceOn = musicOn = 0;
    // Needed even after destroyChannels, which returns early when buffersReady is 0: without
    // drivers, initBuffers makes a voice queue and never sets that flag.
    destroyBuffers();
}

void AudioInterface::destroyChannels() {
    if (!buffersReady)
        return;
    advanceVoice(3);
    // The arrow calls the buffer's own reset and keeps the object; destroyBuffers below frees it
    // through the pointer's reset.
    for (int channel : {kMusicChannelA, kMusicChannelB}) {
        if (channelBuffer[channel])
            channelBuffer[channel]->reset();
    }
    for (int channel = kFirstSoundChannel; channel < channelCount; ++channel) {
        channelLastId[channel] = 0;
        if (channelBuffer[channel])
            channelBuffer[channel]->reset();
    }
    stopLoop();
    destroyBuffers();
    // Cleared last, which lets initBuffers run again; while it is set, that method aborts.
    buffersReady = 0;
}

void AudioInterface::destroyBuffers() {
    // Covers all kMaxChannels, not just channelCount, so it does not depend on how far initBuffers
    // came. Resetting an empty pointer does nothing.
    for (int channel = 0; channel < kMaxChannels; ++channel) {
        channelSound[channel].reset();
        channelBuffer[channel].reset();
    }
    voiceQueue.reset();
}

void AudioInterface::initBuffers(const AudioBufferParams& params) {
    if (buffersReady) {
        AbortToConsole("Audio Reinitialization Failed");
        return;
    }
    try {
        voiceQueue = std::make_unique<VoiceQueue>();
    } catch (const std::bad_alloc&) {
        throw AudioError("Cannot allocate voice queue\n", this);
    }
    // Without drivers the voice queue exists but buffersReady stays 0, so a later call is not
    // refused as a second initialisation.
    if (!hasDrivers())
        return;
    voiceChannel = -1;
    // The count is one past the last sound channel, and loops stop before it. A request for 5
    // sound channels gives 2, and one for -1 gives none.
    channelCount = static_cast<int8_t>(kFirstSoundChannel +
                                       std::clamp<int>(params.soundChannels, 0, kMaxSoundChannels));
    if (voiceOn)
        channelBuffer[kVoiceChannelIndex] =
            std::make_unique<AudioDoubleBuffer>(params.voiceBufferSize, *this, kVoiceChannelIndex);
    if (musicOn) {
        for (int channel : {kMusicChannelA, kMusicChannelB})
            channelBuffer[channel] = std::make_unique<AudioMusicBuffer>(
                params.musicBufferSize, *this, static_cast<int16_t>(channel));
    }
    if (loopOn)
        channelBuffer[kLoopChannelIndex] =
            std::make_unique<AudioSingleBuffer>(params.loopBufferSize, *this, kLoopChannelIndex);
    if (soundOn) {
        for (int channel = kFirstSoundChannel; channel < channelCount; ++channel)
            channelBuffer[channel] = std::make_unique<AudioSingleBuffer>(
                params.soundBufferSize, *this, static_cast<int16_t>(channel));
    }
    // -1 marks a channel without a buffer and 0 a free one. freeChannel leaves -1 alone, so a
    // channel without a buffer is not freed into use.
    for (int channel = 0; channel < kMaxChannels; ++channel)
        channelState[channel] = channelBuffer[channel] ? 0 : -1;
    if (channelsAllowed(kSoundChannels)) {
        setVolume(kDigitalMaster, false, 127);
        setVolume(kSoundChannels | kVoiceChannel | kLoopChannel, false, 127);
    }
    if (musicOn) {
        setVolume(kMidiMaster, false, 127);
        setVolume(kMusicChannels, false, 127);
    }
    // Set only when everything above has succeeded; an exception on the way leaves it 0.
    buffersReady = 1;
}

// Unlike the destructor, this leaves the library, its drivers and the game clock's timer as they
// are.
void AudioInterface::releaseBuffers() {
    if (libraryStarted)
        destroyChannels();
    soundOn = voiceOn = musicOn = 0;
}

bool AudioInterface::hasFMMusicDriver() const {
    return midiDriver && (midiDriverType == 1 || midiDriverType == 2);
}

void AudioInterface::pauseTimer() {
    // Pauses nest, and only the outermost pair reaches the timer. Two pauses take the depth from 0
    // to 2 and stop the clock at the first; two resumes bring it back and start the clock at the
    // second.
    if (timerPauseDepth++ == 0)
        AIL_stop_timer(timerHandle);
}

void AudioInterface::resumeTimer() {
    // A resume without its pause would leave the depth below zero, and the
    // next pause would no longer stop the clock.
    if (timerPauseDepth == 0)
        return;
    if (timerPauseDepth-- == 1)
        AIL_start_timer(timerHandle);
}

AudioVolumeCallback AudioInterface::setVolumeCallback(AudioVolumeCallback callback) {
    // The callback replaced is returned, so that a caller can put it back later.
    return std::exchange(volumeCallback, callback);
}

void AudioInterface::setMusicFades(int16_t fadeOut, int16_t fadeIn, int16_t overlap) {
    musicFadeOut = fadeOut;
    musicFadeIn = fadeIn;
    musicFadeOverlap = overlap;
}

void AudioInterface::enableChannels(int16_t mask, bool on) {
    int16_t* switches[] = {&soundOn, &voiceOn, &loopOn, &musicOn};
    for (int bit = 0; bit < 4; ++bit) {
        // The mask must be exactly one bit: 4 sets loopOn, while 5 matches nothing and changes
        // nothing. Only the switch moves; what is playing is not stopped here.
        if (mask == 1 << bit)
            *switches[bit] = on;
    }
}

// A group named in the mask refuses only when its volume and its master are above zero and its
// switch is off. With music switched off, a music volume of 90 under a master of 127 gives false,
// but a music volume of 0 gives true. So true does not prove that a switch is on, and the volume
// setters test their own. The mask may name several groups, and one refusal is enough.
bool AudioInterface::channelsAllowed(int16_t mask) const {
    if (silenced)
        return false;
    const struct {
        int16_t mask;
        int8_t volume;
        int8_t master;
        int16_t on;
    } groups[] = {
        {kSoundChannels, soundVolume, digitalMasterVolume, soundOn},
        {kVoiceChannel, voiceVolume, digitalMasterVolume, voiceOn},
        {kLoopChannel, loopVolume, digitalMasterVolume, loopOn},
        {kMusicChannels, musicVolume, midiMasterVolume, musicOn},
    };
    for (const auto& group : groups) {
        if ((mask & group.mask) && group.volume > 0 && group.master > 0 && !group.on)
            return false;
    }
    return true;
}

// The mask must equal one group or master exactly. A combined mask gives 0, so a relative change
// to several groups at once counts from 0.
int8_t AudioInterface::volume(int16_t mask) const {
    switch (mask) {
        case kSoundChannels:
            return soundVolume;
        case kVoiceChannel:
            return voiceVolume;
        case kLoopChannel:
            return loopVolume;
        case kMusicChannels:
            return musicVolume;
        case kDigitalMaster:
            return digitalMasterVolume;
        case kMidiMaster:
            return midiMasterVolume;
        default:
            return 0;
    }
}

void AudioInterface::setVolume(int16_t mask, bool relative, int8_t value) {
    // Worked out in 8 bits, so a relative change wraps past 127.
    const int8_t sum = relative ? static_cast<int8_t>(volume(mask) + value) : value;
    // 100 + 20 gives 120, but 120 + 10 wraps to -126 and is clamped to 0, which then takes the
    // same path as a volume set to zero.
    const int8_t v = std::clamp<int8_t>(sum, 0, 127);
    // The masters are compared whole, not as bits, so each must be set by a call of its own.
    if (mask == kDigitalMaster) {
        if (!soundOn)
            return;
        // The stops run before the new master is stored, so they still see the old volume.
        // storeVolume keeps the same order.
        if (v == 0) {
            stopLoop();
            stopVoice();
        }
        digitalMasterVolume = v;
        AIL_set_digital_master_volume(digitalDriver, v);
        return;
    }
    if (mask == kMidiMaster) {
        if (!musicOn)
            return;
        if (v == 0)
            stopMusic();
        midiMasterVolume = v;
        AIL_set_XMIDI_master_volume(midiDriver, v);
        return;
    }
    // Groups are handled one at a time, so one that is switched off keeps its old volume without
    // holding up the others.
    for (int16_t bit : {kSoundChannels, kVoiceChannel, kLoopChannel, kMusicChannels}) {
        if (mask & bit)
            storeVolume(bit, v);
    }
}

// Takes a single group, as setVolume passes it; anything but the three named cases is treated as
// music.
void AudioInterface::storeVolume(int16_t group, int8_t v) {
    switch (group) {
        case kSoundChannels:
            if (!soundOn)
                return;
            soundVolume = v;
            // At zero the sound channels are only turned down, whereas the voice, the loop and the
            // music are stopped.
            for (int channel = kFirstSoundChannel; channel < channelCount; ++channel)
                applyChannelVolume(channel, v);
            return;
        case kVoiceChannel:
            if (!voiceOn)
                return;
            if (v == 0)
                stopVoice();
            voiceVolume = v;
            applyChannelVolume(kVoiceChannelIndex, v);
            return;
        case kLoopChannel:
            if (!loopOn)
                return;
            if (v == 0)
                stopLoop();
            loopVolume = v;
            applyChannelVolume(kLoopChannelIndex, v);
            return;
        default:
            if (!musicOn)
                return;
            if (v == 0)
                stopMusic();
            musicVolume = v;
            applyChannelVolume(kMusicChannelA, v);
            applyChannelVolume(kMusicChannelB, v);
            return;
    }
}

// Reaches only a channel that is playing now and has both a buffer and a descriptor; for others
// the caller's stored group volume is all that changes.
void AudioInterface::applyChannelVolume(int channel, int8_t v) {
    AudioDataBuffer* buffer = channelBuffer[channel].get();
    SoundDescriptor* sound = channelSound[channel].get();
    if (!buffer || !sound || buffer->status() != kAilPlaying)
        return;
    // The descriptor takes the group volume first, because the buffer is given its effective
    // volume and not v itself.
    sound->setVolume(v);
    buffer->setVolume(sound->effectiveVolume());
}

void AudioInterface::attachDescriptor(int channel, const SoundDescriptor* descriptor) {
    if (channel < 0 || channel >= kMaxChannels || !channelBuffer[channel])
        return;
    // The channel owns the copy it is given here, and the one it held before is freed. A null
    // descriptor just empties the channel.
    channelSound[channel].reset(descriptor ? descriptor->copyForChannel() : nullptr);
}

void AudioInterface::freeChannel(int channel) {
    if (channel >= 0 && channel < kMaxChannels && channelState[channel] != -1)
        channelState[channel] = 0;
}

void AudioInterface::setMessage(const char* text) {
    // The text goes through "%s", so a percent sign in it is not read as a format. Text too long
    // for the buffer is cut and still ends in a null.
    std::snprintf(message, sizeof message, "%s", text);
}

void AudioInterface::setErrorCode(int code) {
    setMessage(audioErrorText(code));
}

// The arguments must match the format, as with printf. Each call replaces the message before it.
void AudioInterface::formatMessage(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
}

void AudioInterface::switchOff() {
    stopVoice();
    stopLoop();
    stopMusic();
    // Cleared after the stops, so that these run with the switches as they were. No buffer is
    // freed here, and enableChannels can turn a group on again.
    soundOn = voiceOn = musicOn = loopOn = 0;
}
