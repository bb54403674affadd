// The pointer's orders in the map view on a new game of the demo world, as
// one table: from a centre brother standing, walking, busy, blocked, among
// the trees, in the combat pause and as combat ends, a quick click, a long
// press, a press held on the ground, a press held or clicked on the beast in
// and out of reach (peaceful and aggressive), a click over the door, a
// double click, a click right after a refused press, and a click after a
// refused press and the options dialog with two brothers beside the way. Each goes through the map
// view panel (press, release, the double click) and the world step's held action and deferred walk,
// on a clock of the test's own; each row gives the motion that starts and the pointer state that
// the release leaves.
#include <algorithm>
#include <optional>

#include "actors/party/player.h"
#include "core/panels/panel.h"
#include "core/time/gameclock.h"
#include "core/time/gamerate.h"
#include "motion/input/mapviewinput.h"
#include "motion/motionstate.h"
#include "objects/grabinfo.h"
#include "objects/store/objectstate.h"
#include "tests/motion/input/pressedat.h"
#include "tests/motion/motionfixture.h"
#include "tests/support/motion/lone_walker.h"
#include "tests/support/screen/panel_fixture.h"
#include "world/map/tilegeometry.h"
#include "world/neighbours/actors.h"
#include "world/neighbours/motion.h"
#include "world/view/combatstate.h"
#include "world/view/mapview.h"
#include "world/view/mapviewarea.h"
#include "world/view/pointerstate.h"
#include "world/view/tilemode.h"

namespace {

constexpr uint32_t kStartTick = 1000;
// A world step's ticks, and the steps of a held press of three seconds.
constexpr uint32_t kStepTicks = 8;
constexpr int kHeldSteps = 27;
constexpr TilePoint kStand{440, 232, 0};
// Open ground 16 units away (a straight walk) and 60 away (a searched path).
constexpr TilePoint kNearGround{440, 248, 0};
constexpr TilePoint kFarGround{440, 292, 0};
// Where the pointer moves while the button is held.
constexpr TilePoint kTurnedGround{472, 280, 0};
// The beast within the centre's reach, and 55 units away.
constexpr TilePoint kFoeInReach{452, 232, 0};
constexpr TilePoint kFoeAfar{495, 232, 0};
// Among the trees at the forest's edge, and open lawn to the north-west,
// the north and the west.
constexpr TilePoint kAmongTrees{299, 101, 0};
constexpr TilePoint kLawnAround[] = {{299, 151, 0}, {334, 136, 0}, {270, 140, 0}};
// Where Osgarth and Fenwic keep their places in the band there, in the
// ways out toward the lawn (as a game saved in play had them).
constexpr TilePoint kWaysOut[] = {{294, 128, 0}, {316, 120, 0}};
// Open lawn 60 to 100 units off, beyond them.
constexpr TilePoint kLawnBeyond[] = {{312, 168, 0}, {360, 200, 0}, {392, 168, 0}, {296, 184, 0}};
// Osgarth and Fenwic in their band places on either side of the way to open
// ground 30 units off, as the fight with the beast left them.
constexpr TilePoint kOsgarthBeside{464, 239, 0};
constexpr TilePoint kFenwicBeside{437, 260, 0};
constexpr TilePoint kGroundBetween{449, 258, 0};

enum class Situation {
    standing,
    walking,
    busy,
    blocked,
    amongTrees,
    // Among the trees, with Osgarth and Fenwic, who follow him, in the ways
    // out.
    followerInTheWay,
    paused,
    combatEnds,
    // As combat ends, with his brothers standing beside the way.
    combatEndsBesideBrothers
};
enum class Order {
    quickClick,
    longPress,
    heldOnGround,
    clickOnFoe,
    heldOnFoe,
    clickOverDoor,
    doubleClick,
    // A press refused while the centre is busy, then, once he is ready, a
    // click at the same place that the window manager reports as a double
    // click.
    clickAfterRefused,
    // A press refused while the centre is busy, the options dialog opened
    // and closed over the map view, then a quick click elsewhere.
    clickAfterRefusedAndDialog
};
enum class Motion { none, straightWalk, pathedWalk, attack };

struct Row {
    const char* name;
    Situation situation;
    Order order;
    bool aggressive;
    // Where the pointer is: ground, or the beast's place.
    TilePoint at;
    // What the order started, and where a walk goes.
    Motion motion;
    std::optional<TilePoint> walkTo;
    // The pointer state after the release.
    int16_t held = 0;
    int16_t autoWalk = 0;
    bool pressRunOut = true;
    int16_t deferred = 0;
    uint8_t intent = intentPlain;
};

// A searched path leads to the middle of the clicked tile.
constexpr TilePoint tileMiddle(const TilePoint& p) {
    return {int16_t((p.u & ~15) + 8), int16_t((p.v & ~15) + 8), p.z};
}

class PointerOrdersTest : public MotionTest {
protected:
    void SetUp() override {
        MotionTest::SetUp();
        resetPointerState();
        uiKeysEnabled = 1;
        mouseInfo.setIntent(intentPlain);
        mouseInfo.doable = 1;
        gameTime = GameClock();
        gameTime = kStartTick;
        window.emplace(Rect16{0, 0, 640, 480}, 1);
        area.emplace(*window, mapViewRect, 0, mapViewMouse);
        mapViewArea = &*area;
    }
    void TearDown() override {
        if (combatActive)
            endCombat();
        mapViewArea = nullptr;
        area.reset();
        window.reset();
        mouseInfo.replaceObject();
        resetPointerState();
        MotionTest::TearDown();
    }

    static Actor* centre() { return actor(kTamrel); }
    static MotionTask* centreTask() { return actorMoveTask(centre()); }
    static void place(ObjectID id, const TilePoint& p) {
        object(id)->move(Location{p, currentWorld->thisID()});
    }
    void after(uint32_t ticks) { gameTime = now += ticks; }

    // What the world step's pick finds under the pointer where the presses
    // land, and the intent.
    static void pointAt(ObjectID under, const TilePoint& surface, ActiveItem* item = nullptr) {
        pickMadeWherePressed();
        objUnderPointer = under;
        pickedSurface = pickedHit = surface;
        pickedInstance = item;
        updatePointerIntent();
    }
    void press(bool doubleClick = false) {
        PanelInput input{{200, 200}, {200, 200}, PanelInput::leftDown | PanelInput::inside,
                         0,          0,          0};
        input.set(PanelInput::doubleClick, doubleClick);
        area->pointerHit(input);
    }
    void release() {
        PanelInput input{{200, 200}, {200, 200}, PanelInput::inside, 0, 0, 0};
        area->pointerRelease(input);
    }
    // One world step's share of the pointer: the pick's intent and held
    // action, then the deferred walk.
    void step(ObjectID under, const TilePoint& surface) {
        after(kStepTicks);
        pointAt(under, surface);
        serveDeferredWalk();
    }

    void enter(const Row& row) {
        const bool amongTrees =
            row.situation == Situation::amongTrees || row.situation == Situation::followerInTheWay;
        place(kTamrel, amongTrees ? kAmongTrees : kStand);
        setAggression(0, row.aggressive);
        switch (row.situation) {
            case Situation::walking:
                MotionTask::walkToDirect(centre(), {400, 232, 0});
                break;
            case Situation::busy:
                centre()->actionCounter = 5;
                break;
            case Situation::blocked:
                // A villager stands across the way to the far ground.
                place(kVillager, {440, 262, 0});
                break;
            case Situation::followerInTheWay:
                standInTheWaysOut();
                break;
            case Situation::paused:
            case Situation::combatEnds:
                combatActive = 1;
                followCentre(centre());
                ASSERT_TRUE(isCombatPaused());
                break;
            default:
                break;
        }
        const bool besideBrothers = row.situation == Situation::combatEndsBesideBrothers;
        if (row.situation == Situation::combatEnds || besideBrothers) {
            // The last blow of the fight, a quick click on the beast within
            // reach, and the beast gone: combat ends.
            place(kBeast, kFoeInReach);
            setAggression(0, true);
            pointAt(kBeast, kFoeInReach);
            press();
            release();
            ASSERT_NE(centreTask(), nullptr);
            centreTask()->remove();
            centre()->actionCounter = 0;
            place(kBeast, {700, 650, 0});
            endCombat();
            setAggression(0, row.aggressive);
            after(kStepTicks);
        }
        if (besideBrothers) {
            place(kOsgarth, kOsgarthBeside);
            place(kFenwic, kFenwicBeside);
        }
    }

    // Osgarth and Fenwic keep their places in Tamrel's band in the ways
    // out from among the trees.
    static void standInTheWaysOut() {
        for (const ObjectID brother : {kOsgarth, kFenwic}) {
            place(brother, kWaysOut[brother - kOsgarth]);
            actor(brother)->setMode(modeFollowLeader);
            ASSERT_EQ(actor(brother)->getLeader(), centre());
        }
    }

    // Back to a brother standing idle, the beast away, combat off.
    void leave() {
        if (MotionTask* t = centreTask())
            t->remove();
        if (combatActive)
            endCombat();
        combatActive = combatPaused = 0;
        centre()->actionCounter = 0;
        area->deactivate();
        place(kBeast, {700, 650, 0});
        place(kVillager, {700, 620, 0});
        place(kOsgarth, {700, 590, 0});
        place(kFenwic, {700, 560, 0});
        setAggression(0, false);
        resetPointerState();
        mouseInfo.setIntent(intentPlain);
        mouseInfo.doable = 1;
        after(100);
    }

    ObjectID foe(const Row& row) {
        const bool onFoe = row.order == Order::clickOnFoe || row.order == Order::heldOnFoe;
        if (!onFoe)
            return Nothing;
        place(kBeast, row.at);
        return kBeast;
    }

    struct Seen {
        Motion motion = Motion::none;
        TilePoint target{};
    };
    static Seen seen() {
        const MotionTask* t = centreTask();
        if (!t)
            return {};
        if (t->isAttack())
            return {Motion::attack, {}};
        if (!t->isWalking())
            return {};
        return {t->flags & motionPathFind ? Motion::pathedWalk : Motion::straightWalk,
                t->finalTarget};
    }
    struct Left {
        int16_t held, autoWalk, deferred;
        bool pressRunOut;
        uint8_t intent;
    };
    Left left() const {
        return {heldAction, area->autoWalk, pointerOrders.deferredWalkPending,
                pressCountdown.expired(), mouseInfo.intent};
    }

    // Gives the order; `motion` is what it started, `state` the pointer
    // state that the release left.
    void give(const Row& row, Seen& motion, Left& state) {
        const ObjectID under = foe(row);
        ActiveItem* item = row.order == Order::clickOverDoor ? door() : nullptr;
        pointAt(under, row.at, item);
        switch (row.order) {
            case Order::clickAfterRefusedAndDialog:
                centre()->actionCounter = 5;
                pointAt(under, row.at);
                press();
                release();
                ASSERT_EQ(seen().motion, Motion::none) << "refused";
                // The dialog takes the pointer from the map view for a while.
                area->deactivate();
                after(600);
                centre()->actionCounter = 0;
                step(under, row.at);
                [[fallthrough]];
            case Order::quickClick:
            case Order::clickOnFoe:
                press();
                release();
                state = left();
                motion = seen();
                // The pointer stands still while the view scrolls: the walk
                // started does not follow it.
                for (int i = 0; i < 6; ++i)
                    step(under, under ? row.at : kTurnedGround);
                EXPECT_EQ(heldAction, 0);
                if (centreTask()) {
                    EXPECT_NE(centreTask()->finalTarget, kTurnedGround);
                }
                return;
            case Order::clickOverDoor:
                press();
                release();
                state = left();
                for (int i = 0; i < 6; ++i)
                    step(under, row.at);
                motion = seen();
                return;
            case Order::longPress:
                press();
                for (int i = 0; i < 5; ++i)
                    step(under, row.at);
                release();
                break;
            case Order::heldOnGround:
                press();
                for (int i = 0; i < 5; ++i)
                    step(under, kTurnedGround);
                ASSERT_NE(centreTask(), nullptr);
                EXPECT_EQ(centreTask()->finalTarget, kTurnedGround) << "re-aimed at the pointer";
                release();
                break;
            case Order::heldOnFoe:
                press();
                for (int i = 0; i < 2; ++i)
                    step(under, row.at);
                motion = seen();
                release();
                state = left();
                return;
            case Order::doubleClick:
                press();
                release();
                press(true);
                release();
                for (int i = 0; i < 2; ++i)
                    step(under, row.at);
                break;
            case Order::clickAfterRefused:
                press();
                release();
                ASSERT_EQ(seen().motion, Motion::none) << "refused";
                centre()->actionCounter = 0;
                step(under, row.at);
                press(true);
                release();
                break;
        }
        state = left();
        motion = seen();
    }

    uint32_t now = kStartTick;
    std::optional<TestWindow> window;
    std::optional<MapViewArea> area;
};

const Row kRows[] = {
    // name, situation, order, aggressive, pointer at, motion, walk to, held,
    // auto-walk, press run out, deferred walk, intent
    {"standing, a quick click near", Situation::standing, Order::quickClick, false, kNearGround,
     Motion::straightWalk, kNearGround, 0, 0, false},
    {"standing, a quick click far", Situation::standing, Order::quickClick, false, kFarGround,
     Motion::pathedWalk, tileMiddle(kFarGround), 0, 0, false},
    {"standing, a long press",
     Situation::standing,
     Order::longPress,
     false,
     kFarGround,
     Motion::none,
     {}},
    {"standing, held on the ground",
     Situation::standing,
     Order::heldOnGround,
     false,
     kFarGround,
     Motion::none,
     {}},
    {"standing, a click over the door", Situation::standing, Order::clickOverDoor, false,
     kFarGround, Motion::pathedWalk, tileMiddle(kFarGround), 0, 0, false, 1},
    {"standing, a double click", Situation::standing, Order::doubleClick, false, kNearGround,
     Motion::straightWalk, kNearGround, 1, 1, false},
    {"walking, a quick click near", Situation::walking, Order::quickClick, false, kNearGround,
     Motion::straightWalk, kNearGround, 0, 0, false},
    {"walking, a quick click far", Situation::walking, Order::quickClick, false, kFarGround,
     Motion::pathedWalk, tileMiddle(kFarGround), 0, 0, false},
    {"busy, a quick click",
     Situation::busy,
     Order::quickClick,
     false,
     kNearGround,
     Motion::none,
     {}},
    {"busy, a refused press, then a click there within the double-click time", Situation::busy,
     Order::clickAfterRefused, false, kNearGround, Motion::straightWalk, kNearGround, 0, 0, false},
    {"blocked, a quick click far", Situation::blocked, Order::quickClick, false, kFarGround,
     Motion::pathedWalk, tileMiddle(kFarGround), 0, 0, false},
    {"among the trees, a quick click on the lawn", Situation::amongTrees, Order::quickClick, false,
     kLawnAround[0], Motion::pathedWalk, tileMiddle(kLawnAround[0]), 0, 0, false},
    {"a follower in the way, a quick click on the lawn beyond him", Situation::followerInTheWay,
     Order::quickClick, false, kLawnBeyond[1], Motion::pathedWalk, tileMiddle(kLawnBeyond[1]), 0, 0,
     false},
    {"a follower in the way, a quick click near him",
     Situation::followerInTheWay,
     Order::quickClick,
     false,
     {299, 113, 0},
     Motion::straightWalk,
     TilePoint{299, 113, 0},
     0,
     0,
     false},
    {"peaceful, a click on the beast in reach",
     Situation::standing,
     Order::clickOnFoe,
     false,
     kFoeInReach,
     Motion::none,
     {}},
    {"aggressive, a click on the beast in reach",
     Situation::standing,
     Order::clickOnFoe,
     true,
     kFoeInReach,
     Motion::attack,
     {},
     0,
     0,
     true,
     0,
     intentAttack},
    {"peaceful, held on the beast afar", Situation::standing, Order::heldOnFoe, false, kFoeAfar,
     Motion::straightWalk, kFoeAfar},
    {"aggressive, held on the beast afar", Situation::standing, Order::heldOnFoe, true, kFoeAfar,
     Motion::straightWalk, kFoeAfar},
    {"aggressive, a quick click on the beast afar",
     Situation::standing,
     Order::clickOnFoe,
     true,
     kFoeAfar,
     Motion::none,
     {}},
    {"in the combat pause, a quick click near", Situation::paused, Order::quickClick, true,
     kNearGround, Motion::straightWalk, kNearGround, 0, 0, false},
    {"in the combat pause, a click on the beast in reach",
     Situation::paused,
     Order::clickOnFoe,
     true,
     kFoeInReach,
     Motion::attack,
     {},
     0,
     0,
     true,
     0,
     intentAttack},
    {"in the combat pause, held on the beast afar", Situation::paused, Order::heldOnFoe, true,
     kFoeAfar, Motion::straightWalk, kFoeAfar},
    {"as combat ends, a quick click near", Situation::combatEnds, Order::quickClick, true,
     kNearGround, Motion::straightWalk, kNearGround, 0, 0, false},
    {"as combat ends, a quick click far", Situation::combatEnds, Order::quickClick, true,
     kFarGround, Motion::pathedWalk, tileMiddle(kFarGround), 0, 0, false},
    {"as combat ends, a long press",
     Situation::combatEnds,
     Order::longPress,
     true,
     kFarGround,
     Motion::none,
     {}},
    {"as combat ends beside his brothers, a refused press, the options dialog, a quick click",
     Situation::combatEndsBesideBrothers, Order::clickAfterRefusedAndDialog, true, kGroundBetween,
     Motion::pathedWalk, tileMiddle(kGroundBetween), 0, 0, false},
};

TEST_F(PointerOrdersTest, EachOrderStartsItsMotionAndLeavesThePointerAsItsRowSays) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        enter(row);
        Seen motion;
        Left state{};
        give(row, motion, state);
        EXPECT_EQ(motion.motion, row.motion);
        if (row.walkTo) {
            EXPECT_EQ(motion.target, *row.walkTo);
        }
        EXPECT_EQ(state.held, row.held);
        EXPECT_EQ(state.autoWalk, row.autoWalk);
        EXPECT_EQ(state.pressRunOut, row.pressRunOut);
        EXPECT_EQ(state.deferred, row.deferred);
        EXPECT_EQ(state.intent, row.intent);
        leave();
    }
}

// The orders played on: a world step's pointer, path search and motions,
// for the held press as long as `held` says, then for `after` steps more.
// Tamrel's least distance to `to` on the way, and whether he struck.
struct Played {
    int16_t nearest;
    bool struck;
};

class PointerOrdersPlayedTest : public PointerOrdersTest {
protected:
    static int16_t apart(const TilePoint& to) {
        const TilePoint d = centre()->location - to;
        return quickDistance2D({d.u, d.v});
    }
    // With `actors`, the actors' update and their tasks run too, the tasks
    // every fourth step as outside combat.
    Played play(ObjectID under, const TilePoint& at, int held, int more, const TilePoint& to,
                bool actors = false) {
        Played played{apart(to), false};
        press();
        for (int i = 0; i < held + more; ++i) {
            if (i == held)
                release();
            step(under, at);
            runPathFinder();
            if (actors) {
                updateActiveRegions();
                updateActors();
            }
            updateMotionTasks();
            if (actors && i % 4 == 0)
                updateActorTasks();
            played.nearest = std::min(played.nearest, apart(to));
            played.struck = played.struck || (centreTask() && centreTask()->isAttack());
        }
        return played;
    }
    // `steps` world steps of the pointer still over open ground at `at`,
    // with the path search and the motions.
    void playOn(const TilePoint& at, int steps) {
        for (int i = 0; i < steps; ++i) {
            step(Nothing, at);
            runPathFinder();
            updateMotionTasks();
        }
    }
};

// Held three seconds on the beast out of reach, the centre brother walks up
// to it; aggressive, he strikes it once within reach, as the pointer's
// attack intent there says. His brothers stand aside: a held press walks
// straight, and a brother in the way stops it.
TEST_F(PointerOrdersPlayedTest,
       HeldOnTheBeastAfarTheCentreComesWithinReachAndTheAggressiveStrikes) {
    for (bool aggressive : {false, true}) {
        SCOPED_TRACE(aggressive ? "aggressive" : "peaceful");
        place(kTamrel, kStand);
        place(kOsgarth, {400, 200, 0});
        place(kFenwic, {400, 264, 0});
        place(kBeast, kFoeAfar);
        setAggression(0, aggressive);
        pointAt(kBeast, kFoeAfar);
        const Played played = play(kBeast, kFoeAfar, kHeldSteps, 0, kFoeAfar);
        // The peaceful walk ends against the beast; the aggressive one at
        // the reach of his weapon, where he strikes.
        if (!aggressive) {
            EXPECT_LE(played.nearest, kActorReach);
        }
        EXPECT_EQ(played.struck, aggressive);
        leave();
    }
}

// A quick click on open ground 22 units off, the villager standing across
// the way, 17 units off: the straight walk stops at once, short of the
// ground, on its column or its row, and a walk that searches its way there
// follows.
TEST_F(PointerOrdersPlayedTest, AQuickClicksStraightWalkStoppedShortOnTheTargetsLineSearchesOn) {
    const struct {
        const char* line;
        TilePoint ground, villager;
    } cases[] = {{"its column", {440, 254, 0}, {440, 249, 0}},
                 {"its row", {462, 232, 0}, {457, 232, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        place(kTamrel, kStand);
        place(kVillager, c.villager);
        pointAt(Nothing, c.ground);
        press();
        release();
        ASSERT_EQ(seen().motion, Motion::straightWalk);
        Seen searched;
        TilePoint stopped = kStand;
        for (int i = 0; i < 8 && searched.motion != Motion::pathedWalk; ++i) {
            stopped = centre()->location;
            step(Nothing, c.ground);
            searched = seen();
            runPathFinder();
            updateMotionTasks();
        }
        EXPECT_TRUE(stopped.u == c.ground.u || stopped.v == c.ground.v)
            << stopped.u << ", " << stopped.v;
        EXPECT_NE(stopped, c.ground);
        EXPECT_EQ(searched.motion, Motion::pathedWalk);
        EXPECT_EQ(searched.target, tileMiddle(c.ground));
        leave();
    }
}

// From among the trees at the forest's edge, a quick click on open lawn to
// the north-west, the north or the west walks him toward it.
TEST_F(PointerOrdersPlayedTest, AQuickClickFromAmongTheTreesWalksTowardIt) {
    for (const TilePoint& lawn : kLawnAround) {
        SCOPED_TRACE(testing::Message() << lawn.u << "," << lawn.v);
        place(kTamrel, kAmongTrees);
        pointAt(Nothing, lawn);
        const int16_t before = apart(lawn);
        const Played played = play(Nothing, lawn, 0, kHeldSteps, lawn);
        EXPECT_LE(played.nearest, before - 16);
        leave();
    }
}

// With his brothers standing on either side of the way, a quick click on
// open ground between them 30 units off walks him round them to the middle
// of the tile clicked, where he stops; the pointer does not steer him.
TEST_F(PointerOrdersPlayedTest, AQuickClickBesideTheBrothersEndsOnTheTileClicked) {
    place(kTamrel, kStand);
    place(kOsgarth, kOsgarthBeside);
    place(kFenwic, kFenwicBeside);
    pointAt(Nothing, kGroundBetween);
    const TilePoint end = tileMiddle(kGroundBetween);
    play(Nothing, kGroundBetween, 0, 3 * kHeldSteps, end);
    EXPECT_EQ(centreTask(), nullptr);
    EXPECT_EQ(centre()->location, end);
    leave();
}

// So does a quick click on the lawn 60 to 100 units off with his brothers
// keeping their places in the band in the ways out: his walk heads through
// their places, and they move on as he comes near them.
TEST_F(PointerOrdersPlayedTest, AQuickClickFromAmongTheTreesWalksTowardItPastHisBrothers) {
    for (const TilePoint& lawn : kLawnBeyond) {
        SCOPED_TRACE(testing::Message() << lawn.u << "," << lawn.v);
        place(kTamrel, kAmongTrees);
        standInTheWaysOut();
        pointAt(Nothing, lawn);
        const int16_t before = apart(lawn);
        const Played played = play(Nothing, lawn, 0, 2 * kHeldSteps, lawn, true);
        EXPECT_LE(played.nearest, before - 24);
        leave();
    }
}

// In the house, with his band about him, a quick click on the doorway a few
// units off walks him straight onto its spot, which carries the band out
// before the house's door. There he stays: the place clicked lies in the
// house, and in the village it is nowhere he was sent.
TEST_F(PointerOrdersPlayedTest, AQuickClickThroughTheHousesDoorwayEndsWhereTheDoorSetsHimDown) {
    constexpr TilePoint kInside{184, 152, 0}, kDoorway{184, 142, 0}, kSetDown{440, 264, 0};
    setCurrentWorld(kHouse);
    const TilePoint band[] = {kInside, {168, 168, 0}, {200, 168, 0}};
    for (const ObjectID brother : {kTamrel, kOsgarth, kFenwic})
        object(brother)->move({band[brother - kTamrel], kHouse});
    pointAt(Nothing, kDoorway);
    press();
    release();
    ASSERT_EQ(seen().motion, Motion::straightWalk);
    playOn(kDoorway, 3 * kHeldSteps);
    EXPECT_EQ(centre()->IDParent(), kVillage) << "carried out";
    EXPECT_LE(apart(kSetDown), kTileUnits);
    EXPECT_EQ(centreTask(), nullptr);
    setCurrentWorld(kVillage);
    leave();
}

// In the village, his walk into the house 20 units from the doorway's spot,
// a click over the open door waits to walk there. The doorway's spot carries
// him in meanwhile, and in the house he stays where it set him down.
TEST_F(PointerOrdersPlayedTest, AClickOverTheDoorAsHeWalksInEndsWhereTheDoorSetsHimDown) {
    constexpr TilePoint kSpot{440, 280, 0}, kSetDown{184, 152, 0};
    door()->instance.flags &= uint16_t(~ActiveItem::kLocked);
    door()->setState(3);
    place(kTamrel, kStand);
    pointAt(Nothing, kSpot);
    press();
    release();
    ASSERT_EQ(seen().motion, Motion::pathedWalk);
    for (int i = 0; i < kHeldSteps && centre()->location.v < kSpot.v - 20; ++i)
        playOn(kSpot, 1);
    ASSERT_EQ(centre()->IDParent(), kVillage);
    pointAt(Nothing, {436, 278, 0}, door());
    press();
    release();
    ASSERT_EQ(pointerOrders.deferredWalkPending, 1);
    playOn(kSpot, kHeldSteps);
    EXPECT_EQ(centre()->IDParent(), kHouse) << "carried in";
    EXPECT_LE(apart(kSetDown), kTileUnits);
    EXPECT_EQ(centreTask(), nullptr);
    leave();
}

// Once the player makes another brother the centre, the walk of a quick
// click under way, or of a click over the door still waiting, sends him
// nowhere: the place was clicked for the brother who was the centre.
TEST_F(PointerOrdersPlayedTest, AWalkOrderSendsNoBrotherMadeTheCentreAfterIt) {
    constexpr TilePoint kOsgarthAt{400, 200, 0};
    for (ActiveItem* item : {static_cast<ActiveItem*>(nullptr), door()}) {
        SCOPED_TRACE(item ? "a click over the door" : "a quick click");
        place(kTamrel, kStand);
        place(kOsgarth, kOsgarthAt);
        pointAt(Nothing, kNearGround, item);
        press();
        release();
        ASSERT_TRUE(item ? pointerOrders.deferredWalkPending != 0
                         : seen().motion == Motion::straightWalk);
        setCenterActor(1);
        playOn(kNearGround, kHeldSteps);
        EXPECT_EQ(actorMoveTask(actor(kOsgarth)), nullptr);
        EXPECT_EQ(object(kOsgarth)->getLocation(), kOsgarthAt);
        setCenterActor(0);
        leave();
    }
}

// A click over the door waits before it walks him there; a press held on
// open ground to the west before the wait runs out is an order of its own,
// which replaces it: his walk is aimed west for the whole hold, never at
// the door's side, and takes him there.
TEST_F(PointerOrdersPlayedTest, APressHeldAfterAClickOverTheDoorWalksWhereItIsHeld) {
    constexpr TilePoint kWest{380, 232, 0};
    place(kTamrel, kStand);
    pointAt(Nothing, kFarGround, door());
    press();
    release();
    ASSERT_EQ(pointerOrders.deferredWalkPending, 1);
    step(Nothing, kFarGround);
    pointAt(Nothing, kWest);
    bool towardDoor = false;
    press();
    for (int i = 0; i < kHeldSteps; ++i) {
        step(Nothing, kWest);
        runPathFinder();
        updateMotionTasks();
        const MotionTask* walk = centreTask();
        towardDoor = towardDoor || (walk && walk->finalTarget.v > kStand.v);
    }
    release();
    EXPECT_FALSE(towardDoor);
    EXPECT_LE(apart(kWest), 16);
    leave();
}

// A searched walk under way that the hold did not aim (a quick click's),
// with the button pressed while he is busy and held on other ground: once
// he is ready, the hold aims it there.
TEST_F(PointerOrdersPlayedTest, AHeldButtonAimsASearchedWalkItDidNotStart) {
    place(kTamrel, kStand);
    pointAt(Nothing, kFarGround);
    press();
    release();
    ASSERT_EQ(seen().motion, Motion::pathedWalk);
    centre()->actionCounter = 5;
    pointAt(Nothing, kTurnedGround);
    press();
    centre()->actionCounter = 0;
    for (int i = 0; i < 6; ++i)
        step(Nothing, kTurnedGround);
    const Seen walk = seen();
    release();
    EXPECT_EQ(walk.motion, Motion::pathedWalk);
    const TilePoint off = walk.target - kTurnedGround;
    EXPECT_LE(quickDistance2D({off.u, off.v}), 8)
        << "aimed at (" << walk.target.u << ", " << walk.target.v << ")";
    leave();
}

// Among the trunks of the western border, the button held on ground 40
// units off, the map view drawn 9 times a second: the straight walk slides
// along the trunks into a wedge between two of them, 12 units short, from
// which the only way round is too long for his search at that rate, though
// the search reaches the ground from where he pressed. He goes back there
// and round, and gets there within 20 s as a quick click from there does.
TEST_F(PointerOrdersPlayedTest, HeldFromAWedgeAmongTheTrunksGoesBackAndRoundToTheGround) {
    constexpr TilePoint kPressed{104, 760, 0}, kWedge{86, 780, 0}, kGround{77, 787, 0};
    constexpr int16_t kThere = 8;
    struct Rate {
        Rate() : was(displayRate.fps) { displayRate.fps = 9; }
        ~Rate() { displayRate.fps = was; }
        float was;
    } rate;
    const int16_t budget = pathSearchBudget(centre());
    place(kTamrel, kWedge);
    ASSERT_FALSE(loneWalk(centre(), kGround, budget).reaches) << "no way from the wedge";
    place(kTamrel, kPressed);
    ASSERT_TRUE(loneWalk(centre(), kGround, budget).reaches) << "a way from where he pressed";
    pointAt(Nothing, kGround);
    press();
    bool wedged = false;
    int16_t nearest = apart(kGround);
    for (int i = 0; i < 20 * int(kGameTicksPerSecond / kStepTicks) && nearest > kThere; ++i) {
        step(Nothing, kGround);
        runPathFinder();
        updateMotionTasks();
        wedged = wedged || centre()->location == kWedge;
        nearest = std::min(nearest, apart(kGround));
    }
    EXPECT_TRUE(wedged) << "the straight walk slid into the wedge";
    EXPECT_LE(nearest, kThere);
    release();
    leave();
}

}  // namespace
