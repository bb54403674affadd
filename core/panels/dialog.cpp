/*
 * A floating window that puts its own stack of game modes in force while it is open and brings
 * back the earlier stack when it closes.
 */
#include "core/panels/dialog.h"

#include "core/panels/mouseptr.h"
#include "core/services/screens.h"
#include "core/services/world.h"

namespace {
void nothing() {}
void noKey(int16_t, int16_t) {}
}  // namespace

GameMode dialogMode = {nullptr, 0, nothing, nothing, nothing, noKey, nullptr};

DialogWindow::DialogWindow(const Rect16& area, uint16_t number, AppFunc callback)
    : FloatingWindow(area, number, "DialogWindow", callback) {}

DialogWindow::~DialogWindow() {
    if (opened)
        DialogWindow::close();
}

bool DialogWindow::open() {
    mouseInfo.replaceObject();
    mouseInfo.clearGauge();
    mouseInfo.setText(nullptr);
    mouseInfo.setIntent(1);
    // Must precede setStack(), which replaces the modes; close() restores from this copy and
    // depth.
    savedDepth = GameMode::saveStack(savedModes);
    GameMode::setStack(&playMode, &tileMode, &dialogMode, nullptr);
    return gWindow::open();
}

void DialogWindow::close() {
    gWindow::close();
    GameMode::restoreStack(savedModes, savedDepth);
    updateScreenRect(extent);
}
