// Stand-in for the play screen and its commands until the game screens
// land. The play mode's set-up makes the speech lines' response area and the
// two panel lists the tile mode uses, the map view's buffer, and starts the world step's countdown;
// it opens no group of interface images, so the main window stays undecorated. The commands of the
// play keys and the container windows do nothing; each call is noted so that a test can check what
// the tile mode asked.
#include <new>

#include "core/errors/errors.h"
#include "core/gamemode.h"
#include "core/panels/control.h"
#include "core/panels/panel.h"
#include "core/services/audio.h"
#include "core/services/screens.h"
#include "objects/grabinfo.h"
#include "objects/standincalls.h"
#include "screens/playscreen.h"
#include "world/display/display.h"
#include "world/neighbours/screens.h"
#include "world/view/mapview.h"
#include "world/view/tilemode.h"

gPanelList* speakButtonControls = nullptr;
gPanelList* playControls = nullptr;
gPanelList* tileControls = nullptr;
ResourceContext* imageRes = nullptr;

namespace {

constexpr Rect16 kWholeScreen = {0, 0, 640, 480};

void deleteControls() {
    delete tileControls;
    delete playControls;
    delete speakButtonControls;
    tileControls = playControls = speakButtonControls = nullptr;
}

void playModeSetup() {
    speakButtonControls = new (std::nothrow) gPanelList(*mainWindow);
    VERIFY_TEXT(speakButtonControls, "speakButtonControls = NEW_UI gPanelList( *mainWindow )");
    if (!new (std::nothrow) gMouseArea(*speakButtonControls, kWholeScreen, 0, speechMouseHandler)) {
        deleteControls();
        throw GameError("Required allocation failed");
    }
    speakButtonControls->enable(false);
    playControls = new (std::nothrow) gPanelList(*mainWindow);
    tileControls = new (std::nothrow) gPanelList(*mainWindow);
    if (!playControls || !tileControls) {
        deleteControls();
        throw GameError("Required allocation failed");
    }
    mouseInfo.setIntent(intentPlain);
    allocTileDrawMap();
    worldStepCountdown.start(0);
}

void playModeCleanup() {
    freeTileDrawMap();
    deleteControls();
}

}  // namespace

GameMode playMode = {nullptr, 0, playModeSetup, playModeCleanup, nullptr, nullptr, nullptr};

void updateStatusLine() {
    noteStandinCall("updateStatusLine", {});
}
void updateContainerNodes() {
    noteStandinCall("updateContainerNodes", {});
}
void updateContainerHover() {
    noteStandinCall("updateContainerHover", {});
}
void toggleIndividualView() {
    noteStandinCall("toggleIndividualView", {});
}
void optionsDialog(int16_t fromMenu) {
    noteStandinCall("optionsDialog", {fromMenu});
}
void setCenterBrother(int16_t brother) {
    noteStandinCall("setCenterBrother", {brother});
}
void toggleAggression(int16_t player, bool all) {
    noteStandinCall("toggleAggression", {player, all});
}
void toggleBanding(int16_t player, bool all) {
    noteStandinCall("toggleBanding", {player, all});
}
void openMindContainer(int16_t player, int16_t open, int16_t kind) {
    noteStandinCall("openMindContainer", {player, open, kind});
}
void updateAutoAggressionToggle(int16_t state) {
    noteStandinCall("updateAutoAggressionToggle", {state});
}
void updateAutoWieldToggle(int16_t state) {
    noteStandinCall("updateAutoWieldToggle", {state});
}
