// The house's door of the demo village sounds through the audio front end,
// heard on a sound file of the test's own: a wrong key, a key that turns, and
// the door that opens and shuts.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "tests/support/demo/demo_game_test.h"
#include "tests/support/media/own_sounds.h"
#include "world/activeitems/tileactivity.h"

namespace {

constexpr RES_ID tagSound(uint8_t n) {
    return MAKE_ID('T', 'A', 'G', n);
}

class DoorSoundTest : public DemoGameTest {
protected:
    void SetUp() override {
        DemoGameTest::SetUp();
        sounds.emplace(std::initializer_list<RES_ID>{tagSound(1), tagSound(2), tagSound(3),
                                                     tagSound(4), tagSound(5)});
    }
    void TearDown() override {
        sounds.reset();
        DemoGameTest::TearDown();
    }
    std::optional<OwnSounds> sounds;
    static constexpr uint8_t kDoorKey = 1;
};

TEST_F(DoorSoundTest, TheLockSoundsForAWrongKeyAndForTheRightOne) {
    ActiveItem* door = instanceAt(27, 17, ActiveItem::kindDoor);
    ASSERT_NE(door, nullptr);
    ASSERT_NE(door->instance.flags & ActiveItem::kLocked, 0);
    // Without its script the door's own lock answers.
    door->scriptClassID = 0;
    EXPECT_FALSE(door->acceptLockToggle(kTamrel, kDoorKey + 1));
    EXPECT_EQ(sounds->heard(), std::vector<RES_ID>{tagSound(2)});
    EXPECT_NE(door->instance.flags & ActiveItem::kLocked, 0);
    EXPECT_TRUE(door->acceptLockToggle(kTamrel, kDoorKey));
    EXPECT_EQ(sounds->heard(), std::vector<RES_ID>{tagSound(3)});
    EXPECT_EQ(door->instance.flags & ActiveItem::kLocked, 0);
    // Locked again, the door says so when it is used.
    EXPECT_TRUE(door->acceptLockToggle(kTamrel, kDoorKey));
    EXPECT_EQ(sounds->heard(), std::vector<RES_ID>{tagSound(3)});
    EXPECT_FALSE(door->use(kTamrel));
    EXPECT_EQ(sounds->heard(), std::vector<RES_ID>{tagSound(1)});
}

// The house's door answers its key in its script, as its own lock would be
// heard: the key turns as it unlocks and as it locks, and a wrong key is
// refused.
TEST_F(DoorSoundTest, TheDoorsScriptSoundsTheKeyTurning) {
    ActiveItem* door = instanceAt(27, 17, ActiveItem::kindDoor);
    ASSERT_NE(door, nullptr);
    ASSERT_NE(door->scriptClassID, 0);
    EXPECT_FALSE(door->acceptLockToggle(kTamrel, kDoorKey + 1));
    EXPECT_NE(door->instance.flags & ActiveItem::kLocked, 0);
    EXPECT_TRUE(door->acceptLockToggle(kTamrel, kDoorKey));
    EXPECT_EQ(door->instance.flags & ActiveItem::kLocked, 0);
    EXPECT_EQ(sounds->heard(), std::vector<RES_ID>{tagSound(3)});
    EXPECT_TRUE(door->acceptLockToggle(kTamrel, kDoorKey));
    EXPECT_NE(door->instance.flags & ActiveItem::kLocked, 0);
    EXPECT_EQ(sounds->heard(), std::vector<RES_ID>{tagSound(3)});
}

TEST_F(DoorSoundTest, TheDoorSoundsAsItOpensAndShuts) {
    ActiveItem* door = instanceAt(27, 17, ActiveItem::kindDoor);
    ASSERT_NE(door, nullptr);
    ASSERT_TRUE(door->acceptLockToggle(kTamrel, kDoorKey));
    sounds->heard();
    EXPECT_TRUE(door->use(kTamrel));
    EXPECT_EQ(sounds->heard(), std::vector<RES_ID>{tagSound(4)});
    for (int step = 0; step < 4; step++)
        updateTileActivityTasks();
    ASSERT_EQ(door->getState(), 3);
    EXPECT_TRUE(door->use(kTamrel));
    EXPECT_EQ(sounds->heard(), std::vector<RES_ID>{tagSound(5)});
}

}  // namespace
