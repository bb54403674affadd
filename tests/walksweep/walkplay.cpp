#include "tests/walksweep/walkplay.h"
#include "tests/support/motion/apart.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "actors/record/actor.h"
#include "core/mainloop.h"
#include "core/time/gameclock.h"
#include "game/saveload.h"
#include "motion/motion.h"
#include "motion/motionstate.h"
#include "motion/paths/pathrequest.h"
#include "objects/neighbours/actors.h"
#include "objects/neighbours/world.h"
#include "tests/support/demo/demo_ids.h"
#include "tests/support/demo/played_actions.h"
#include "tests/support/motion/lone_walker.h"
#include "tests/support/motion/motions.h"
#include "tests/support/screen/fake_host.h"
#include "world/map/terrain.h"
#include "world/map/tile.h"
#include "world/view/mapview.h"
#include "world/view/pointerstate.h"

namespace {

constexpr int kTicksPerSecond = int(kGameTicksPerSecond);
// The pointer rests this long before the press: three world steps pick
// what lies under it.
constexpr int kRestTicks = 24;
// A quick click's button stays down this long; a held one at least this
// long, so that its release ends the walk rather than ordering one.
constexpr int kQuickTicks = 4;
constexpr int kLeastHoldTicks = 40;
// A click is played this long at least, however soon he got there: the
// next click's press, at the same pixel, would otherwise fall within the
// double-click time of this one's (48 ticks of the BIOS clock, some 2.6 s),
// and a held button would then turn on auto-walk rather than walk.
constexpr int kLeastClickTicks = 3 * kTicksPerSecond;
// A click has this long to get the leader there: where the only way round
// leads away first, the walk there takes a while.
constexpr int kArrivalTicks = 20 * kTicksPerSecond;
// A click takes the leader there when he comes into the tile clicked or
// this near its ground.
constexpr int16_t kThere = 8;
// The pick near the map view's edges is another (and runs); the sweep
// clicks inside them.
constexpr int16_t kEdge = 32;

GameObject* leader() {
    return getCenterActor();
}

// In the tile clicked, or near enough to the ground clicked.
bool standsThere(const TilePoint& at, const TilePoint& clicked) {
    return sameTile(at, clicked) || apart(at, clicked) <= kThere;
}

// The click's judge, a tick after the press: whether the leader, at `at`
// in `world`, has got there (into another world counts), and where he came
// nearest till then.
void judgeTick(ClickOutcome& o, const TilePoint& at, ObjectID world) {
    if (o.arrived)
        return;
    if (world != o.startWorld || apart(at, o.clicked) < apart(o.closest, o.clicked)) {
        o.closest = at;
        o.closestWorld = world;
    }
    o.arrived = world != o.startWorld || standsThere(at, o.clicked);
}

// A point of the map view away from its edges.
bool insideTheView(const Point16& screen) {
    return screen.x >= kEdge && screen.x < mapViewRect.width - kEdge && screen.y >= kEdge &&
           screen.y < mapViewRect.height - kEdge;
}

// The view follows the leader: the pointer moves with the ground it was
// pressed on, as a player's hand keeps it there, while it stays in the view.
void keepPointerOn(FakeHost& machine, const TilePoint& ground) {
    Point16 screen;
    tileToScreenCoords(ground, screen);
    if (!insideTheView(screen))
        return;
    const int16_t x = int16_t(mapViewRect.x + screen.x), y = int16_t(mapViewRect.y + screen.y);
    if (x != pointerPos.x + mapViewRect.x || y != pointerPos.y + mapViewRect.y)
        machine.pushMouseMove(x, y);
}

// A brother fights: the beast hunts the band, and a walk ordered then is
// the fight's to decide, not the walk's.
bool aBrotherFights() {
    for (ObjectID id : {DemoIds::kTamrel, DemoIds::kOsgarth, DemoIds::kFenwic})
        if (static_cast<const Actor*>(GameObject::objectAddress(id))->mode == modeAttack)
            return true;
    return false;
}

// Of the brothers beside the leader on his map.
int16_t brotherApart(const TilePoint& p) {
    int16_t nearest = INT16_MAX;
    for (ObjectID id : {DemoIds::kTamrel, DemoIds::kOsgarth, DemoIds::kFenwic}) {
        const GameObject* brother = GameObject::objectAddress(id);
        if (brother != leader() && brother->IDParent() == leader()->IDParent())
            nearest = std::min(nearest, apart(brother->getLocation(), p));
    }
    return nearest;
}

}  // namespace

void playPasses(int passes) {
    for (int pass = 0; pass < passes; ++pass)
        runMainLoopPass();
}

ClickOutcome playClick(FakeHost& machine, int16_t slot, TilePoint aimed, ClickKind kind) {
    ClickOutcome out;
    beginPlayFromSlot(machine, slot);
    aimed.z = objTileSlopeHeight(aimed, leader());
    Point16 screen;
    tileToScreenCoords(aimed, screen);
    out.x = int16_t(mapViewRect.x + screen.x);
    out.y = int16_t(mapViewRect.y + screen.y);
    out.inView = insideTheView(screen);
    if (!out.inView)
        return out;
    machine.pushMouseMove(out.x, out.y);
    playPasses(kRestTicks);
    out.under = objUnderPointer;
    out.onItem = pickedInstance != nullptr;
    if (out.under != Nothing)
        return out;
    out.from = out.closest = leader()->getLocation();
    out.startWorld = out.closestWorld = leader()->IDParent();
    out.clicked = walkTarget;
    out.brotherApart = brotherApart(out.clicked);
    out.inAFight = aBrotherFights();
    machine.pushMouseButton(0, true);
    // A quick click's release orders the walk to the ground under the
    // pointer then. A held button stays on the ground pressed, and is let go
    // once he stands there.
    bool down = true;
    for (int tick = 0; tick < kArrivalTicks; ++tick) {
        playPasses(1);
        if (!out.arrived)
            out.inAFight = out.inAFight || aBrotherFights();
        judgeTick(out, leader()->getLocation(), leader()->IDParent());
        if (kind == ClickKind::held && down && leader()->IDParent() == out.startWorld)
            keepPointerOn(machine, out.clicked);
        const bool letGo = kind == ClickKind::quick ? tick + 1 == kQuickTicks
                                                    : tick >= kLeastHoldTicks && out.arrived;
        if (down && letGo) {
            if (kind == ClickKind::quick)
                out.clicked = walkTarget;
            machine.pushMouseButton(0, false);
            down = false;
        }
        if (out.arrived && !down && tick + 1 >= kLeastClickTicks)
            break;
    }
    if (down) {
        machine.pushMouseButton(0, false);
        playPasses(1);
    }
    const TilePoint tile{int16_t(out.clicked.u >> 4), int16_t(out.clicked.v >> 4), 0};
    out.offTheGround = out.closestWorld == out.startWorld &&
                       (tileTerrain(leader()->world()->mapNum, tile, 0xFFFF, out.clicked.z,
                                    int16_t(out.clicked.z + 40)) &
                        terrainNotGround) != 0;
    return out;
}

bool loneWalkerReaches(int16_t slot, const TilePoint& target) {
    readSavedGame(slot);
    return loneWalk(leader(), target, pathSearchBudget(leader())).reaches;
}
