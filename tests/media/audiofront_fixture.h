// The audio front end started as the game starts it, on the headless host:
// a sound file and a voice file of the test's own in its folder, the
// [Sound] switches of its settings file, and the audio system made and
// started by the front end.
#pragma once

#include <memory>
#include <string>

#include "core/resources/resfile.h"
#include "media/front/ambience.h"
#include "media/front/audiofront.h"
#include "media/front/music.h"
#include "tests/media/audio_fixture.h"

constexpr RES_ID kCombatFive = MAKE_ID('C', 'B', 'T', 5);
constexpr RES_ID kHuge = MAKE_ID('H', 'U', 'G', 'E');
constexpr RES_ID kWind = MAKE_ID('W', 'I', 'N', 'D');
constexpr RES_ID kWord = MAKE_ID('A', '0', '0', '1');
constexpr RES_ID kTerrainLoop = MAKE_ID('T', 'E', 'R', 1);
constexpr RES_ID kOneShot = MAKE_ID('T', 'E', 'R', 10);

class AudioFrontTest : public AudioTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the settings file with these lines of [Sound] and starts the
    // front end.
    void start(const std::string& soundSection = "");
    // The id that sound channel 4 or 5 played last, 0 for none.
    RES_ID lastSound() const;

private:
    std::unique_ptr<ResourceFile> soundFile_;
    std::unique_ptr<ResourceFile> voiceFile_;
};
