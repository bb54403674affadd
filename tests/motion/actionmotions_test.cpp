// Using, dropping and talking: the actor faces what it acts on, the
// operation runs once and the actor is left ready; and every action type
// saved in MOTN loads and saves again alike.
#include <functional>

#include "core/random.h"
#include "motion/motionstate.h"
#include "motion/motionupdate.h"
#include "tests/motion/actionfixture.h"
#include "tests/support/core/chunkfixture.h"
#include "world/activeitems/activeitem.h"

namespace {

// Runs the using, dropping and talking motions of one actor on the demo world and checks the calls
// that reach the rock's recording prototype, the facing the actor ends with and the frames taken.
// A test starts a motion through MotionTask, steps the update frame by frame, then reads the
// shared acts string, which has to be cleared between cases because calls are appended to it. The
// last test steps no frames: it sends each action type through save, cleanup, load and a second
// save, and compares the bytes.
class ActionMotionsTest : public ActionMotionTest {
protected:
    // The base set-up comes first since it builds the world and empties acts. The user's place
    // fixes the facings expected below: from (300, 340) the chest at (300, 300) lies straight down
    // v, facing 5, and (300, 400) straight up v, facing 1. The recast reaches the prototype, so
    // other objects that share the rock's prototype record too.
    void SetUp() override {
        ActionMotionTest::SetUp();
        user = actor(kBrother);
        user->moveWithinParent({300, 340, 0});
        recast<ActingProto>(obj(kRock));
    }

    Actor* user = nullptr;
};

TEST_F(ActionMotionsTest, UsesAndDropsFaceTheirTargetThenActOnce) {
    GameObject* rock = obj(kRock);
    GameObject* chest = obj(kChest);  // at (300, 300): straight down v
    ActiveItem* item = door();
    ASSERT_NE(item, nullptr);
    const std::string tag = std::to_string(item->thisID());
    const Location there{{300, 400, 0}, user->IDParent()};  // straight up v
    const std::string r = id(kRock), b = id(kBrother), c = id(kChest);
    const struct {
        const char* what;
        std::function<void()> start;
        std::string acts;
        int facing;  // -1: no turn
    } cases[] = {
        {"use", [&] { MotionTask::useObject(user, rock); }, "use(" + r + "," + b + ") ", -1},
        {"use on object", [&] { MotionTask::useObjectOnObject(user, rock, chest); },
         "useOn(" + r + "," + b + "," + c + ") ", 5},
        {"use on item", [&] { MotionTask::useObjectOnTAG(user, rock, item); },
         "useOnTAI(" + r + "," + b + "," + tag + ") ", -1},
        {"use on place", [&] { MotionTask::useObjectOnLocation(user, rock, there); },
         "useOnLocation(" + r + "," + b + ",300,400) ", 1},
        {"use item", [&] { MotionTask::useTAGMotion(user, item); }, "", -1},
        {"drop a stack of 5", [&] { MotionTask::dropObject(user, rock, there, 5); },
         "drop(" + r + "," + b + ",300,5) ", 1},
        {"drop on object", [&] { MotionTask::dropObjectOnObject(user, rock, chest, 2); },
         "dropOn(" + r + "," + b + "," + c + ",2) ", 5},
        {"drop on item", [&] { MotionTask::dropObjectOnTAG(user, rock, item, there); },
         "dropOnTAI(" + r + "," + b + "," + tag + ",300,1) ", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        acts.clear();
        // Starts three eighths away from the wanted facing, wrapped to 0..7: for 5 it is (5 + 3) &
        // 7 = 0, for 1 it is 4. The turn then takes three frames and the operation a fourth.
        user->currentFacing = uint8_t(c.facing < 0 ? 0 : (c.facing + 3) & 7);
        c.start();
        const int frames = framesToEnd(user);
        if (c.facing >= 0) {
            EXPECT_EQ(frames, 4) << "three eighths to turn";
            EXPECT_EQ(user->currentFacing, c.facing);
        } else {
            // framesToEnd gives -1 for a motion still running after its limit, so the lower bound
            // also rejects a motion that never ends.
            EXPECT_GE(frames, 1);
            EXPECT_LE(frames, 5);
        }
        // The whole record is compared, so a second run of the operation or a call to another one
        // fails too. For the use of the active item the record stays empty, as no recording
        // prototype takes part.
        EXPECT_EQ(acts, c.acts);
        EXPECT_EQ(user->actionCounter, 2);
        EXPECT_EQ(user->moveTask, 0u);
    }
}

// A use that starts another motion of the user.
class WaitingUse : public ActingProto {
public:
    using ActingProto::ActingProto;
    // Called from within the running use, so the wait is started while the update is still
    // handling the user's motion.
    bool setUseCursor(ObjectID, ObjectID enactor) override {
        MotionTask::wait(actorAddress(enactor));
        return true;
    }
};

TEST_F(ActionMotionsTest, AUseThatStartsAnotherMotionGoesOnAsThatMotion) {
    recast<WaitingUse>(obj(kRock));
    // Holds the user's record before the use is started. The pointer comparison below shows that
    // the use, and then the wait started inside it, go on in this same record and don't get a new
    // one.
    MotionTask* use = MotionTask::newTask(user);
    MotionTask::useObject(user, obj(kRock));
    frame();
    EXPECT_EQ(actorMoveTask(user), use);
    EXPECT_EQ(use->motionType, motionWait);
}

TEST_F(ActionMotionsTest, TalkGesturesUntilItIsFinished) {
    // A fixed seed makes the countdowns the same on each run, so that twelve frames are known to
    // be enough for a -1 to turn up.
    qzv2::srand(7);
    MotionTask* talk = MotionTask::talk(user);
    std::string countdowns;
    for (int n = 0; n < 12; n++) {
        frame();
        countdowns += std::to_string(user->idleCountdown) + " ";
    }
    EXPECT_EQ(actorMoveTask(user), talk) << "a talk has no end of its own";
    EXPECT_NE(countdowns.find("-1"), std::string::npos) << countdowns;
    // No frame runs between this call and the checks: the talk has to end at once, and it leaves
    // the action counter at 0, not at the 2 that uses and drops leave.
    talk->finishTalking();
    EXPECT_EQ(actorMoveTask(user), nullptr);
    EXPECT_EQ(user->actionCounter, 0);
}

TEST_F(ActionMotionsTest, EveryActionTypeSavesLoadsAndSavesAgainAlike) {
    GameObject* rock = obj(kRock);
    GameObject* chest = obj(kChest);
    Actor* other = actor(kVillager);
    ActiveItem* item = door();
    const Location there{{300, 400, 8}, user->IDParent()};
    const std::function<void()> starts[] = {
        [&] { MotionTask::talk(user); },
        [&] { MotionTask::useObject(user, rock); },
        [&] { MotionTask::useObjectOnObject(user, rock, chest); },
        [&] { MotionTask::useObjectOnTAG(user, rock, item); },
        [&] { MotionTask::useObjectOnLocation(user, rock, there); },
        [&] { MotionTask::useTAGMotion(user, item); },
        [&] { MotionTask::dropObject(user, rock, there, 5); },
        [&] { MotionTask::dropObjectOnObject(user, rock, chest, 2); },
        [&] { MotionTask::dropObjectOnTAG(user, rock, item, there); },
        [&] { MotionTask::twoHandedSwing(user, other); },
        [&] { MotionTask::oneHandedSwing(user, other); },
        [&] { MotionTask::fireProjectile(user, other); },
        [&] { MotionTask::castSpellAtLocation(user, nullptr, there); },
        [&] { MotionTask::useWand(user, other); },
        [&] { MotionTask::twoHandedParry(user, chest, other); },
        [&] { MotionTask::oneHandedParry(user, chest, other); },
        [&] { MotionTask::shieldParry(user, chest, other); },
        [&] { MotionTask::dodge(user, other); },
        [&] { MotionTask::acceptHit(user, other); },
        [&] { MotionTask::stagger(user, other); },
        [&] { MotionTask::die(user); },
    };
    // Runs parallel to starts, 21 entries each: starts[0], the talk, is type 8, and starts[1] to
    // starts[20] are types 17 to 36. A new start needs its type at the same index.
    const uint8_t types[] = {8,  17, 18, 19, 20, 21, 22, 23, 24, 25, 26,
                             27, 28, 29, 30, 31, 32, 33, 34, 35, 36};
    for (size_t i = 0; i < std::size(starts); i++) {
        SCOPED_TRACE(int(types[i]));
        // Each pass begins with an empty task list, so the motions of the type before don't get
        // into the bytes saved for this one.
        cleanupMotionTasks();
        starts[i]();
        MotionTask* t = actorMoveTask(user);
        ASSERT_NE(t, nullptr);
        t->motionType = types[i];  // a cast of a spell without mana is a turn
        // Non-zero values, so that a load which left one of these saved fields at zero would show
        // up as different bytes in the second save.
        t->direction = 3;
        t->counter = 6;
        t->combatChoice = 1;
        if (t->isDefense())
            t->defenceFlags = 1;
        const std::string first = ChunkFixture().written(saveMotionTasks);
        cleanupMotionTasks();
        ChunkFixture().read(chunkId("MOTN"), first, loadMotionTasks);
        // Looked up afresh through the actor: the cleanup has ended the earlier record, and the
        // old pointer must not be used after it.
        t = actorMoveTask(user);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->motionType, types[i]);
        EXPECT_EQ(ChunkFixture().written(saveMotionTasks), first);
    }
}

}  // namespace
