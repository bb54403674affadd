// The attacks: each swing's choice by the target's height, its strike frame
// and end; shots from a launcher; a wand's spell; casting at each kind of
// target, with the casting motion or the gesture; and the attacks' failed
// checks.
#include "core/random.h"
#include "motion/motionstate.h"
#include "motion/motionupdate.h"
#include "tests/motion/actionfixture.h"
#include "tests/support/core/failed_check.h"

namespace {

// Stages an attacker and a target 30 apart along u and steps the attacker's swings, shots and
// casts, reading the outcome from the shared acts string, the task list and the actors' own
// fields. The recast prototypes only record, so a strike or spell shows up as text and has no
// further effect. Tests that depend on chance seed the generator, and those that run several cases
// put back positions, counters or motions first, as a leftover motion or act would be counted in
// the next case.
class CombatMotionTest : public ActionMotionTest {
protected:
    void SetUp() override {
        ActionMotionTest::SetUp();
        attacker = actor(kBrother);
        target = actor(kVillager);
        attacker->moveWithinParent({440, 232, 0});
        target->moveWithinParent({470, 232, 0});
        recast<ActingProto>(obj(kRock));
        recastActor(attacker);
    }

    Actor* attacker = nullptr;
    Actor* target = nullptr;
};

TEST_F(CombatMotionTest, SwingsChooseByHeightStrikeOnceAndEnd) {
    const struct {
        const char* what;
        bool twoHanded;
        int16_t targetZ, attackerZ;
        // Even swings are the high ones and odd swings the low ones: 0b010101 allows 0, 2 and 4
        // for a target above, 0b101010 allows 1, 3 and 5 for one below, and a level target allows
        // them all.
        uint16_t choices;  // bit k: swing k may be chosen
        bool facingAway;
        int strikeFrame;
    } cases[] = {
        {"one-handed, level", false, 0, 0, 0b11, false, 3},
        {"one-handed, target above", false, 120, 0, 0b01, false, 3},
        {"one-handed, target below", false, 0, 120, 0b10, false, 3},
        {"two-handed, level", true, 0, 0, 0b111111, false, 4},
        {"two-handed, target above", true, 120, 0, 0b010101, false, 4},
        {"two-handed, target below", true, 0, 120, 0b101010, false, 4},
        {"one-handed, turning round first", false, 0, 0, 0b11, true, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (uint32_t seed = 1; seed <= 8; seed++) {
            qzv2::srand(seed);
            acts.clear();
            attacker->moveWithinParent({440, 232, c.attackerZ});
            target->moveWithinParent({470, 232, c.targetZ});
            face(attacker, target);
            // Flipping bit 2 gives the opposite facing, 7 to 3. The four eighths to turn back move
            // the one-handed strike from frame 3 to frame 7 and raise the counter from 10 to 14.
            if (c.facingAway)
                attacker->currentFacing ^= 4;
            MotionTask* t = c.twoHanded ? MotionTask::twoHandedSwing(attacker, target)
                                        : MotionTask::oneHandedSwing(attacker, target);
            // One frame is run by hand, because the choice and the counter are read after it; the
            // + 1 below puts this frame back into the count.
            frame();
            EXPECT_TRUE(c.choices >> t->combatChoice & 1) << int(t->combatChoice);
            EXPECT_EQ(attacker->actionCounter, c.facingAway ? 14 : 10);
            EXPECT_EQ(framesToFirstAct(attacker) + 1, c.strikeFrame);
            // The first argument is the weapon, here the attacker himself. An equal record also
            // means one strike and no blockedBy entry after it.
            EXPECT_EQ(acts,
                      "strike(" + id(kBrother) + "," + id(kBrother) + "," + id(kVillager) + ") ")
                << "bare-handed";
            EXPECT_EQ(actorMoveTask(attacker), nullptr) << "ends in its strike frame";
        }
    }
}

// The attacker's middle (z + half his height) against the target's span:
// level while it lies within, bounds included; high just below its foot,
// low just above its top.
TEST_F(CombatMotionTest, TheSwingsHeightTurnsJustOutsideTheTargetsSpan) {
    const int16_t half = int16_t(attacker->proto()->height / 2);
    const int16_t tall = target->proto()->height;
    // Keeps tall - half above zero, so that the attacker really is raised off the ground in the
    // last two cases.
    ASSERT_GT(tall, half);
    const struct {
        const char* what;
        int16_t attackerZ, targetZ;
        uint16_t choices;
    } cases[] = {
        {"middle at the target's foot", 0, half, 0b11},
        {"middle just below its foot", 0, int16_t(half + 1), 0b01},
        {"middle at its top", int16_t(tall - half), 0, 0b11},
        {"middle just above its top", int16_t(tall - half + 1), 0, 0b10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Gathers the swings chosen over all the seeds. The final comparison is for equality, so a
        // level target must draw both swings within 16 seeds, and no other swing may appear.
        uint16_t seen = 0;
        for (uint32_t seed = 1; seed <= 16; seed++) {
            qzv2::srand(seed);
            attacker->moveWithinParent({440, 232, c.attackerZ});
            target->moveWithinParent({470, 232, c.targetZ});
            face(attacker, target);
            MotionTask* t = MotionTask::oneHandedSwing(attacker, target);
            frame();
            seen = uint16_t(seen | 1 << t->combatChoice);
            // The swing is removed after its first frame, before it can strike. A defence the
            // target may have begun goes as well, and both action counters return to 0, so the
            // next seed starts from the same state.
            t->remove();
            if (MotionTask* defence = actorMoveTask(target))
                defence->remove();
            attacker->actionCounter = 0;
            target->actionCounter = 0;
        }
        EXPECT_EQ(seen, c.choices);
    }
}

TEST_F(CombatMotionTest, AHitInterruptsASwingBeforeItsStrike) {
    face(attacker, target);
    // Left alone, this swing strikes in its fourth frame; after two frames the hit still comes
    // before the strike.
    MotionTask* swing = MotionTask::twoHandedSwing(attacker, target);
    frame();
    frame();
    EXPECT_EQ(MotionTask::acceptHit(attacker, target), swing) << "the same record";
    EXPECT_EQ(framesToEnd(attacker), 2);
    EXPECT_EQ(acts, "") << "the swing never struck";
    EXPECT_EQ(attacker->actionCounter, 2);
    EXPECT_EQ(attacker->currentFacing, 7) << "faces the attacker (+u)";
}

TEST_F(CombatMotionTest, ALauncherShootsOneMissileFromBeforeTheActor) {
    GameObject* quiver = obj(kRock);
    quiver->proto()->flags |= protoMergeable;
    // SetUp recasts only the rock's prototype, so this launcher offers ActingProto::missile only
    // as long as both rocks share that prototype.
    attacker->leftHandObject = kFarRock;
    for (const bool carries : {true, false}) {
        SCOPED_TRACE(carries ? "a missile" : "none");
        // The rock is a stack of three for each pass: a shot takes one and leaves two, while a
        // launcher that offers nothing leaves all three.
        quiver->massCount = 3;
        ActingProto::missile = carries ? kRock : Nothing;
        face(attacker, target);
        MotionTask::fireProjectile(attacker, target);
        EXPECT_EQ(framesToEnd(attacker), 3);
        EXPECT_EQ(quiver->massCount, carries ? 2 : 3);
        const MotionTask* shot = nullptr;
        // The list can hold motions other than the missile's, so it is searched by type; shot
        // stays null when there is none.
        for (MotionTask* t = mTaskList.first(); t; t = mTaskList.next(t))
            shot = t->motionType == motionShot ? t : shot;
        if (!carries) {
            EXPECT_EQ(shot, nullptr);
            continue;
        }
        ASSERT_NE(shot, nullptr);
        EXPECT_EQ(shot->shooter, attacker);
        EXPECT_EQ(shot->targetObj, target);
        // The missile starts both radii ahead of the shooter along u, the way he faces, and at
        // seven eighths of his height, rounded down.
        const int16_t reach = int16_t(attacker->proto()->radius + quiver->proto()->radius);
        EXPECT_EQ(
            shot->object->getLocation(),
            (TilePoint{int16_t(440 + reach), 232, int16_t(attacker->proto()->height * 7 / 8)}));
        EXPECT_EQ(shot->object->IDParent(), attacker->IDParent());
        // Takes the missile's own motion off the list, or the next pass, which expects no shot,
        // would find this one.
        cleanupMotionTasks();
    }
}

TEST_F(CombatMotionTest, AWandCastsItsFirstContentsSpellWithTheWandAsCaster) {
    // Bare-handed, the attacker is its own wand; what he carries is put
    // away first.
    face(attacker, target);
    // The loop takes the first child each time and relies on the deletion to unlink it from the
    // attacker; it ends when childID is Nothing.
    while (attacker->childID != Nothing)
        GameObject::objectAddress(attacker->childID)->deleteObjectRecursive();
    MotionTask::useWand(attacker, target);
    EXPECT_EQ(failedCheckText([&] { framesToEnd(attacker); }),
              "VERIFY failed in motion, line N: (spellProto->containmentSet() & "
              "ProtoObj::isSkill)\n");

    // The failed check broke off the wand's motion partway, so it is cleared before a new one is
    // started.
    cleanupMotionTasks();
    GameObject* spell = obj(kKey);
    recast<ActingSpell>(spell);
    // Puts the spell among the attacker's contents, where it has to be the first child, because
    // the wand casts its first content. The assertion below makes sure of that.
    spell->move(Location{{0, 0, 0}, kBrother});
    ASSERT_EQ(attacker->childID, kKey);
    MotionTask::useWand(attacker, target);
    EXPECT_EQ(framesToFirstAct(attacker), 5);
    EXPECT_EQ(acts, "spellAtObject(" + id(kBrother) + "," + id(kVillager) + ") ");
    EXPECT_EQ(actorMoveTask(attacker), nullptr);
}

TEST_F(CombatMotionTest, AShotWithoutALauncherFailsItsCheck) {
    attacker->leftHandObject = Nothing;
    MotionTask::fireProjectile(attacker, target);
    // Just one frame is run: the launcher is checked in the first frame of the shot.
    EXPECT_EQ(failedCheckText(frame),
              "VERIFY failed in motion, line N: (a->leftHandObject != Nothing)\n");
}

// A launcher that leaves the hand once the shot began shoots nothing, and
// the shot ends as one without a missile does.
TEST_F(CombatMotionTest, ALauncherGoneMidShotShootsNothing) {
    attacker->leftHandObject = kFarRock;
    // A missile is on offer, so the lack of a shot below can only come from the launcher having
    // left the hand.
    ActingProto::missile = kRock;
    face(attacker, target);
    MotionTask::fireProjectile(attacker, target);
    frame();
    attacker->leftHandObject = Nothing;
    // With the frame already run this makes three, the same length as a shot from a launcher that
    // has no missile.
    EXPECT_EQ(framesToEnd(attacker), 2);
    for (MotionTask* t = mTaskList.first(); t; t = mTaskList.next(t))
        EXPECT_NE(t->motionType, motionShot);
}

TEST_F(CombatMotionTest, ACastPerformsOnceAtItsKindOfTarget) {
    // A local prototype whose address is handed to the motions, so it has to outlive the casts;
    // within the loops each cast is expected to end before the next begins.
    ActingSpell spell(*obj(kKey)->proto());
    ActiveItem* item = door();
    ASSERT_NE(item, nullptr);
    const Location there{{440, 300, 0}, attacker->IDParent()};
    const struct {
        const char* what;
        std::function<void()> start;
        std::string performs;
    } cases[] = {
        {"at an object", [&] { MotionTask::castSpellAtObject(attacker, &spell, target); },
         "spellAtObject(" + id(kBrother) + "," + id(kVillager) + ") "},
        {"at a place", [&] { MotionTask::castSpellAtLocation(attacker, &spell, there); },
         "spellAtLocation(" + id(kBrother) + ",440,300) "},
        {"at an active item", [&] { MotionTask::castSpellAtTAG(attacker, &spell, item); },
         "spellAtTAG(" + id(kBrother) + "," + std::to_string(item->thisID()) + ") "},
    };
    // The casting motion: two frames of turning, the opening, three frames
    // of counting; and the gesture of a spell without a mana colour, which
    // performs once the actor faces the target and the gesture, if his
    // appearance has one, has played out.
    for (const uint8_t type : {motionCastSpell, motionTurnTowardObject}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            SCOPED_TRACE(int(type));
            acts.clear();
            c.start();
            MotionTask* t = actorMoveTask(attacker);
            ASSERT_NE(t, nullptr);
            // Forces the kind of motion whatever the start chose for this spell, so that each
            // target is tried with both.
            t->motionType = type;
            // Two eighths off the wanted direction, so both kinds of motion have to turn for two
            // frames before they can perform.
            attacker->currentFacing = uint8_t((t->direction + 2) & 7);
            const int frames = framesToFirstAct(attacker);
            if (type == motionCastSpell)
                EXPECT_EQ(frames, 7);
            else
                EXPECT_GE(frames, 2) << frames;
            EXPECT_EQ(acts, c.performs);
            EXPECT_EQ(actorMoveTask(attacker), nullptr);
        }
    }
    // A plain turn toward an object in the record of a cast casts nothing.
    acts.clear();
    MotionTask::castSpellAtObject(attacker, &spell, target);
    MotionTask::turnTowardObject(attacker, target);
    attacker->currentFacing = uint8_t((actorMoveTask(attacker)->direction + 2) & 7);
    // framesToFirstAct gives -1 as soon as the motion ends without an act, so this says that the
    // turn ran and nothing was cast.
    EXPECT_EQ(framesToFirstAct(attacker), -1);
    EXPECT_EQ(acts, "");
}

}  // namespace
