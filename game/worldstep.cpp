// The world step: advances the world in a fixed order: the music's hint,
// the combat watch or the music scan, the combat pause, the calendar and the
// object states, the pointer, the timers, the sensors, the actors, the
// motions and tile activities, and last the map view.
#include "actors/senses/sensorchecks.h"
#include "core/panels/panel.h"
#include "core/panels/windows/window.h"
#include "core/panels/windows/winmgr.h"
#include "core/time/calender.h"
#include "objects/neighbours/actors.h"
#include "objects/store/objectstate.h"
#include "objects/updates/objectupdates.h"
#include "objects/updates/timers.h"
#include "world/activeitems/tileactivity.h"
#include "world/neighbours/actors.h"
#include "world/neighbours/motion.h"
#include "world/neighbours/screens.h"
#include "world/neighbours/sound.h"
#include "world/view/combatstate.h"
#include "world/view/mapview.h"
#include "world/view/mapviewarea.h"
#include "world/view/tilemode.h"

namespace {

// The panel under the pointer: the hover panel, or else the front window.
bool pointerOverMapView() {
    const gPanel* under = windowManager.hoverPanel;
    if (!under)
        under = windowManager.frontWindow();
    return under && under == mapViewArea;
}

}  // namespace

void runWorldStep() {
    GameObject* centre = getCenterActor();
    setMusicAggressive(aggressivePlayer(centre));

    if ((++worldStepCount & 15) == 0)
        scanForMusic();
    else
        watchCombat();
    if (combatActive)
        followCentre(centre);

    advanceCalender();
    updateStatusLine();
    updateObjectStates();
    updateContainerHover();
    if (pointerOverMapView())
        updatePointerPick();
    serveDeferredWalk();
    updateContainerNodes();
    updateActiveRegions();
    updateTimers();
    checkSensors();
    updateActiveObjects();
    updateActors();
    updateMotionTasks();
    updateTileActivityTasks();
    worldStepCountdown.start(kWorldStepTicks);
    updateMainDisplay();
}
