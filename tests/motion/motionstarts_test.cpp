// The starters of turns, flights, uses, drops, fights and casts: the record
// each leaves, the same-type rule and the player flag.
#include <functional>

#include "core/random.h"
#include "magic/speldefs.h"
#include "motion/motionstate.h"
#include "objects/prototypes/protoclasses.h"
#include "tests/motion/motionfixture.h"
#include "tests/support/core/failed_check.h"

namespace {

// Adds two lookups to the motion fixture. The tests below call a starter and then read the record
// it left without running a frame, so what they check is the start alone and not the motion's
// progress.
class MotionStartTest : public MotionTest {
protected:
    // Walks the running tasks from the first and returns the one whose object is `id`, or null
    // when that object has none. It serves mere objects, whose task can't be had through
    // actorMoveTask.
    MotionTask* task(ObjectID id) {
        for (MotionTask* t = mTaskList.first(); t; t = mTaskList.next(t))
            if (t->object == obj(id))
                return t;
        return nullptr;
    }
    // A spell of a mana colour, which casts rather than gestures.
    static ProtoObj* colouredSpell() {
        // Both conditions matter: an entry without a proto can't be handed to a starter, and one
        // of kManaFree would take the gesture's path instead of motionCastSpell.
        for (const SpellDefinition& def : spellDefinitions)
            if (def.proto && def.manaID != kManaFree)
                return def.proto;
        // No spell of a colour was found; the caller has to check for null before it casts.
        return nullptr;
    }
};

// One table row for each starter: the call, the motion type and the exact flags it must leave, and
// a test of the arguments it stored. A new starter is covered by adding a row.
TEST_F(MotionStartTest, EachStarterSetsUpItsRecord) {
    // The beast is no player character, so the expected flags hold no motionPlayer. The player's
    // side has a test of its own below.
    Actor* beast = actor(kBeast);
    GameObject* rock = obj(kRock);
    ActiveItem* item = door();
    ASSERT_NE(item, nullptr);
    const Location there{{100, 200, 8}, WorldBaseID};
    ProtoObj* spell = colouredSpell();
    ASSERT_NE(spell, nullptr);
    // `start` runs the starter on the actor it is given. `holds` looks at the fields peculiar to
    // that starter and stays empty where type and flags say it all. The lambdas capture this
    // test's locals by reference, which works because the table is used up before they go out of
    // scope.
    struct Case {
        const char* what;
        std::function<void(Actor*)> start;
        uint8_t type;
        uint16_t flags;
        std::function<bool(const MotionTask&)> holds;
    } cases[] = {
        {"turn", [](Actor* a) { MotionTask::turn(a, 5); }, motionTurn, motionReset,
         [](const MotionTask& t) { return t.direction == 5; }},
        {"turn toward object", [&](Actor* a) { MotionTask::turnTowardObject(a, rock); },
         motionTurnTowardObject, motionReset,
         [&](const MotionTask& t) { return t.targetObj == rock; }},
        {"climb up", [](Actor* a) { MotionTask::climbUp(a); }, motionClimbUp, motionReset, {}},
        {"climb down",
         [](Actor* a) { MotionTask::climbDown(a); },
         motionClimbDown,
         motionReset,
         {}},
        {"talk", [](Actor* a) { MotionTask::talk(a); }, motionTalk, motionReset, {}},
        {"wait", [](Actor* a) { MotionTask::wait(a); }, motionWait, motionReset, {}},
        {"jump", [](Actor* a) { MotionTask::jump(a); }, motionJump, motionReset,
         [](const MotionTask& t) { return t.velocity.z == 10; }},
        {"use", [&](Actor* a) { MotionTask::useObject(a, rock); }, motionUseObject, motionReset,
         [&](const MotionTask& t) { return t.directObject == rock; }},
        {"use on object", [&](Actor* a) { MotionTask::useObjectOnObject(a, rock, obj(kChest)); },
         motionUseObjectOnObject, motionReset,
         [&](const MotionTask& t) {
             // The object used goes to directObject and what it is used on to indirectObject; the
             // drop onto an object keeps the same order.
             return t.directObject == rock && t.indirectObject == obj(kChest);
         }},
        {"use on item", [&](Actor* a) { MotionTask::useObjectOnTAG(a, rock, item); },
         motionUseObjectOnTAG, motionReset,
         [&](const MotionTask& t) { return t.directObject == rock && t.useTAG == item; }},
        {"use on location", [&](Actor* a) { MotionTask::useObjectOnLocation(a, rock, there); },
         motionUseObjectOnLocation, motionReset,
         [&](const MotionTask& t) {
             // The context is checked beside the point, because a Location is a point together
             // with the world or container it lies in, and both have to reach the record.
             return t.directObject == rock && t.targetLoc == there &&
                    t.targetLoc.context == WorldBaseID;
         }},
        {"use item", [&](Actor* a) { MotionTask::useTAGMotion(a, item); }, motionUseTAG,
         motionReset, [&](const MotionTask& t) { return t.useTAG == item; }},
        {"drop", [&](Actor* a) { MotionTask::dropObject(a, rock, there, 3); }, motionDropObject,
         motionReset,
         [&](const MotionTask& t) {
             // The last argument of a drop, here 3, is kept in the record's counter.
             return t.directObject == rock && t.targetLoc == there && t.counter == 3;
         }},
        {"drop on object",
         [&](Actor* a) { MotionTask::dropObjectOnObject(a, rock, obj(kChest), 2); },
         motionDropObjectOnObject, motionReset,
         [&](const MotionTask& t) {
             return t.directObject == rock && t.indirectObject == obj(kChest) && t.counter == 2;
         }},
        {"drop on item", [&](Actor* a) { MotionTask::dropObjectOnTAG(a, rock, item, there); },
         motionDropObjectOnTAG, motionReset,
         [&](const MotionTask& t) {
             return t.directObject == rock && t.useTAG == item && t.targetLoc == there;
         }},
        {"two-handed swing", [&](Actor* a) { MotionTask::twoHandedSwing(a, rock); },
         motionTwoHandedSwing, motionReset,
         [&](const MotionTask& t) { return t.targetObj == rock; }},
        {"one-handed swing", [&](Actor* a) { MotionTask::oneHandedSwing(a, rock); },
         motionOneHandedSwing, motionReset,
         [&](const MotionTask& t) { return t.targetObj == rock; }},
        {"fire", [&](Actor* a) { MotionTask::fireProjectile(a, rock); }, motionFireProjectile,
         motionReset, [&](const MotionTask& t) { return t.targetObj == rock; }},
        {"wand", [&](Actor* a) { MotionTask::useWand(a, rock); }, motionUseWand, motionReset,
         [&](const MotionTask& t) { return t.targetObj == rock; }},
        {"two-handed parry",
         [&](Actor* a) { MotionTask::twoHandedParry(a, rock, actor(kBrother)); },
         motionTwoHandedParry, motionReset,
         [&](const MotionTask& t) {
             // A parry turns the order round: the attacker is in directObject and the object that
             // parries in indirectObject. defenceFlags starts at 0, so the parry does not block
             // yet.
             return t.directObject == actor(kBrother) && t.indirectObject == rock &&
                    t.defenceFlags == 0;
         }},
        {"one-handed parry",
         [&](Actor* a) { MotionTask::oneHandedParry(a, rock, actor(kBrother)); },
         motionOneHandedParry, motionReset,
         [&](const MotionTask& t) { return t.indirectObject == rock; }},
        {"shield parry", [&](Actor* a) { MotionTask::shieldParry(a, rock, actor(kBrother)); },
         motionShieldParry, motionReset,
         [&](const MotionTask& t) { return t.indirectObject == rock; }},
        {"dodge", [&](Actor* a) { MotionTask::dodge(a, actor(kBrother)); }, motionDodge,
         motionReset, [&](const MotionTask& t) { return t.directObject == actor(kBrother); }},
        {"hit", [&](Actor* a) { MotionTask::acceptHit(a, actor(kBrother)); }, motionAcceptHit,
         motionReset, [&](const MotionTask& t) { return t.directObject == actor(kBrother); }},
        {"stagger", [&](Actor* a) { MotionTask::stagger(a, actor(kBrother)); }, motionStagger,
         motionReset, [&](const MotionTask& t) { return t.directObject == actor(kBrother); }},
        {"die", [](Actor* a) { MotionTask::die(a); }, motionDie, motionReset, {}},
        // A cast takes the record of a gesture at an item: the item is no
        // target of the cast, nor saved with it.
        {"cast at an object after one at an item",
         [&](Actor* a) {
             // The null spell makes this a gesture, which fills targetTAG. The cast that follows
             // gets the same actor's running record, so it must clear targetTAG itself.
             MotionTask::castSpellAtTAG(a, nullptr, item);
             MotionTask::castSpellAtObject(a, spell, rock);
         },
         motionCastSpell, motionReset,
         [&](const MotionTask& t) { return t.targetObj == rock && t.targetTAG == nullptr; }},
        {"cast at a place after one at an item",
         [&](Actor* a) {
             // The same leftover as in the row above, but for a cast at a place, which also has to
             // carry motionTargetLocation so that targetLoc counts as its target.
             MotionTask::castSpellAtTAG(a, nullptr, item);
             MotionTask::castSpellAtLocation(a, spell, there);
         },
         motionCastSpell, motionTargetLocation | motionReset,
         [&](const MotionTask& t) { return t.targetLoc == there && t.targetTAG == nullptr; }},
    };
    for (const Case& c : cases) {
        // Each row needs a record with nothing left over. Without this the one-handed swing could
        // pass on the targetObj that the two-handed swing before it had set to the same rock.
        cleanupMotionTasks();
        c.start(beast);
        const MotionTask* t = actorMoveTask(beast);
        ASSERT_NE(t, nullptr) << c.what;
        EXPECT_EQ(t->motionType, c.type) << c.what;
        // The flags are compared whole, so a flag too many fails as well as a missing one.
        EXPECT_EQ(t->flags, c.flags) << c.what;
        // An empty std::function throws when called, so rows without a check of their own are
        // skipped here.
        if (c.holds) {
            EXPECT_TRUE(c.holds(*t)) << c.what;
        }
    }
}

// Calling a swing again while one runs returns the running record untouched, so a caller can't
// change the target that way. Only a different type of motion takes the new arguments.
TEST_F(MotionStartTest, ARunningMotionOfTheSameTypeKeepsItsArguments) {
    Actor* beast = actor(kBeast);
    MotionTask* t = MotionTask::twoHandedSwing(beast, actor(kBrother));
    // Clears motionReset as if the swing had begun; were the second call to start it afresh, the
    // flag would be back at the check below.
    t->flags = 0;
    EXPECT_EQ(MotionTask::twoHandedSwing(beast, actor(kVillager)), t);
    EXPECT_EQ(t->targetObj, actor(kBrother));
    EXPECT_EQ(t->flags, 0);
    // A new kind replaces it at once.
    MotionTask::oneHandedSwing(beast, actor(kVillager));
    // `t` still points to the actor's record, because a new motion of the same actor reuses it.
    EXPECT_EQ(t->targetObj, actor(kVillager));
    EXPECT_EQ(t->motionType, motionOneHandedSwing);
}

// An actor's own calls on its motion: a stop of its attack on a target ends
// only an attack aimed at that target; an interruption ends any motion
// unless an action is under way (its action counter above 0).
TEST_F(MotionStartTest, AnActorStopsItsAttackOnATargetAndIsInterruptedBetweenActions) {
    Actor* beast = actor(kBeast);
    MotionTask::oneHandedSwing(beast, actor(kVillager));
    // The attack is aimed at the villager, so a stop that names the brother must leave it alone.
    beast->stopAttack(actor(kBrother));
    ASSERT_NE(actorMoveTask(beast), nullptr);
    beast->stopAttack(actor(kVillager));
    EXPECT_EQ(actorMoveTask(beast), nullptr);
    // A turn toward the villager is no attack, so stopAttack leaves it running even though it
    // names the very place the actor turns to. The turn then serves as the motion to interrupt.
    MotionTask::turnTowards(beast, actor(kVillager)->getLocation());
    beast->stopAttack(actor(kVillager));
    ASSERT_NE(actorMoveTask(beast), nullptr);

    // While the counter is 3 the interruption has no effect; at 0 the same call ends the task.
    beast->actionCounter = 3;
    beast->interruptMotion();
    EXPECT_NE(actorMoveTask(beast), nullptr);
    beast->actionCounter = 0;
    beast->interruptMotion();
    EXPECT_EQ(actorMoveTask(beast), nullptr);
    // With no task left, a further interruption changes nothing.
    beast->interruptMotion();
    EXPECT_EQ(actorMoveTask(beast), nullptr);
}

// The exception to the same-type rule: a second turn takes the new direction and a second parry
// restarts, though the parry holds on to its first arguments.
TEST_F(MotionStartTest, TurnsAndDefencesStartAfreshEvenOfTheSameType) {
    Actor* beast = actor(kBeast);
    MotionTask* t = MotionTask::turn(beast, 2);
    // Takes away the mark of a fresh start, so that the check after the second turn shows it being
    // set again.
    t->flags = 0;
    MotionTask::turn(beast, 6);
    EXPECT_EQ(t->direction, 6);
    EXPECT_EQ(t->flags, motionReset);

    // A second parry starts again at its first frame but keeps its attacker.
    MotionTask::oneHandedParry(beast, obj(kRock), actor(kBrother));
    // Puts the parry by hand into its blocking state with the reset used up. The second call has
    // to undo both.
    t->defenceFlags = 1;
    t->flags = 0;
    MotionTask::oneHandedParry(beast, obj(kFarRock), actor(kVillager));
    EXPECT_EQ(t->flags, motionReset);
    EXPECT_EQ(t->defenceFlags, 0);
    // Neither the villager nor the far rock of the second call got in: attacker and parrying
    // object are both those of the first.
    EXPECT_EQ(t->directObject, actor(kBrother));
    EXPECT_EQ(t->indirectObject, obj(kRock));
}

// The direction comes from the offset between the actor's place and the target. Direction 0 is
// toward growing u and v alike, and the count goes on from there by eighths: growing v is 1,
// falling u is 3, growing u is 7, the last before 0 comes round again.
TEST_F(MotionStartTest, TurningTowardAPlaceFacesIt) {
    Actor* beast = actor(kBeast);
    const TilePoint at = beast->getLocation();
    const struct {
        TilePoint offset;
        uint8_t direction;
    } cases[] = {{{40, 40, 0}, 0}, {{0, 40, 0}, 1}, {{-40, 0, 0}, 3}, {{40, 0, 0}, 7}};
    // There is no cleanup between the cases: each turn replaces the direction of the one before in
    // the same record.
    for (const auto& c : cases) {
        MotionTask::turnTowards(beast, at + c.offset);
        EXPECT_EQ(actorMoveTask(beast)->direction, c.direction);
        EXPECT_EQ(actorMoveTask(beast)->motionType, motionTurn);
    }
}

// Directions run from 0 to 7, so 8 is the first value refused. The failed check must also leave
// the beast without a task.
TEST_F(MotionStartTest, ATurnOutsideTheEightDirectionsFails) {
    EXPECT_EQ(failedCheckText([&] { MotionTask::turn(actor(kBeast), 8); }),
              "VERIFY failed in motion, line N: (dir >= 0 && dir < 8)\n");
    EXPECT_EQ(actorMoveTask(actor(kBeast)), nullptr);
}

// The answer of useObject is no sign of success: for the villager it is false although the use has
// started. A player character's start answers true and adds motionPlayer to the flags.
TEST_F(MotionStartTest, PlayerStartersMarkAndAnswerForPlayerCharacters) {
    EXPECT_TRUE(MotionTask::useObject(actor(kBrother), obj(kRock)));
    EXPECT_EQ(actorMoveTask(actor(kBrother))->flags, motionReset | motionPlayer);
    EXPECT_FALSE(MotionTask::useObject(actor(kVillager), obj(kRock)));
    EXPECT_EQ(actorMoveTask(actor(kVillager))->flags, motionReset);
    // The running use goes on, and the starter answers true.
    EXPECT_TRUE(MotionTask::useObject(actor(kVillager), obj(kFarRock)));
    // Though the answer was true, the far rock was not taken up; the record still uses the first
    // rock.
    EXPECT_EQ(actorMoveTask(actor(kVillager))->directObject, obj(kRock));
}

TEST_F(MotionStartTest, DroppingOntoTheCarrierUsesTheObject) {
    // The key is moved into a brother's hands; the chest is a container.
    Actor* brother = actor(kBrother);
    // Both objects go into the first brother's hands, so the cases differ by who is the target and
    // whether the dropped object is a container.
    obj(kKey)->move({{0, 0, 0}, brother->thisID()});
    obj(kChest)->move({{0, 0, 0}, brother->thisID()});
    // The drop becomes a use only when all of this holds: the object is carried, the target is its
    // own carrier, and it is no container. Each of the other three rows breaks one of these
    // conditions and stays a drop.
    const struct {
        const char* what;
        ObjectID dropped;
        ObjectID onto;
        uint8_t type;
    } cases[] = {
        {"carried key onto its carrier", kKey, kBrother, motionUseObject},
        {"carried key onto another brother", kKey, kBrother + 1, motionDropObjectOnObject},
        {"carried chest onto its carrier", kChest, kBrother, motionDropObjectOnObject},
        {"rock on the ground onto a brother", kRock, kBrother, motionDropObjectOnObject},
    };
    // No frame runs between the cases, so nothing is really dropped and the key and chest stay in
    // the brother's hands for the next row.
    for (const auto& c : cases) {
        cleanupMotionTasks();
        MotionTask::dropObjectOnObject(brother, obj(c.dropped), obj(c.onto), 1);
        EXPECT_EQ(actorMoveTask(brother)->motionType, c.type) << c.what;
    }
}

// The flight time is fixed, so the speed follows from the distance. Division leaves a remainder
// along u and v, which the record keeps as fractions to spread over the flight.
TEST_F(MotionStartTest, AThrowToAPlaceFliesFifteenFrames) {
    GameObject* rock = obj(kRock);
    const TilePoint from = rock->getLocation();
    MotionTask* t = MotionTask::throwObjectTo(rock, from + TilePoint{100, -38, 30});
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->motionType, motionThrown);
    EXPECT_EQ(t->flags, 0);
    EXPECT_EQ(t->steps, 15);
    // 100 / 15 is 6 with 10 left, and -38 / 15 is -2 with -8 left, as integer division rounds
    // toward zero. Upward it is the rise per frame plus the number of steps: 30 / 15 + 15 = 17.
    EXPECT_EQ(t->velocity, (TilePoint{6, -2, 17}));
    EXPECT_EQ(t->uFraction, 10);
    EXPECT_EQ(t->vFraction, -8);
    // Fifteen frames of velocity plus the spread fractions reach the place.
    EXPECT_EQ(t->velocity.u * 15 + t->uFraction, 100);
    EXPECT_EQ(t->velocity.v * 15 + t->vFraction, -38);

    // throwObject takes the velocity itself, so it is stored as given.
    MotionTask::throwObject(obj(kFarRock), {1, 2, 3});
    EXPECT_EQ(task(kFarRock)->velocity, (TilePoint{1, 2, 3}));
    EXPECT_EQ(task(kFarRock)->motionType, motionThrown);
}

// A jump would set the upward velocity to 10, so an unchanged -4 shows that the fall was left
// alone.
TEST_F(MotionStartTest, AJumpWhileFallingDoesNothing) {
    Actor* beast = actor(kBeast);
    MotionTask::throwObject(beast, {0, 0, -4});
    MotionTask* t = actorMoveTask(beast);
    MotionTask::jump(beast);
    EXPECT_EQ(t->motionType, motionThrown);
    EXPECT_EQ(t->velocity, (TilePoint{0, 0, -4}));
}

TEST_F(MotionStartTest, AShotAimsAtTheMiddleOfItsTargetAndLeadsAWalker) {
    GameObject* arrow = obj(kFarRock);
    Actor* beast = actor(kBeast);
    // Puts the arrow 120 units from the beast along u at the same height, so that the expected
    // numbers come out whole.
    arrow->move({beast->getLocation() + TilePoint{-120, 0, 0}, WorldBaseID});
    // The aim is at half the target's height, which makes the rise of this shot `half`, as both
    // stand at the same z.
    const int16_t half = int16_t(beast->proto()->height / 2);
    MotionTask* t = MotionTask::shootAt(arrow, actor(kBrother), beast, 20);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->motionType, motionShot);
    // 120 units at a speed of 20 take 6 steps.
    EXPECT_EQ(t->steps, 6);
    // Along u it is 120 / 6 = 20. Upward it is the steps plus the rise per step, as in a throw: a
    // target 60 high would give 6 + 30 / 6 = 11.
    EXPECT_EQ(t->velocity, (TilePoint{20, 0, int16_t(6 + half / 6)}));
    EXPECT_EQ(t->targetObj, beast);
    EXPECT_EQ(t->shooter, actor(kBrother));

    cleanupMotionTasks();
    MotionTask::walkToDirect(beast, beast->getLocation() + TilePoint{0, 200, 0});
    // Set by hand, since no frame has run to give the walk its velocity.
    actorMoveTask(beast)->velocity = {0, 4, 0};
    t = MotionTask::shootAt(arrow, actor(kBrother), beast, 20);
    // The beast still lies straight along u from the arrow, so the 4 along v comes wholly from its
    // walk: in 6 steps it gets 24 units on, and 24 / 6 is 4.
    EXPECT_EQ(t->velocity.v, 4);
}

// A cast of no spell, or of one without a mana colour, is a gesture; a
// spell of a colour is cast.
TEST_F(MotionStartTest, ACastWithoutManaIsAGesture) {
    Actor* brother = actor(kBrother);
    MotionTask::castSpellAtLocation(brother, nullptr,
                                    {brother->getLocation() + TilePoint{-50, 0, 0}, WorldBaseID});
    MotionTask* t = actorMoveTask(brother);
    EXPECT_EQ(t->motionType, motionTurnTowardObject);
    EXPECT_EQ(t->flags, motionTargetLocation | motionReset | motionPlayer);
    // The place is 50 units toward falling u, which is direction 3, the same as in the turn toward
    // a place.
    EXPECT_EQ(t->direction, 3);

    ActiveItem* item = door();
    cleanupMotionTasks();
    EXPECT_TRUE(MotionTask::castSpellAtTAG(brother, nullptr, item));
    t = actorMoveTask(brother);
    EXPECT_EQ(t->flags, motionTargetTAG | motionReset | motionPlayer);
    EXPECT_EQ(t->targetTAG, item);
    // An item's instance counts u and v in tiles of 16 units, while its z is already in units:
    // tile 10 along u lies at 160. The starter stores this point beside targetTAG.
    EXPECT_EQ(t->targetLoc, (TilePoint{int16_t(item->instance.u * 16),
                                       int16_t(item->instance.v * 16), item->instance.z}));
    EXPECT_EQ(t->targetLoc.context, WorldBaseID);

    cleanupMotionTasks();
    // The beast is no player character, so the answer is false although the gesture is under way,
    // as the next check shows.
    EXPECT_FALSE(MotionTask::castSpellAtObject(actor(kBeast), nullptr, brother));
    EXPECT_EQ(actorMoveTask(actor(kBeast))->targetObj, brother);

    // Counts the spells that were really cast; if the table had none of a colour, the loop would
    // pass without testing anything.
    int coloured = 0;
    for (const SpellDefinition& def : spellDefinitions) {
        if (!def.proto || def.manaID == kManaFree)
            continue;
        ++coloured;
        cleanupMotionTasks();
        MotionTask::castSpellAtLocation(brother, def.proto, {brother->getLocation(), WorldBaseID});
        EXPECT_EQ(actorMoveTask(brother)->motionType, motionCastSpell) << int(def.spellID);
    }
    EXPECT_GT(coloured, 0);
}

TEST_F(MotionStartTest, ACastAtAGroupOfItemsFails) {
    // A blank item that is not of activeTypeInstance. A cast at an item takes its place from the
    // instance fields, so other types are refused.
    ActiveItem group{};
    group.itemType = 0;
    EXPECT_EQ(
        failedCheckText([&] { MotionTask::castSpellAtTAG(actor(kBrother), nullptr, &group); }),
        "VERIFY failed in motion, line N: (target.itemType==activeTypeInstance)\n");
}

}  // namespace
