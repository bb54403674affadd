// The play mode: the bottom of every mode stack. Its set-up builds the play
// screen in the main window (the panel lists, the status line, the control
// panel, the map view's buffer) and opens the interface images; its
// clean-up takes them down again.
#include <cstring>
#include <new>

#include "core/errors/errors.h"
#include "core/gamemode.h"
#include "core/mainloop.h"
#include "core/panels/control.h"
#include "core/panels/panel.h"
#include "core/panels/windows/floating.h"
#include "core/resources/resources.h"
#include "core/services/audio.h"
#include "core/services/screens.h"
#include "objects/grabinfo.h"
#include "objects/panelviews.h"
#include "screens/containers/containerwindow.h"
#include "screens/dialogs/gamedialog.h"
#include "screens/dialogs/statusline.h"
#include "screens/panel/controlpanel.h"
#include "screens/panel/encumbrance.h"
#include "screens/panel/healthgauges.h"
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
// Origin first, then size: the line covers x 49 to 455 and y 445 to 459.
constexpr Rect16 kStatusLineRect = {49, 445, 407, 15};
constexpr uint8_t kStatusLinePens[6] = {24, 20, 14, 11, 23, 17};
constexpr Point16 kPanelPiesOrigin = {531, 265};

// Builds the play screen in order of dependence: resFile has to be set before this runs, and a
// panel list has to exist before a control is placed on it, as playControls must for the status
// line.
void playModeSetup() {
    VERIFY_TEXT(resFile != nullptr, "resFile");
    // A group that is already open is kept. Only a null pointer leads to a new one, which is why
    // the clean-up sets it back to null.
    if (!imageRes)
        imageRes = resFile->openGroup(MAKE_ID('I', 'M', 'A', 'G'), "image resources");
    initContainerResources();
    if (!allocTileDrawMap())
        throw EngineError("Unable to allocate memory for tile draw map\n");

    // The nothrow form of new answers null instead of throwing, so each list is checked right
    // after it is made.
    speakButtonControls = new (std::nothrow) gPanelList(*mainWindow);
    VERIFY_TEXT(speakButtonControls, "speakButtonControls = NEW_UI gPanelList( *mainWindow )");
    required(new (std::nothrow)
                 gMouseArea(*speakButtonControls, kWholeScreen, 0, speechMouseHandler));
    // The mouse area in this list spans all 640 by 480 pixels, so the list starts disabled to keep
    // it from covering the rest of the play screen.
    speakButtonControls->enable(false);
    playControls = new (std::nothrow) gPanelList(*mainWindow);
    VERIFY_TEXT(playControls, "playControls = NEW_UI gPanelList( *mainWindow )");
    tileControls = new (std::nothrow) gPanelList(*mainWindow);
    VERIFY_TEXT(tileControls, "tileControls = NEW_UI gPanelList( *mainWindow )");
    tileControls->enable(false);

    statusLine = required(new (std::nothrow) StatusLine(*playControls, kStatusLineRect, "",
                                                        &bookFont, 0, kStatusLinePens, 0, nullptr));
    // indivControls is dereferenced here, ahead of initControlPanel, so that list has to exist by
    // now.
    panelPies = required(new (std::nothrow)
                             EncumbranceIndicator(*indivControls, kPanelPiesOrigin, 1, false));
    healthIndicators = required(new (std::nothrow) HealthIndicators(healthGaugeCallback));
    initControlPanel();

    mouseInfo.setIntent(intentPlain);
    worldStepCountdown.start(0);
    // Drawn only once the lists, the status line, the indicators and the control panel are all in
    // place.
    mainWindow->draw();
    prepareObjectDisplay();
}

// Deletes what the set-up made and nulls the pointers, so that a later set-up can build the screen
// again and code that tests a pointer for null finds no stale one.
void playModeCleanup() {
    cleanupFloatingWindows();
    delete playControls;
    playControls = nullptr;
    // The line has no delete of its own here: it was built on playControls, which has just gone.
    // cleanupUIState tests this pointer before it clears the line, so it must not stay set.
    statusLine = nullptr;
    delete speakButtonControls;
    speakButtonControls = nullptr;
    delete panelPies;
    panelPies = nullptr;
    delete healthIndicators;
    healthIndicators = nullptr;
    cleanupControlPanel();
    freeTileDrawMap();
    // The cast is unchecked: mainWindow must still exist and really be a FloatingWindow.
    static_cast<FloatingWindow*>(mainWindow)->releaseDecorations();
    if (imageRes)
        resFile->closeGroup(imageRes);
    imageRes = nullptr;
    cleanupContainerResources();
    // The tile mode's list goes too, so that a new play screen starts afresh.
    delete tileControls;
    tileControls = nullptr;
}

}  // namespace

GameMode playMode = {nullptr, 0, playModeSetup, playModeCleanup, nullptr, nullptr, nullptr};

// Zeroes the tile draw map, then marks the whole window as needing a redraw. The two steps are
// guarded separately, so a call with no game running still invalidates the window, and one without
// a window does nothing to it.
void refreshFullScreen() {
    if (gameRunning && tileDrawMap)
        std::memset(tileDrawMap->data, 0, size_t(tileDrawMap->bytes()));
    if (mainWindow)
        mainWindow->invalidateRect(kWholeScreen);
}
