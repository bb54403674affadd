// The pointer's orders live one press, one game and one centre brother, in
// play on the demo village before the house's open door: a walk clicked, or
// a click over the door that waits to walk there, and at once a load: in the
// game loaded Tamrel stays where the load set him down.
#include <gtest/gtest.h>

#include "core/mainloop.h"
#include "motion/motion.h"
#include "screens/dialogs/optionsdialog.h"
#include "tests/support/demo/play_screen_test.h"
#include "tests/support/demo/play_states.h"
#include "tests/support/demo/played_actions.h"
#include "tests/support/motion/ground.h"
#include "tests/support/screen/fake_host.h"
#include "world/view/mapview.h"
#include "world/view/pointerstate.h"

namespace {

constexpr int16_t kSlot = 1;
// A world step's passes, and six seconds of play.
constexpr int kStepPasses = 8;
constexpr int kSixSeconds = 6 * 72;

class PointerOrderLifeTest : public PlayScreenTest {
protected:
    PointerOrderLifeTest() : PlayScreenTest({.savesHere = true}) {}

    void SetUp() override {
        PlayScreenTest::SetUp();
        machine.closed = true;
        stepClockByPasses(machine);
        openHouseDoor();
        // Tamrel a few steps before the door, his brothers and the beast
        // well away.
        standAt(kTamrel, 27, 14);
        standAt(kOsgarth, 20, 9);
        standAt(kFenwic, 34, 9);
        standAt(kBeast, 36, 4);
        writeSavedGame(kSlot, "before the door");
        beginPlayFromSlot(machine, kSlot);
    }

    static Point16 doorPixel() {
        const ActiveItem::InstanceFields& at = houseDoor()->instance;
        return pixelOf({int16_t(at.u * 16 + 8), int16_t(at.v * 16), int16_t(at.z + 24)}, 0);
    }
    void play(int passes) {
        for (int pass = 0; pass < passes; ++pass)
            runMainLoopPass();
    }
    // The pointer rests there through a world step, then clicks.
    void clickAt(const Point16& p) {
        machine.pushMouseMove(p.x, p.y);
        play(2 * kStepPasses);
        machine.pushMouseButton(0, true);
        play(1);
        machine.pushMouseButton(0, false);
        play(1);
    }
    // The load of the options dialog, as the game does it.
    static void load() {
        clearGameState();
        readSavedGame(kSlot);
        showLoadedGame();
    }

    FakeHost machine;
};

TEST_F(PointerOrderLifeTest, NoWalkClickedBeforeALoadIsMadeInTheGameLoaded) {
    const struct {
        const char* name;
        bool overDoor;
    } cases[] = {{"a quick click on the ground", false}, {"a click over the door", true}};
    const TilePoint saved = object(kTamrel)->getLocation();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        beginPlayFromSlot(machine, kSlot);
        clickAt(c.overDoor ? doorPixel() : pixelOf({int16_t(saved.u + 20), saved.v, saved.z}, 0));
        if (c.overDoor) {
            ASSERT_EQ(pickedInstance, houseDoor());
        } else {
            ASSERT_NE(actorMoveTask(actor(kTamrel)), nullptr) << "the click walks him";
        }
        load();
        play(kSixSeconds);
        EXPECT_EQ(object(kTamrel)->IDParent(), kVillage);
        EXPECT_EQ(object(kTamrel)->getLocation(), saved);
    }
}

}  // namespace
