// The combat state of the tile mode: the watch that turns combat on and off,
// the pause of the world round the idle centre actor, the fights noted, and
// the scan of the hostile actors round the centre actor for the music.
#include "world/view/combatstate.h"

#include <cstdint>

#include "core/panels/control.h"
#include "core/panels/panel.h"
#include "core/panels/windows/window.h"
#include "core/panels/windows/winmgr.h"
#include "core/time/calender.h"
#include "objects/neighbours/actors.h"
#include "objects/searches/iterators.h"
#include "objects/searches/shapeiterators.h"
#include "objects/store/objectstate.h"
#include "objects/updates/objectupdates.h"
#include "objects/updates/timers.h"
#include "world/activeitems/tileactivity.h"
#include "world/display/dispnode.h"
#include "world/neighbours/actors.h"
#include "world/neighbours/motion.h"
#include "world/neighbours/screens.h"
#include "world/neighbours/sound.h"
#include "world/view/mapview.h"
#include "world/view/mapviewarea.h"
#include "world/view/tilemode.h"

namespace {

// A fight this many calendar frames old no longer keeps combat on.
constexpr uint16_t kRecentFightFrames = 60;
// The music scan looks this far round the centre actor, farther while
// hostiles were near at the last scan.
constexpr int16_t kMusicRadius = 180;
constexpr int16_t kMusicRadiusNear = 220;

// An absent centre actor has nothing to do; the world waits for the
// interface too.
bool centreIdle(GameObject* centre) {
    if (lockUINest != 0)
        return false;
    return !centre || (!(centre->objectFlags & isMoving) && actorActionCounter(centre) == 0);
}

}  // namespace

bool aggressivePlayer(const GameObject* actor) {
    const int16_t player = actor ? actorIDToPlayerID(actor->thisID()) : -1;
    return player >= 0 && isAggressive(player);
}

void watchCombat() {
    if (framesSinceLastFight() < kRecentFightFrames && anyHostileInActiveRegions()) {
        if (!combatActive)
            beginCombat();
    } else if (combatActive) {
        endCombat();
    }
}

void followCentre(GameObject* centre) {
    const bool idle = centreIdle(centre);
    if (idle && !combatPaused) {
        combatPaused = 1;
        pauseWorld();
    } else if (!idle && combatPaused) {
        combatPaused = 0;
        resumeWorld();
    }
}

void pauseWorld() {
    stopCalender();
    pauseObjectStates();
    pauseInterruptableMotions();
    pauseActiveObjects();
    pauseActors();
    pauseActorTasks();
    setCentreMarker(1);
}

void resumeWorld() {
    setCentreMarker(0);
    resumeActorTasks();
    resumeActors();
    resumeActiveObjects();
    resumeInterruptableMotions();
    resumeObjectStates();
    startCalender();
}

void beginCombat() {
    combatActive = 1;
    if (isAutoAggression())
        updateAutoAggression();
    setCombatMode(true);
    combatPaused = 0;
}

void endCombat() {
    combatActive = 0;
    if (combatPaused) {
        combatPaused = 0;
        resumeWorld();
    }
    setCombatMode(false);
    clearAttackNotices();
}

bool isCombatPaused() {
    return combatActive && combatPaused;
}

uint16_t framesSinceLastFight() {
    if (!lastFightNoted)
        return 0xFFFF;
    return uint16_t(calender.framesSince(lastFightTime));
}

void noteCombat(ObjectID attacker, ObjectID defender) {
    if (!actsForPlayer(attacker) && !actsForPlayer(defender))
        return;
    if (actsForPlayer(defender))
        handlePlayerActorAttacked(actorIDToPlayerID(defender));
    lastFightNoted = 1;
    lastFightTime = calender;
}

bool anyHostileInActiveRegions() {
    ActiveRegionObjectIterator iter;
    GameObject* obj = nullptr;
    for (ObjectID id = iter.first(&obj); id != Nothing; id = iter.next(&obj))
        if (isActor(obj) && isLivingEnemy(obj))
            return true;
    return false;
}

// An afraid hostile counts for the music only while the centre player actor
// is aggressive.
void scanForMusic() {
    GameWorld* world = getCenterRegionWorld();
    GameObject* centre = getCenterActor();
    if (!world || !centre)
        return;
    CircularObjectIterator iter(world, centre->getLocation(),
                                hostilesNear ? kMusicRadiusNear : kMusicRadius);
    const bool aggressive = aggressivePlayer(centre);
    hostilesNear = 0;
    clearMusicRegionCounts();
    GameObject* obj = nullptr;
    for (ObjectID id = iter.first(&obj); id != Nothing; id = iter.next(&obj)) {
        if (!isActor(obj) || !isLivingEnemy(obj))
            continue;
        if (!aggressive && actorIsAfraid(obj))
            continue;
        countMusicRegion(obj);
        hostilesNear = 1;
    }
    chooseMusicTheme();
}
