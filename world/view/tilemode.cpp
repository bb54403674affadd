#include "world/view/tilemode.h"

#include <iterator>
#include <new>

#include "core/errors/errors.h"
#include "core/files/settings.h"
#include "core/gamemode.h"
#include "core/panels/control.h"
#include "core/panels/windows/floating.h"
#include "core/panels/windows/winmgr.h"
#include "core/platform/keycodes.h"
#include "core/services/world.h"
#include "objects/neighbours/actors.h"
#include "objects/neighbours/world.h"
#include "script/threads.h"
#include "world/display/display.h"
#include "world/display/vpal.h"
#include "world/map/tilebanks.h"
#include "world/neighbours/actors.h"
#include "world/neighbours/motion.h"
#include "world/neighbours/screens.h"
#include "world/neighbours/sound.h"
#include "world/view/mapview.h"
#include "world/view/mapviewarea.h"
#include "world/view/pointerstate.h"

namespace {

// The main window's border around the map view, from the play screen's
// interface images.
WindowDecoration mainWindowDecorations[] = {
    {{0, 0, 640, 20}, nullptr, 1},      {{0, 440, 640, 40}, nullptr, 0},
    {{0, 20, 20, 420}, nullptr, 2},     {{460, 20, 180, 142}, nullptr, 3},
    {{460, 162, 180, 151}, nullptr, 4}, {{460, 313, 180, 127}, nullptr, 5},
};

constexpr int16_t kKeySpace = 32;

FloatingWindow* mainFloatingWindow() {
    return static_cast<FloatingWindow*>(mainWindow);
}

// The player index of the centre actor; 0 while there is none.
int16_t centreBrother() {
    GameObject* centre = getCenterActor();
    const int16_t player = centre ? actorIDToPlayerID(centre->thisID()) : -1;
    return player >= 0 ? player : 0;
}

// The keys that work while the interface keys are enabled; false for the
// others.
bool interfaceKey(int16_t key, bool shift) {
    switch (key) {
        case kTab:
            toggleIndividualView();
            return true;
        case kEscape:
        case 'o':
            optionsDialog(0);
            return true;
        case '1':
        case '2':
        case '3':
            setCenterBrother(int16_t(key - '1'));
            return true;
        case 'a':
            toggleAggression(centreBrother(), shift);
            return true;
        case 'b':
            toggleBanding(centreBrother(), shift);
            return true;
        case 'i':
            openMindContainer(centreBrother(), 1, 0);
            return true;
        case 's':
            openMindContainer(centreBrother(), 1, 1);
            return true;
        case 'k':
            openMindContainer(centreBrother(), 1, 2);
            return true;
        default:
            return false;
    }
}

}  // namespace

GameMode tileMode = {nullptr,       0,           tileModeEnter,  tileModeLeave,
                     tileModeFrame, tileModeKey, drawMainDisplay};

void tileModeEnter() {
    // The frame's pictures come from the play screen's image group; a play
    // screen set up without that group (a test's) keeps the window bare.
    if (imageRes)
        mainFloatingWindow()->requestBorderImages(
            mainWindowDecorations, int16_t(std::size(mainWindowDecorations)), imageRes);
    mainWindow->draw();

    mapViewArea =
        required(new (std::nothrow) MapViewArea(*playControls, mapViewRect, 0, mapViewMouse));
    tileControls->enable(true);
    preloadTileBanks();
    lastDisplayTime = gameTime;

    setCurrentWorld(WorldBaseID);
    setCurrentMap(currentWorld->mapNum);
}

void tileModeLeave() {
    tileControls->enable(false);
    purgeTileBanks();
    delete mapViewArea;
    mapViewArea = nullptr;
    windowManager.hoverPanel = nullptr;
    mainFloatingWindow()->releaseDecorations();
}

void tileModeFrame() {
    runThreads();
    updateDayNightPalette();
    const bool stepped = worldStepCountdown.expired() && !worldStepSuspended;
    if (stepped)
        runWorldStep();
    // Outside combat the actor tasks follow every fourth step, or the first
    // frame after a step that did not update them.
    bool tasksDue;
    if (stepped)
        tasksDue = combatActive || taskUpdateCounter++ >= 3;
    else
        tasksDue = taskUpdateCounter != 0;
    if (tasksDue) {
        updateActorTasks();
        taskUpdateCounter = 0;
    }
}

void tileModeKey(int16_t key, int16_t qualifier) {
    lastKey = 0;
    // While speech text shows, only Esc and a lower-case b get through.
    if (speechTextLines() > 0 && key != kEscape && key != 'b')
        return;
    if (key >= 'A' && key <= 'Z')
        key = int16_t(key - 'A' + 'a');
    if (key == 'm') {
        audioKeyCommand();
        return;
    }
    if (key == kKeySpace) {
        skipSpeech();
        if (!uiKeysEnabled)
            return;
        cancelAutoWalk();
        if (GameObject* centre = getCenterActor())
            startWaitMotion(centre);
        return;
    }
    if (!uiKeysEnabled)
        return;
    if (!interfaceKey(key, qualifier & 1))
        lastKey = uint8_t(key);
}

uint8_t getLastKey() {
    return lastKey;
}

void forgetPickedObject(ObjectID obj) {
    if (objUnderPointer == obj)
        objUnderPointer = Nothing;
}

void toggleAutoAggression() {
    settings.autoAggression = !settings.autoAggression;
    updateAutoAggressionToggle(settings.autoAggression);
}
bool isAutoAggression() {
    return settings.autoAggression != 0;
}
void toggleAutoWeapon() {
    settings.autoWeapon = !settings.autoWeapon;
    updateAutoWieldToggle(settings.autoWeapon);
}
bool isAutoWeapon() {
    return settings.autoWeapon != 0;
}
