// Map-view input on a new game of the demo world: the intent chosen for what
// lies under the pointer, and the orders that presses, releases, double
// clicks and the other button give the centre actor.
#include <functional>
#include <optional>

#include "actors/party/player.h"
#include "core/panels/gevent.h"
#include "core/panels/gpointer.h"
#include "core/time/gameclock.h"
#include "motion/input/mapviewinput.h"
#include "objects/grabinfo.h"
#include "objects/prototypes/protos.h"
#include "tests/motion/input/pressedat.h"
#include "tests/motion/motionfixture.h"
#include "tests/support/screen/panel_fixture.h"
#include "world/neighbours/motion.h"
#include "world/view/mapview.h"
#include "world/view/mapviewarea.h"
#include "world/view/pointerstate.h"
#include "world/view/tilemode.h"

namespace {

class MapViewInputTest : public MotionTest {
protected:
    static constexpr TilePoint kFar{440, 328, 0};
    static constexpr TilePoint kNear{448, 240, 0};

    void SetUp() override {
        MotionTest::SetUp();
        resetPointerState();
        uiKeysEnabled = 1;
        mouseInfo.doable = 1;
        mouseInfo.setIntent(intentPlain);
        gameTime = GameClock();
        gameTime = kStartTick;
    }
    void TearDown() override {
        mouseInfo.replaceObject();
        resetPointerState();
        uiKeysEnabled = 1;
        MotionTest::TearDown();
    }

    static constexpr uint32_t kStartTick = 1000;
    static Actor* centre() { return actor(kBrother); }
    static MotionTask* centreTask() { return actorMoveTask(centre()); }
    static void at(uint32_t ticks) { gameTime = kStartTick + ticks; }
    static void place(ObjectID id, const TilePoint& p) {
        obj(id)->move(Location{p, currentWorld->thisID()});
    }
    // What the last pick found under the pointer, where the presses land.
    static void pointAt(ObjectID under, const TilePoint& surface = kNear,
                        ActiveItem* item = nullptr) {
        pickMadeWherePressed();
        objUnderPointer = under;
        pickedSurface = pickedHit = surface;
        pickedInstance = item;
    }
    static void send(uint8_t type, int32_t value = 0, Point16 where = pressedAt()) {
        gEvent event{nullptr, type, where, value, nullptr};
        mapViewMouse(event);
    }
    static void click() {
        send(eventHit);
        send(eventRelease);
    }
};

TEST_F(MapViewInputTest, TheIntentFollowsWhatIsUnderThePointerAndWhatIsHeld) {
    const TilePoint beside{452, 232, 0};
    const struct {
        const char* name;
        std::function<void()> setUp;
        uint8_t intent;
        int16_t doable;
        std::optional<TilePoint> walkTarget;
    } cases[] = {
        {"open ground", [] { pointAt(Nothing, kFar); }, intentPlain, 1, kFar},
        {"a light object in reach",
         [&] {
             place(kRock, beside);
             pointAt(kRock);
         },
         intentTake, 1, std::nullopt},
        {"a light object out of reach", [] { pointAt(kRock); }, intentTake, 0, std::nullopt},
        {"an object of the heaviest takeable mass",
         [&] {
             place(kRock, beside);
             obj(kRock)->proto()->mass = 200;
             pointAt(kRock);
         },
         intentTake, 1, std::nullopt},
        {"a heavy object",
         [&] {
             place(kRock, beside);
             obj(kRock)->proto()->mass = 201;
             pointAt(kRock);
         },
         intentNoTake, 1, std::nullopt},
        {"a living villager", [] { pointAt(kVillager); }, intentPlain, 1, obj(kVillager)->location},
        {"a dead villager",
         [] {
             actor(kVillager)->effStats.vitality = 0;
             pointAt(kVillager);
         },
         intentNoTake, 1, std::nullopt},
        {"a hostile in range of the aggressive centre",
         [&] {
             place(kBeast, beside);
             setAggression(0, true);
             pointAt(kBeast);
         },
         intentAttack, 1, std::nullopt},
        {"a hostile out of range of the aggressive centre",
         [] {
             setAggression(0, true);
             pointAt(kBeast);
         },
         intentPlain, 1, obj(kBeast)->location},
        {"a brother of the aggressive centre",
         [] {
             setAggression(0, true);
             pointAt(kOsgarth);
         },
         intentPlain, 1, std::nullopt},
        {"open ground while the centre is busy",
         [] {
             centre()->actionCounter = 3;
             pointAt(Nothing, kFar);
         },
         intentPlain, 0, kFar},
        {"an active item", [] { pointAt(Nothing, kFar, door()); }, intentPlain, 1, kFar},
        {"a held object used on an object in range",
         [&] {
             place(kRock, beside);
             mouseInfo.copyObjectID(kFarRock, intentUseOn, 1);
             pointAt(kRock);
         },
         intentUseOn, 1, std::nullopt},
        {"a held object used on an object out of range",
         [] {
             mouseInfo.copyObjectID(kFarRock, intentUseOn, 1);
             pointAt(kRock);
         },
         intentUseOn, 0, std::nullopt},
        {"a held object used on the ground",
         [] {
             mouseInfo.copyObjectID(kFarRock, intentUseOn, 1);
             pointAt(Nothing);
         },
         intentUseOn, 1, std::nullopt},
        {"a held object to drop over an object",
         [] {
             mouseInfo.copyObjectID(kFarRock, intentHolding, 1);
             pointAt(kRock);
         },
         intentHolding, 1, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        c.setUp();
        updatePointerIntent();
        EXPECT_EQ(mouseInfo.intent, c.intent);
        EXPECT_EQ(mouseInfo.doable, c.doable);
        if (c.walkTarget) {
            EXPECT_EQ(walkTarget, *c.walkTarget);
        }
    }
}

// A quick click farther than 24 units (the larger of |du| and |dv| plus half
// the smaller) walks along a searched path, a nearer one straight there.
TEST_F(MapViewInputTest, AQuickClickWalksAlongAPathWhenFarAndStraightWhenNear) {
    const struct {
        TilePoint target;
        bool pathed;
    } cases[] = {
        {kFar, true},          {kNear, false},         {{440, 256, 0}, false},  // 24 straight ahead
        {{440, 257, 0}, true}, {{456, 248, 0}, false},                          // 16 + 16 / 2
        {{457, 248, 0}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int{c.target.u} << "," << int{c.target.v});
        pointAt(Nothing, c.target);
        updatePointerIntent();
        click();
        MotionTask* walk = centreTask();
        ASSERT_NE(walk, nullptr);
        EXPECT_EQ(walk->motionType, motionWalk);
        // A searched path leads to the middle of the target's tile.
        const TilePoint tileMiddle{int16_t((c.target.u & ~15) + 8), int16_t((c.target.v & ~15) + 8),
                                   c.target.z};
        EXPECT_EQ(walk->finalTarget, c.pathed ? tileMiddle : c.target);
        EXPECT_EQ((walk->flags & motionPathFind) != 0, c.pathed);
        walk->remove();
    }
}

// Holding the button walks straight at once, re-aims at the pointer every
// 36 ticks, and a release after 36 ticks ends the walk.
TEST_F(MapViewInputTest, HoldingTheButtonSteersTheWalkAndALongReleaseEndsIt) {
    pointAt(Nothing, kFar);
    updatePointerIntent();
    send(eventHit);
    ASSERT_NE(centreTask(), nullptr);
    EXPECT_EQ(centreTask()->finalTarget, kFar);
    EXPECT_EQ(centreTask()->flags & motionPathFind, 0);

    const TilePoint turned{520, 300, 0};
    pointAt(Nothing, turned);
    at(20);
    updatePointerIntent();
    EXPECT_EQ(centreTask()->finalTarget, kFar);
    at(40);
    updatePointerIntent();
    EXPECT_EQ(centreTask()->finalTarget, turned);

    send(eventRelease);
    EXPECT_EQ(centreTask(), nullptr);
}

// A held straight walk that ends where it set off (its first step blocked)
// gives way to a searched walk. As the walker passes a trunk, the ground
// under the pointer flickers between the trunk and the ground behind it, or
// a trunk comes between the view and that ground: the searched walk is
// aimed anew only at ground a tile's width from where it was aimed, not at
// the foot of a face the pick meets, else each flicker would search again
// and turn him round. Nor is it aimed anew while the pointer stays still:
// the view, following him round, slides other ground under it.
TEST_F(MapViewInputTest, AHeldButtonsSearchedWalkIsAimedAnewOnlyAtGroundATilesWidthOn) {
    pointAt(Nothing, kFar);
    updatePointerIntent();
    send(eventHit);
    for (int blocked = 0; blocked < 2; ++blocked) {
        ASSERT_NE(centreTask(), nullptr);
        EXPECT_EQ(centreTask()->flags & motionPathFind, 0);
        centreTask()->remove();
        updatePointerIntent();
    }
    ASSERT_NE(centreTask(), nullptr);
    EXPECT_NE(centreTask()->flags & motionPathFind, 0);
    EXPECT_EQ(centreTask()->finalTarget, kFar);

    const struct {
        TilePoint moved;
        bool pointerMoved, onAFace, aimedAnew;
    } cases[] = {
        {{9, 9, 0}, true, false, false}, {{15, 0, 0}, true, false, false},
        {{48, 0, 0}, true, true, false}, {{40, 0, 0}, false, false, false},
        {{16, 0, 0}, true, false, true},
    };
    uint32_t ticks = 0;
    TilePoint aim = kFar;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int{c.moved.u} << "," << int{c.moved.v});
        if (c.pointerMoved)
            send(eventMove, 0, {100, 100});
        pointAt(Nothing, kFar + c.moved);
        if (c.onAFace)
            pickedHit = pickedSurface + TilePoint{1, 1, 16};
        at(ticks += 40);
        updatePointerIntent();
        ASSERT_NE(centreTask(), nullptr);
        if (c.aimedAnew)
            aim = kFar + c.moved;
        EXPECT_EQ(centreTask()->finalTarget, aim);
    }
}

// Over an active item the walk waits 36 ticks: a release makes it a walk
// along a path; a double click in that time uses the item instead.
TEST_F(MapViewInputTest, AClickOverAnActiveItemWaitsAndADoubleClickUsesTheItem) {
    pointAt(Nothing, kFar, door());
    updatePointerIntent();
    click();
    serveDeferredWalk();
    EXPECT_EQ(centreTask(), nullptr);
    at(40);
    serveDeferredWalk();
    ASSERT_NE(centreTask(), nullptr);
    EXPECT_EQ(centreTask()->finalTarget, kFar);
    EXPECT_NE(centreTask()->flags & motionPathFind, 0);
    centreTask()->remove();

    // The double click needs the item within 32 units.
    const ActiveItem::InstanceFields& spot = door()->instance;
    place(kBrother, {int16_t(spot.u * 16 + 8), int16_t(spot.v * 16 - 20), int16_t(spot.z)});
    at(50);
    click();
    send(eventDoubleClick);
    send(eventRelease);
    ASSERT_NE(centreTask(), nullptr);
    EXPECT_EQ(centreTask()->motionType, motionUseTAG);
    EXPECT_EQ(centreTask()->useTAG, door());
    at(100);
    serveDeferredWalk();
    EXPECT_EQ(centreTask()->motionType, motionUseTAG);
}

// A press on a light object in reach takes it onto the pointer, which then
// shows the object; the release walks nowhere. A press on the ground then
// drops it there.
TEST_F(MapViewInputTest, APressTakesAnObjectInReachAndTheNextDropsIt) {
    const TilePoint beside{452, 232, 0};
    place(kRock, beside);
    pointAt(kRock);
    updatePointerIntent();
    click();
    EXPECT_EQ(mouseInfo.getObjectId(), kRock);
    EXPECT_EQ(mouseInfo.intent, intentHolding);
    EXPECT_NE(mouseInfo.pointerMap.data, nullptr);
    ASSERT_NE(centreTask(), nullptr);
    EXPECT_EQ(centreTask()->motionType, motionTurn);
    centreTask()->remove();

    pointAt(Nothing, kNear);
    updatePointerIntent();
    click();
    EXPECT_EQ(mouseInfo.getObjectId(), Nothing);
    ASSERT_NE(centreTask(), nullptr);
    EXPECT_EQ(centreTask()->motionType, motionDropObject);
    EXPECT_EQ(centreTask()->directObject, obj(kRock));
    EXPECT_EQ(TilePoint(centreTask()->targetLoc), kNear);
}

// A press with an object on the pointer lets go of it and gives the motion
// that its intent and what lies under the pointer ask for; a use that cannot
// be done lets go of it all the same, with no motion.
TEST_F(MapViewInputTest, APressWithAHeldObjectUsesOrDropsItWhereThePointerIs) {
    const TilePoint beside{452, 232, 0};
    const struct {
        const char* name;
        uint8_t intent;
        bool nearRock, overRock, overDoor;
        uint8_t motion;  // 0 for none
    } cases[] = {
        {"used on an object in range", intentUseOn, true, true, false, motionUseObjectOnObject},
        {"used on an object out of range", intentUseOn, false, true, false, 0},
        {"dropped on an object", intentHolding, false, true, false, motionDropObjectOnObject},
        {"dropped on an active item", intentHolding, false, false, true, motionDropObjectOnTAG},
        {"used on the ground", intentUseOn, false, false, false, motionUseObjectOnLocation},
        {"dropped on the ground", intentHolding, false, false, false, motionDropObject},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        if (c.nearRock)
            place(kRock, beside);
        mouseInfo.copyObjectID(kFarRock, c.intent, 1);
        pointAt(c.overRock ? kRock : Nothing, kNear, c.overDoor ? door() : nullptr);
        updatePointerIntent();
        send(eventHit);
        EXPECT_EQ(mouseInfo.getObjectId(), Nothing);
        EXPECT_EQ(pressConsumed, 1);
        MotionTask* task = centreTask();
        EXPECT_EQ(task ? task->motionType : 0, c.motion);
        if (task) {
            EXPECT_EQ(task->directObject, obj(kFarRock));
        }
    }
}

TEST_F(MapViewInputTest, TheOtherButtonTogglesABrothersAggressionOnly) {
    pointAt(kOsgarth);
    send(eventAltHit);
    EXPECT_TRUE(isAggressive(1));
    send(eventAltHit);
    EXPECT_FALSE(isAggressive(1));
    pointAt(kVillager);
    send(eventAltHit);
    EXPECT_FALSE(isAggressive(0));
}

// A press on a living brother makes him the centre; on a hostile in range of
// the aggressive centre it attacks, and holding the button attacks again
// every step.
TEST_F(MapViewInputTest, APressPicksABrotherOrAttacksAndHoldingKeepsAttacking) {
    pointAt(kOsgarth);
    updatePointerIntent();
    send(eventHit);
    EXPECT_EQ(getCenterActorPlayerID(), 1);
    send(eventRelease);
    EXPECT_EQ(actorMoveTask(actor(kOsgarth)), nullptr);

    // The first brother takes the centre back to fight.
    setCenterActor(0);
    place(kBeast, {452, 232, 0});
    setAggression(0, true);
    pointAt(kBeast);
    updatePointerIntent();
    send(eventHit);
    const MotionTask* swing = centreTask();
    ASSERT_NE(swing, nullptr);
    EXPECT_TRUE(swing->isAttack());
    EXPECT_EQ(swing->targetObj, obj(kBeast));
    updatePointerIntent();
    EXPECT_EQ(centreTask(), swing) << "held: the attack goes on";
    EXPECT_TRUE(swing->isAttack());
}

// A double click uses a living actor only with a take intent: the aggressive
// centre's attack on a hostile goes on. A dead actor is used whatever the
// intent.
TEST_F(MapViewInputTest, ADoubleClickUsesAnActorOnlyWithATakeIntentOrWhenDead) {
    place(kBeast, {452, 232, 0});
    setAggression(0, true);
    pointAt(kBeast);
    struct Case {
        uint8_t intent;
        bool dead;
        bool used;
    };
    for (const Case& c : {Case{intentAttack, false, false}, Case{intentPlain, false, false},
                          Case{intentTake, false, true}, Case{intentNoTake, false, true},
                          Case{intentAttack, true, true}, Case{intentPlain, true, true}}) {
        SCOPED_TRACE(testing::Message() << int(c.intent) << (c.dead ? " dead" : " living"));
        actor(kBeast)->effStats.vitality = c.dead ? 0 : 10;
        mouseInfo.setIntent(c.intent);
        send(eventDoubleClick);
        MotionTask* task = centreTask();
        EXPECT_EQ(task && task->motionType == motionUseObject, c.used);
        if (task)
            task->remove();
    }
}

TEST_F(MapViewInputTest, NothingIsOrderedWhileTheInterfaceKeysAreOff) {
    pointAt(Nothing, kFar);
    updatePointerIntent();
    uiKeysEnabled = 0;
    click();
    send(eventDoubleClick);
    EXPECT_EQ(centreTask(), nullptr);
    EXPECT_EQ(heldAction, 0);
}

// Leaving the map view lets go of the button and puts back the plain,
// doable intent.
TEST_F(MapViewInputTest, LeavingTheMapViewLetsGoOfTheButton) {
    centre()->actionCounter = 3;
    pointAt(Nothing, kFar);
    updatePointerIntent();
    send(eventHit);
    EXPECT_EQ(heldAction, 1);
    send(eventMove, 2, {-1, 100});
    EXPECT_EQ(heldAction, 0);
    EXPECT_EQ(mouseInfo.doable, 1);
    EXPECT_EQ(pointerPos, (Point32{-1, 100}));
}

// After an order carried out (a spell cast on the ground) the centre actor
// is busy for a few steps: no order is taken then, but the pointer over open
// ground keeps the arrow rather than the refusal cross, also where the
// pointer comes from an object refused. A refusal for what lies under the
// pointer still shows while he is busy.
TEST_F(MapViewInputTest, ABusyCentreTakesNoOrderButShowsNoRefusalOverOpenGround) {
    // The images' hot spots: the arrow's tip, the cross's middle.
    constexpr int16_t arrow = 0, cross = -7;
    pointAt(Nothing, kFar);
    updatePointerIntent();
    ASSERT_EQ(pointer.hotOffset.x, arrow);
    const struct {
        const char* name;
        uint8_t actionCounter;
        ObjectID under;
        int16_t doable;
        int16_t hotOffset;
    } steps[] = {
        {"busy over open ground", 2, Nothing, 0, arrow},
        {"still busy", 1, Nothing, 0, arrow},
        {"ready again", 0, Nothing, 1, arrow},
        {"busy over a rock out of reach", 2, kRock, 0, cross},
        {"busy, back onto open ground", 2, Nothing, 0, arrow},
        {"busy over the rock again", 2, kRock, 0, cross},
        {"ready over the rock", 0, kRock, 0, cross},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        centre()->actionCounter = s.actionCounter;
        pointAt(s.under, kFar);
        updatePointerIntent();
        EXPECT_EQ(mouseInfo.doable, s.doable);
        EXPECT_EQ(pointer.hotOffset.x, s.hotOffset);
        EXPECT_EQ(pointer.hotOffset.y, s.hotOffset);
    }
    centre()->actionCounter = 2;
    pointAt(Nothing, kFar);
    click();
    EXPECT_EQ(centreTask(), nullptr);
}

// A double click on empty ground turns auto-walk on: the centre actor
// walks toward the pointer with no button held, releases are not reported,
// and the next press turns it off before it is taken as a press. The space
// key and the release of the map view's mouse turn it off too.
TEST_F(MapViewInputTest, ADoubleClickOnTheGroundWalksAfterThePointerUntilTheNextPress) {
    TestWindow window({0, 0, 640, 480}, 1);
    MapViewArea area(window, mapViewRect, 0, mapViewMouse);
    mapViewArea = &area;
    PanelInput input{{200, 200}, {200, 200}, PanelInput::leftDown | PanelInput::inside, 0, 0, 0};
    pointAt(Nothing, kFar);
    updatePointerIntent();
    area.pointerHit(input);
    area.pointerRelease(input);
    centreTask()->remove();
    input.set(PanelInput::doubleClick, true);
    area.pointerHit(input);
    EXPECT_EQ(area.autoWalk, 1);
    area.pointerRelease(input);
    EXPECT_EQ(heldAction, 1);
    EXPECT_EQ(centreTask(), nullptr);

    pointAt(Nothing, kNear);
    updatePointerIntent();
    ASSERT_NE(centreTask(), nullptr);
    EXPECT_EQ(centreTask()->finalTarget, kNear);
    EXPECT_EQ(centreTask()->flags & motionPathFind, 0);

    input.set(PanelInput::doubleClick, false);
    area.pointerHit(input);
    EXPECT_EQ(area.autoWalk, 0);
    EXPECT_EQ(heldAction, 1);
    area.pointerRelease(input);
    EXPECT_EQ(heldAction, 0);

    send(eventDoubleClick);
    EXPECT_EQ(area.autoWalk, 1);
    cancelAutoWalk();
    EXPECT_EQ(area.autoWalk, 0);
    EXPECT_EQ(heldAction, 0);

    // A speech or a script's lock of the interface lets go the same way.
    send(eventDoubleClick);
    releaseMapViewMouse();
    EXPECT_EQ(area.autoWalk, 0);
    EXPECT_EQ(heldAction, 0);
    mapViewArea = nullptr;
}

}  // namespace
