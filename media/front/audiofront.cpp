// Tower step 19: the front end's resource groups, decoder sets, buffers and
// volumes, and the click samples; and their release at the audio system's
// end. The [Sound] switches of the settings file turn each kind off.
#include "media/front/audiofront.h"

#include <cassert>
#include <utility>

#include "core/errors/errors.h"
#include "core/files/settings.h"
#include "core/memory/rmem.h"
#include "core/resources/resources.h"
#include "media/audio/audio.h"
#include "media/audio/audiores.h"
#include "media/voice/voicechain.h"

// Prepares what each kind of sound needs for playing, and gives it back at the end. initAudio
// reads the switches, builds the decoder sets, opens the groups of the kinds switched on, sets up
// buffers and volumes, and last loads the clicks out of the sound group. The results sit in
// `audioFront`, where a null group means that kind plays nothing. Release comes in two independent
// parts, one for decoder sets and clicks, one for the groups.
AudioFront audioFront;

namespace {

constexpr RES_ID kMusicHigh = MAKE_ID('M', 'I', 'H', 'I');
constexpr RES_ID kMusicLow = MAKE_ID('M', 'I', 'L', 'O');
constexpr RES_ID kSoundGroup = MAKE_ID('L', 'O', 'U', 'D');
constexpr RES_ID kLoopGroup = MAKE_ID('L', 'O', 'O', 'P');
constexpr RES_ID kVoiceGroup = MAKE_ID('T', 'A', 'L', 'K');
constexpr RES_ID kClick = MAKE_ID('C', 'L', 'K', 0);

struct SoundSwitches {
    bool music, voice, loops, sound;
};

// Any value but 0 counts as on.
SoundSwitches readSwitches() {
    auto on = [](const char* key) { return readProfileInt("Sound", key, 1, kSettingsFile) != 0; };
    return {on("Music"), on("Voice"), on("Loops"), on("Sound")};
}

// The set takes over the reader, but is itself returned as a raw pointer: the caller stores it in
// audioFront and releaseAudioFront deletes it.
AudioDecoderSet* newDecoderSet(std::unique_ptr<AudioDecoder> reader) {
    auto* set = new AudioDecoderSet;
    set->add(std::move(reader));
    return set;
}

// Never returns null: a missing file and a group that will not open end in the same EngineError.
// The text goes through "%s" so that a percent sign in it is not taken for a format.
ResourceContext* openGroup(ResourceFile* file, RES_ID group, const char* label,
                           const char* failure) {
    ResourceContext* context = file ? file->openGroup(group, label) : nullptr;
    if (!context)
        throw EngineError("%s", failure);
    return context;
}

// Sets are built for all kinds, even those switched off. Only the voice set gets a second decoder,
// added after its group reader.
void buildDecoderSets() {
    AudioFront& f = audioFront;
    f.voiceDecoders = newDecoderSet(newGroupReader(AudioGroup::voice));
    f.voiceDecoders->add(newVoiceCodecDecoder());
    f.musicDecoders = newDecoderSet(newGroupReader(AudioGroup::music));
    f.soundDecoders = newDecoderSet(newGroupReader(AudioGroup::sound));
    f.longSoundDecoders = newDecoderSet(newGroupReader(AudioGroup::longSound));
    f.loopDecoders = newDecoderSet(newGroupReader(AudioGroup::loops));
    f.clickDecoders = newDecoderSet(newClickReader());
}

// Groups are stored one by one as they open, so if a later one throws, closeAudioGroups can still
// close the earlier ones.
void openGroups(const SoundSwitches& on) {
    AudioFront& f = audioFront;
    const RES_ID music = audio->hasFMMusicDriver() ? kMusicHigh : kMusicLow;
    if (on.music)
        f.musicRes = openGroup(soundResFile, music, "music resource",
                               "Musicians on Strike (No music resource context)!\n");
    if (on.sound) {
        f.soundRes = openGroup(soundResFile, kSoundGroup, "sound resource",
                               "No sound effect resource context!\n");
        // Long sounds use the same group as the effects but open it a second time, giving them a
        // context of their own that is closed separately.
        f.longSoundRes = openGroup(soundResFile, kSoundGroup, "long sound resource",
                                   "No sound effect resource context!\n");
    }
    if (on.loops)
        f.loopRes = openGroup(soundResFile, kLoopGroup, "loops resource",
                              "No loop effect resource context!\n");
    if (on.voice)
        f.voiceRes = openGroup(voiceResFile, kVoiceGroup, "voice resource",
                               "Laryngitis Error (No voice resource context)!\n");
}

// Needs an open sound group, which initAudio checks. Slot 0 stays null, so playClickSound(0) is
// silent. The samples read here belong to audioFront until releaseAudioFront frees them.
void loadClicks() {
    AudioFront& f = audioFront;
    const char* labels[] = {nullptr, "Click 1", "Click 2"};
    for (int n = 1; n < AudioFront::kClickCount; ++n) {
        const RES_ID id = numberedSound(kClick, uint8_t(n));
        f.clickSize[n] = f.soundRes->size(id);
        f.clickData[n] = static_cast<uint8_t*>(readResourcePtr(f.soundRes, id, labels[n]));
    }
}

// Takes the pointer by reference so that the caller's own field becomes null and a second release
// does nothing.
template <typename T>
void release(T*& pointer) {
    delete pointer;
    pointer = nullptr;
}

// A context is closed through the file or group that opened it, never deleted here; the null left
// behind makes a repeated call harmless.
void closeGroup(ResourceContext*& context) {
    if (context && context->parent())
        context->parent()->closeGroup(context);
    context = nullptr;
}

}  // namespace

// The audio object must exist already. Without drivers no group is opened and no decoder set is
// built, yet the channel switches at the end are still applied.
void initAudio() {
    const SoundSwitches on = readSwitches();
    assert(audio && "audio");
    if (audio->hasDrivers()) {
        buildDecoderSets();
        openGroups(on);
        audio->initBuffers({2, 32768, 65536, 131072, 400000});
        audio->setMusicFades(0, 0, 0);
        audio->setVolumeCallback(attenuateByDistance);
        audio->setVolume(kMusicChannels, false, int8_t(settings.musicVolume));
        audio->setVolume(kVoiceChannel, false, int8_t(settings.voiceVolume));
        // Effects and loops share one volume setting; music and voice have their own.
        audio->setVolume(kSoundChannels | kLoopChannel, false, int8_t(settings.soundVolume));
    }
    if (audio->digitalDriver && audioFront.soundRes)
        loadClicks();
    const SoundSwitches again = readSwitches();
    const std::pair<bool, AudioChannelMask> switches[] = {{again.music, kMusicChannels},
                                                          {again.voice, kVoiceChannel},
                                                          {again.loops, kLoopChannel},
                                                          {again.sound, kSoundChannels}};
    // Channels are only ever turned off here; those of a kind switched on keep the state they had.
    for (const auto& [switchedOn, mask] : switches)
        if (!switchedOn)
            audio->enableChannels(mask, false);
}

// Can be called after a partial or skipped initAudio, since null clicks are passed over and
// deleting a null set does nothing.
void releaseAudioFront() {
    AudioFront& f = audioFront;
    for (int n = 0; n < AudioFront::kClickCount; ++n) {
        if (f.clickData[n])
            RMemFreePtr(f.clickData[n]);
        f.clickData[n] = nullptr;
        f.clickSize[n] = 0;
    }
    // The list holds the addresses of the fields, so release clears the fields in audioFront and
    // not copies of them.
    for (AudioDecoderSet** set : {&f.voiceDecoders, &f.musicDecoders, &f.soundDecoders,
                                  &f.longSoundDecoders, &f.loopDecoders, &f.clickDecoders})
        release(*set);
}

void closeAudioGroups() {
    AudioFront& f = audioFront;
    for (ResourceContext** context :
         {&f.musicRes, &f.soundRes, &f.longSoundRes, &f.loopRes, &f.voiceRes})
        closeGroup(*context);
}
