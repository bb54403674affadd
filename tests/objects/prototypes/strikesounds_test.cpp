// A strike sounds through the audio front end, heard on a sound file of the
// test's own: the striker's entry of the object sound table gives the sound
// of a hit by what the struck thing chooses from it, and of a miss by its
// fourth byte. The demo's actors strike bare-handed, through the same strike
// code as weapons.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "actors/record/actor.h"
#include "objects/prototypes/protos.h"
#include "tests/support/demo/demo_game_test.h"
#include "tests/support/media/own_sounds.h"

namespace {

constexpr RES_ID combatSound(uint8_t n) {
    return MAKE_ID('C', 'B', 'T', n);
}

class StrikeSoundTest : public DemoGameTest {
protected:
    void SetUp() override {
        DemoGameTest::SetUp();
        sounds.emplace(std::initializer_list<RES_ID>{combatSound(1), combatSound(2), combatSound(3),
                                                     combatSound(4)});
        beast = actor(kBeast);
        beast->effStats.vitality = 100;
        beastFlags = beast->proto()->flags;
    }
    void TearDown() override {
        beast->proto()->flags = beastFlags;
        sounds.reset();
        DemoGameTest::TearDown();
    }
    // The four sounds of the brothers' entry of the table.
    static uint8_t* brothersSounds() {
        const uint8_t entry = actor(kTamrel)->proto()->soundEntry;
        return objectSoundFXTable + 4 * entry;
    }

    std::optional<OwnSounds> sounds;
    Actor* beast = nullptr;
    uint16_t beastFlags = 0;
};

TEST_F(StrikeSoundTest, AHitSoundsWhatTheStruckActorChoosesFromTheStrikersEntry) {
    ASSERT_LT(actor(kTamrel)->proto()->soundEntry, objectSoundFXEntries);
    uint8_t* entry = brothersSounds();
    entry[0] = 1;
    entry[1] = 2;
    const struct {
        uint16_t flags;
        std::vector<RES_ID> heard;
    } cases[] = {
        {0, {combatSound(1)}},
        {0x1000, {combatSound(2)}},  // the second hit sound
        {0x2000, {}},                // silent when hit
    };
    for (const auto& c : cases) {
        beast->proto()->flags = c.flags;
        ASSERT_TRUE(actor(kTamrel)->proto()->damageAction(kTamrel, kTamrel, kBeast));
        EXPECT_EQ(sounds->heard(), c.heard) << c.flags;
    }
}

TEST_F(StrikeSoundTest, AMissSoundsTheFourthByteAndAZeroIsSilent) {
    uint8_t* entry = brothersSounds();
    for (uint8_t miss : {4, 0}) {
        entry[3] = miss;
        // A draw that misses whatever the chance to hit.
        seedNextRoll([](int r) { return r % 100 == 99; });
        EXPECT_FALSE(actor(kTamrel)->proto()->strike(kTamrel, kTamrel, kBeast));
        EXPECT_EQ(sounds->heard(),
                  miss ? std::vector<RES_ID>{combatSound(miss)} : std::vector<RES_ID>{});
    }
}

}  // namespace
