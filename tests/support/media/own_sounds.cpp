/*
 * Writes one tone per id to a resource file in the working folder, opens it and points the audio
 * front end at its group. Later, the last ids of the sound channels tell what was started, and the
 * destructor puts the game's own group back.
 */
#include "tests/support/media/own_sounds.h"

#include "media/audio/audio.h"
#include "media/front/audiofront.h"
#include "tools/lib/resources/hreswriter.h"

namespace {

constexpr RES_ID kSoundGroup = MAKE_ID('L', 'O', 'U', 'D');

// A tenth of a second of a square wave, 16-bit mono.
std::vector<uint8_t> shortTone() {
    std::vector<uint8_t> bytes;
    for (int i = 0; i < 2205; ++i) {
        // The level flips every 25 samples: 0 to 24 give -8000, 25 to 49 give 8000.
        const int16_t v = (i / 25) % 2 ? 8000 : -8000;
        bytes.push_back(uint8_t(v));
        bytes.push_back(uint8_t(v >> 8));
    }
    return bytes;
}

void silence() {
    audio->stopAll();
    audio->endSilence();
}

}  // namespace

OwnSounds::OwnSounds(std::initializer_list<RES_ID> ids) {
    HresWriter writer;
    writer.addGroup(kSoundGroup);
    for (RES_ID id : ids)
        writer.addResource(id, shortTone());
    writer.write("OWNSOUND.HRS");
    file_ = std::make_unique<ResourceFile>("OWNSOUND.HRS", ".\\", "own sounds");
    group_ = file_->openGroup(kSoundGroup, "own sounds");
    gameGroup_ = audioFront.soundRes;
    audioFront.soundRes = group_;
    silence();
}

OwnSounds::~OwnSounds() {
    // The channels stop and the front end gets its old group back before this one closes, so it is
    // never left pointing at a closed group.
    silence();
    audioFront.soundRes = gameGroup_;
    file_->closeGroup(group_);
}

std::vector<RES_ID> OwnSounds::heard() {
    std::vector<RES_ID> ids;
    for (int channel = AudioInterface::kFirstSoundChannel; channel < audio->channelCount; ++channel)
        if (channel != audio->loopChannel && channel != audio->voiceChannel &&
            audio->channelLastId[channel] != 0)
            ids.push_back(audio->channelLastId[channel]);
    silence();
    return ids;
}
