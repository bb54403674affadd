/*
 * Runs the game's dialogs modally and carries their results back. The running dialog's window
 * points at a DialogResult through its user data; an action ends the dialog by storing a result
 * there and clearing the flag that the modal loop watches. Afterwards the caller has the main
 * window redraw the covered area.
 */
#include "screens/dialogs/gamedialog.h"

#include "core/graphics/font.h"
#include "core/mainloop.h"
#include "core/panels/gevent.h"
#include "core/panels/windows/dialog.h"
#include "core/resources/resources.h"
#include "core/services/screens.h"
#include "screens/panel/panelimages.h"
#include "world/display/display.h"

// The dialogs draw with the built-in fonts of the same heights and
// baselines.
const Font& titleFont = largeFont;
const Font& smallFont = dialogFont;
const Font& labelFont = systemFont;
const Font& bookFont = documentFont;

const uint8_t dialogPens[6] = {42, 45, 50, 43, 49, 52};

bool dialogsAvailable() {
    return true;
}

void cleanupDialogs() {}

bool isActivation(const gEvent& event, bool needsValue) {
    if (event.eventType != eventNewValue && event.eventType != eventKey)
        return false;
    // Value 0 passes only when needsValue is false; closeDialogAction keeps the default and so
    // ignores such an event.
    return !needsValue || event.value != 0;
}

void endDialog(gPanel& panel, int16_t result) {
    auto* pair = static_cast<DialogResult*>(panel.window->userData);
    if (!pair)
        return;
    pair->running = 0;
    pair->result = result;
}

void closeDialogAction(gEvent& event) {
    if (event.panel && isActivation(event))
        endDialog(*event.panel, int16_t(event.panel->id));
}

int16_t runDialog(DialogWindow& window, DialogResult& pair, const std::function<void()>& whenOpen) {
    window.userData = &pair;
    window.open();
    if (whenOpen)
        whenOpen();
    runModalLoop(&pair.running);
    // From here on endDialog finds no pair and does nothing, so a late action can't write to one
    // that its caller has dropped.
    window.userData = nullptr;
    // Still -1 when the loop ended without an action.
    return pair.result;
}

void finishDialog(const Rect16& covered) {
    if (mainWindow)
        mainWindow->invalidateRect(covered);
}

ButtonImages::ButtonImages(ResourceContext* group, int16_t first, int16_t count)
    : images_(loadButtonImages(group, first, count)), count_(count) {}

ButtonImages::~ButtonImages() {
    freeImageArray(images_, count_);
}
