// Clicks on the demo village as the player makes them: the view drawn round
// the centre brother, the pointer put on a point of the picture, the world
// step's pick, then the button. A click on open ground walks the centre
// brother there; a rock out of his reach shows the take greyed and a click
// on it orders nothing, while beside it a click takes it onto the pointer,
// and a click right after the pointer moved off it walks; a double click on
// the house's door uses it.
#include "actors/party/player.h"
#include "core/panels/gevent.h"
#include "core/time/gameclock.h"
#include "motion/input/mapviewinput.h"
#include "objects/grabinfo.h"
#include "tests/motion/motionfixture.h"
#include "world/display/dispnode.h"
#include "world/neighbours/motion.h"
#include "world/view/mapview.h"
#include "world/view/pointerstate.h"

namespace {

class DemoInputTest : public MotionTest {
protected:
    void SetUp() override {
        MotionTest::SetUp();
        resetPointerState();
        mouseInfo.setIntent(intentPlain);
        gameTime = GameClock();
        gameTime = 1000;
        allocTileDrawMap();
    }
    void TearDown() override {
        mouseInfo.replaceObject();
        freeTileDrawMap();
        MotionTest::TearDown();
    }

    static Actor* centre() { return actor(kBrother); }
    static MotionTask* centreTask() { return actorMoveTask(centre()); }
    static void place(ObjectID id, const TilePoint& p) {
        obj(id)->move(Location{p, currentWorld->thisID()});
    }
    // The view drawn round the centre brother, as a world step leaves it.
    static void drawView() {
        centreMapView(0, centre()->location);
        buildDisplayList();
        drawMapTiles();
        drawDisplayList();
    }
    // The pointer on the picture of a point of the world, `rise` pixels
    // higher, and the world step's pick.
    static void pointAt(const TilePoint& p, int16_t rise) {
        Point16 screen;
        tileToScreenCoords(p, screen);
        gEvent move{nullptr, eventMove, {screen.x, int16_t(screen.y - rise)}, 0, nullptr};
        mapViewMouse(move);
        updatePointerPick();
    }
    static void send(uint8_t type) {
        gEvent event{nullptr, type, {int16_t(pointerPos.x), int16_t(pointerPos.y)}, 0, nullptr};
        mapViewMouse(event);
    }
    static void click() {
        send(eventHit);
        send(eventRelease);
    }
};

TEST_F(DemoInputTest, AClickOnOpenGroundWalksTheCentreBrotherThere) {
    drawView();
    pointAt({440, 328, 0}, 0);
    EXPECT_EQ(objUnderPointer, Nothing);
    EXPECT_EQ(mouseInfo.intent, intentPlain);
    click();
    ASSERT_NE(centreTask(), nullptr);
    EXPECT_EQ(centreTask()->motionType, motionWalk);
    EXPECT_NE(centreTask()->flags & motionPathFind, 0);
    EXPECT_NEAR(centreTask()->finalTarget.u, 440, 8);
    EXPECT_NEAR(centreTask()->finalTarget.v, 328, 8);
}

TEST_F(DemoInputTest, ARockIsTakenFromBesideItAndRefusedFromAfar) {
    const TilePoint rock{400, 280, 0};
    place(kRock, rock);
    drawView();
    pointAt(rock, 4);
    ASSERT_EQ(objUnderPointer, kRock);
    EXPECT_EQ(mouseInfo.intent, intentTake);
    EXPECT_EQ(mouseInfo.doable, 0);
    click();
    EXPECT_EQ(centreTask(), nullptr);
    EXPECT_EQ(mouseInfo.getObjectId(), Nothing);

    // The walk there, by hand: he stands beside the rock.
    place(kBrother, {416, 280, 0});
    drawView();
    pointAt(rock, 4);
    ASSERT_EQ(objUnderPointer, kRock);
    EXPECT_EQ(mouseInfo.doable, 1);
    click();
    EXPECT_EQ(mouseInfo.getObjectId(), kRock);
    EXPECT_EQ(mouseInfo.intent, intentHolding);
    EXPECT_NE(mouseInfo.pointerMap.data, nullptr);
    ASSERT_NE(centreTask(), nullptr);
    EXPECT_EQ(centreTask()->motionType, motionTurn);
}

// The pointer moved off the rock onto open ground and pressed before a
// world step looks under it: the press looks there itself and walks, where
// the last pick would take the rock.
TEST_F(DemoInputTest, APressRightAfterAMoveActsOnWhatLiesUnderThePointerWhereItIsPressed) {
    place(kRock, {400, 280, 0});
    place(kBrother, {416, 280, 0});
    drawView();
    pointAt({400, 280, 0}, 4);
    ASSERT_EQ(objUnderPointer, kRock);
    Point16 ground;
    tileToScreenCoords({440, 328, 0}, ground);
    gEvent move{nullptr, eventMove, ground, 0, nullptr};
    mapViewMouse(move);
    click();
    EXPECT_EQ(mouseInfo.getObjectId(), Nothing);
    ASSERT_NE(centreTask(), nullptr);
    EXPECT_EQ(centreTask()->motionType, motionWalk);
}

// A press right after another brother is made the centre, before a world
// step looks under the pointer again, is judged with the new centre's
// reach: Osgarth, far off, does not take the rock beside Tamrel.
TEST_F(DemoInputTest, APressRightAfterTheCentreChangesIsJudgedWithTheNewCentresReach) {
    place(kRock, {400, 280, 0});
    place(kBrother, {416, 280, 0});
    drawView();
    pointAt({400, 280, 0}, 4);
    ASSERT_EQ(objUnderPointer, kRock);
    ASSERT_EQ(mouseInfo.doable, 1) << "Tamrel could take it";
    setCenterActor(1);
    click();
    EXPECT_EQ(mouseInfo.getObjectId(), Nothing);
    EXPECT_EQ(obj(kRock)->IDParent(), currentWorld->thisID());
    setCenterActor(0);
}

// The other button pressed right after the pointer moved off Osgarth onto
// open ground, before a world step looks under it, is judged where it is
// pressed: nobody's aggression changes.
TEST_F(DemoInputTest, ARightPressRightAfterAMoveOffABrotherLeavesHisAggression) {
    const ObjectID osgarth = kBrother + 1;
    drawView();
    pointAt(obj(osgarth)->location, 12);
    ASSERT_EQ(objUnderPointer, osgarth);
    const bool aggressive = isAggressive(1);
    Point16 ground;
    tileToScreenCoords({440, 328, 0}, ground);
    gEvent move{nullptr, eventMove, ground, 0, nullptr};
    mapViewMouse(move);
    send(eventAltHit);
    EXPECT_EQ(isAggressive(1), aggressive);
}

// Behind the house the pick meets the house before the ground: a rock there
// is not under the pointer, an obscured actor there still is.
TEST_F(DemoInputTest, WhatStandsBehindTheHouseIsPickedOnlyWhenItIsAnObscuredActor) {
    const TilePoint behind{480, 368, 0};
    place(kBrother, {440, 256, 0});
    place(kRock, behind);
    drawView();
    pointAt(behind, 4);
    TilePoint onRock;
    EXPECT_EQ(pickDisplayedObject({int16_t(pointerPos.x), int16_t(pointerPos.y)}, onRock), kRock);
    EXPECT_EQ(objUnderPointer, Nothing);
    EXPECT_GT(pickedHit.z, onRock.z);

    place(kRock, {700, 650, 0});
    place(kVillager, behind);
    drawView();
    obj(kVillager)->objectFlags |= isObscured;
    pointAt(behind, 10);
    EXPECT_EQ(objUnderPointer, kVillager);
}

// The name shows 36 ticks after the brother comes under the pointer, with a
// gauge of his vitality against his base vitality.
TEST_F(DemoInputTest, ABrotherUnderThePointerIsNamedAfterTheHoverTime) {
    const Actor* fenwic = actor(kBrother + 2);
    drawView();
    pointAt(fenwic->location, 12);
    ASSERT_EQ(objUnderPointer, kBrother + 2);
    EXPECT_STREQ(mouseInfo.text, "");
    gameTime = 1036;
    updatePointerPick();
    EXPECT_STREQ(mouseInfo.text, "");
    gameTime = 1037;
    updatePointerPick();
    EXPECT_STREQ(mouseInfo.text, "Fenwic");
    EXPECT_EQ(mouseInfo.gaugeOn, 1);
    EXPECT_EQ(mouseInfo.gaugeNumerator, fenwic->effStats.vitality);
    EXPECT_EQ(mouseInfo.gaugeDenominator, fenwic->getBaseStats().vitality);
}

// The villagers' prototype has no base vitality: the name shows, with no
// gauge, where a gauge would divide by it. Every other actor of the demo
// shows his gauge, as the README tells the player.
TEST_F(DemoInputTest, AnActorOfNoBaseVitalityIsNamedWithoutAGauge) {
    const struct {
        ObjectID id;
        const char* name;
        bool gauge;
    } cases[] = {
        {kTamrel, "Tamrel", true},
        {kOsgarth, "Osgarth", true},
        {kFenwic, "Fenwic", true},
        {kVillager, "villager", false},
        {kSecondVillager, "villager", false},
        {kBeast, "beast", true},
    };
    for (const auto& c : cases) {
        const Actor* shown = actor(c.id);
        const TilePoint home = shown->location;
        EXPECT_EQ(shown->getBaseStats().vitality > 0, c.gauge) << c.name;
        place(c.id, {440, 280, 0});
        resetPointerState();
        gameTime = 1000;
        drawView();
        pointAt(shown->location, 12);
        ASSERT_EQ(objUnderPointer, c.id) << c.name;
        gameTime = 1037;
        updatePointerPick();
        EXPECT_STREQ(mouseInfo.text, c.name);
        EXPECT_EQ(mouseInfo.gaugeOn, c.gauge ? 1 : 0) << c.name;
        place(c.id, home);
    }
}

TEST_F(DemoInputTest, ADoubleClickOnTheDoorUsesIt) {
    ActiveItem* houseDoor = door();
    ASSERT_NE(houseDoor, nullptr);
    const ActiveItem::InstanceFields& at = houseDoor->instance;
    place(kBrother, {int16_t(at.u * 16 + 8), int16_t(at.v * 16 - 16), 0});
    drawView();
    pointAt({int16_t(at.u * 16 + 8), int16_t(at.v * 16), int16_t(at.z + 24)}, 0);
    ASSERT_EQ(pickedInstance, houseDoor);
    click();
    send(eventDoubleClick);
    send(eventRelease);
    ASSERT_NE(centreTask(), nullptr);
    EXPECT_EQ(centreTask()->motionType, motionUseTAG);
    EXPECT_EQ(centreTask()->useTAG, houseDoor);
    EXPECT_EQ(pointerOrders.deferredWalkPending, 0);
}

}  // namespace
