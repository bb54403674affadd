// The display's start-up steps: the main window (step 21) and the first
// frame, faded in from black (step 38).
#include <new>

#include "core/errors/errors.h"
#include "core/inputq.h"
#include "core/mainloop.h"
#include "core/panels/gpointer.h"
#include "core/panels/windows/floating.h"
#include "objects/grabinfo.h"
#include "world/display/display.h"
#include "world/display/heldpicture.h"
#include "world/display/vpal.h"
#include "world/neighbours/screens.h"

gWindow* mainWindow = nullptr;

void createMainWindow() {
    mainWindow = required(new (std::nothrow) BackWindow({0, 0, 640, 480}, 0, forwardKeyToMode));
}

void enableDisplay() {
    // Blanking and holding back the palette come before the flag is cleared, because clearing the
    // last flag turns interface drawing on at once.
    blankScreen();
    suspendPaletteWrites();
    setDisplayFlags(kDisplayNotEnabled, 1);
    clearHeldPicture();
    pointer.move({320, 240});
    // This also marks the palette as pending, so the first refresh that finds the display on
    // writes it.
    resumePaletteWrites();

    runDisplayFrame();
    updateDayNightPalette();
    // Acts only when it brings fadeOutNest from 1 to 0; otherwise it returns without fading.
    fadeDisplayIn();
    pointer.forceShow();

    refreshDisplay();
    updateAllUserControls();
    refreshDisplay();

    mouseInfo.replaceObject();
    mouseInfo.setText(nullptr);
    mouseInfo.clearGauge();
    mouseInfo.setIntent(intentPlain);
    flushInput();
}
