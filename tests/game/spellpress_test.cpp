// A spell taken in the spells window and pressed on the map the moment the
// pointer comes back from the window, before a world step looks under it:
// every spell of the demo on every kind of target, the pointer having
// rested on the open door of the house before it went into the window, and
// pressed once the caster is ready again or while the take still keeps him
// busy, also in combat with the beast, where the world waits while he is
// idle. Play goes on, and the press acts on what lies under the pointer
// where it is pressed: the spell is cast when it can take that, busy or not,
// and nothing is aimed at the door unless the door was pressed.
#include <gtest/gtest.h>

#include <string>

#include "actors/party/player.h"
#include "core/errors/msgout.h"
#include "core/mainloop.h"
#include "motion/motion.h"
#include "objects/grabinfo.h"
#include "objects/neighbours/magic.h"
#include "objects/prototypes/protos.h"
#include "tests/support/demo/play_screen_test.h"
#include "tests/support/demo/play_states.h"
#include "tests/support/demo/played_actions.h"
#include "tests/support/motion/ground.h"
#include "tests/support/screen/fake_host.h"
#include "world/view/combatstate.h"
#include "world/view/mapview.h"
#include "world/view/pointerstate.h"
#include "world/view/tilemode.h"

namespace {

// The slots of the starts: Tamrel leading, Osgarth leading, and Tamrel
// leading just after a fight with the beast, in combat.
constexpr int16_t kTamrelLeads = 1, kOsgarthLeads = 2, kInCombat = 3;
// Passes the pointer rests on the door: three world steps look under it.
constexpr int kRestPasses = 24;
constexpr int kWindowPasses = 16;
constexpr int kDoublePasses = 2;
constexpr int kPressPasses = 4;
// Long enough for a walk to the target, the cast and its spell to end.
constexpr int kPlayPasses = 600;
constexpr uint16_t kSpellsKey = 0x1F73;
// The centre of the first cell of the spells window, and the cells' width.
constexpr int16_t kFirstCellX = 499, kCellY = 194, kCellWidth = 36;

enum class Target { ground, door, thing, brother, beast };
constexpr Target kTargets[] = {Target::ground, Target::door, Target::thing, Target::brother,
                               Target::beast};
constexpr const char* kTargetNames[] = {"the ground", "the door", "a thing", "a brother",
                                        "the beast"};

struct SpellCase {
    int8_t spell;
    int16_t start;
    // The spell's cell in its caster's spells window.
    int16_t cell;
};

class SpellPressTest : public PlayScreenTest {
protected:
    SpellPressTest() : PlayScreenTest({.savesHere = true, .bufferedMessages = true}) {}

    void SetUp() override {
        PlayScreenTest::SetUp();
        machine.closed = true;
        stepClockByPasses(machine);
        openHouseDoor();
        // The band before the open door, the rock and the beast in view.
        standAt(kTamrel, 27, 16);
        standAt(kOsgarth, 25, 15);
        standAt(kFenwic, 29, 15);
        standAt(kRock, 25, 13);
        standAt(kBeast, 30, 12);
        writeSavedGame(kTamrelLeads, "Tamrel leads");
        // The beast nearer the middle of the view.
        standAt(kBeast, 28, 12);
        noteCombat(kTamrel, kBeast);
        writeSavedGame(kInCombat, "In combat");
        lastFightNoted = 0;
        standAt(kBeast, 30, 12);
        setCenterActor(1);
        writeSavedGame(kOsgarthLeads, "Osgarth leads");
    }

    using PlayScreenTest::pixelOf;
    // The object a target is: none for the ground and the door.
    static ObjectID objectOf(Target target, ObjectID brother) {
        switch (target) {
            case Target::thing:
                return kRock;
            case Target::brother:
                return brother;
            case Target::beast:
                return kBeast;
            default:
                return Nothing;
        }
    }
    // Where a target shows, `brother` the brother aimed at.
    static Point16 pixelOf(Target target, ObjectID brother) {
        const ActiveItem::InstanceFields& at = houseDoor()->instance;
        switch (target) {
            case Target::ground:
                return pixelOf(onGround(24, 12, object(kTamrel)), 0);
            case Target::door:
                return pixelOf({int16_t(at.u * 16 + 8), int16_t(at.v * 16), int16_t(at.z + 24)}, 0);
            case Target::thing:
                return pixelOf(object(kRock)->getLocation(), 4);
            case Target::brother:
                return pixelOf(object(brother)->getLocation(), 12);
            case Target::beast:
                return pixelOf(object(kBeast)->getLocation(), 12);
        }
        return {};
    }

    // Plays `passes` passes of the main loop, noting a cast of the caster
    // and a use or cast of his aimed at the door; false, with the message,
    // when one of them fails, and false when the game no longer runs.
    bool play(int passes) {
        for (int pass = 0; pass < passes; ++pass) {
            try {
                runMainLoopPass();
            } catch (const EngineError&) {
                failure = MessageBufferText();
                return false;
            }
            const MotionTask* motion = actorMoveTask(caster);
            if (!motion)
                continue;
            cast = cast || motion->motionType == motionCastSpell;
            aimedAtDoor =
                aimedAtDoor || motion->useTAG == houseDoor() || motion->targetTAG == houseDoor();
        }
        return runSucceeded && gameRunning;
    }
    void moveTo(const Point16& p) { machine.pushMouseMove(p.x, p.y); }
    void button(bool down) { machine.pushMouseButton(0, down); }

    FakeHost machine;
    Actor* caster = nullptr;
    bool cast = false;
    bool aimedAtDoor = false;
    std::string failure;
};

TEST_F(SpellPressTest, ASpellPressedAsThePointerComesBackFromTheWindowLeavesPlayGoingOn) {
    const SpellCase spells[] = {{kFlameBurst, kTamrelLeads, 0}, {kHeal, kTamrelLeads, 1},
                                {kWard, kTamrelLeads, 2},       {kBolt, kOsgarthLeads, 0},
                                {kFlameBurst, kInCombat, 0},    {kHeal, kInCombat, 1}};
    for (const SpellCase& s : spells)
        for (const Target target : kTargets)
            for (const bool busy : {false, true}) {
                SCOPED_TRACE("spell " + std::to_string(s.spell) + " on " +
                             kTargetNames[size_t(target)] + (busy ? ", busy" : ""));
                beginPlayFromSlot(machine, s.start);
                caster = actorAddress(getCenterActorID());
                cast = aimedAtDoor = false;
                moveTo(pixelOf(Target::door, Nothing));
                ASSERT_TRUE(play(kRestPasses)) << failure;
                ASSERT_EQ(pickedInstance, houseDoor());

                machine.pushKey(kSpellsKey);
                ASSERT_TRUE(play(kWindowPasses)) << failure;
                moveTo({int16_t(kFirstCellX + s.cell * kCellWidth), kCellY});
                ASSERT_TRUE(play(kDoublePasses)) << failure;
                for (const bool down : {true, false, true, false}) {
                    button(down);
                    ASSERT_TRUE(play(kDoublePasses)) << failure;
                }
                // He is busy a moment after taking it.
                for (int pass = 0; pass < kRestPasses * 2 && !mouseInfo.getObject(); pass++)
                    ASSERT_TRUE(play(1)) << failure;
                ASSERT_NE(caster->actionCounter, 0);
                if (!busy) {
                    ASSERT_TRUE(play(kRestPasses * 2)) << failure;
                    ASSERT_EQ(caster->actionCounter, 0);
                }
                const GameObject* held = mouseInfo.getObject();
                ASSERT_NE(held, nullptr);
                ASSERT_EQ(held->proto()->lockType, s.spell);

                // Back onto the map and pressed at once.
                const ObjectID brother = caster->thisID() == kTamrel ? kOsgarth : kTamrel;
                const bool canTake = canTargetWithSkill(
                    caster->thisID(), objectOf(target, brother),
                    target == Target::door ? houseDoor()->thisID() : NoActiveItem, s.spell);
                moveTo(pixelOf(target, brother));
                // In combat the world waits while he is idle, and goes on while
                // the take keeps him busy.
                if (s.start == kInCombat) {
                    ASSERT_TRUE(combatActive);
                    ASSERT_EQ(bool(combatPaused), !busy);
                }
                button(true);
                ASSERT_TRUE(play(kPressPasses)) << failure;
                button(false);
                EXPECT_TRUE(play(kPlayPasses)) << failure;
                EXPECT_EQ(cast, canTake);
                if (target != Target::door) {
                    EXPECT_FALSE(aimedAtDoor);
                }
            }
}

}  // namespace
