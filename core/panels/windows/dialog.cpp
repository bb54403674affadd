/*
 * Opens a window over the running game and undoes that when it closes. Opening saves the game mode
 * stack and asks for one with the dialog mode on top; closing asks for the saved stack back.
 * Without a map view to redraw the covered area, its pixels are copied before the window is drawn
 * and put back once it has left the window list.
 */
#include "core/panels/windows/dialog.h"

#include "core/graphics/screenpage.h"
#include "core/graphics/screenport.h"
#include "core/panels/gpointer.h"
#include "core/services/display.h"
#include "core/services/objects.h"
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
    // gWindow's destructor would run gWindow::close alone, leaving the dialog mode on the stack
    // and the covered pixels on no one's list to restore.
    if (opened)
        DialogWindow::close();
}

bool DialogWindow::open() {
    resetMouseInfo();
    savedDepth = GameMode::saveStack(savedModes);
    // A question of the start-up, before the play screen is up, puts the
    // dialog mode on the stack alone: the play screen and the tile view
    // would set up a game that is not there yet.
    if (savedDepth > 0 && savedModes[0] == &playMode)
        GameMode::setStack(&playMode, &tileMode, &dialogMode, nullptr);
    else
        GameMode::setStack(&dialogMode, nullptr);
    if (!opened)
        saveScreenUnder();
    return gWindow::open();
}

void DialogWindow::close() {
    gWindow::close();
    GameMode::restoreStack(savedModes, savedDepth);
    // If a map view has appeared since the opening, the saved pixels are out of date, so the area
    // is composed afresh instead.
    if (!screenUnder.empty() && !tileDrawMap)
        restoreScreenUnder();
    else
        updateScreenRect(extent);
    std::vector<uint8_t>().swap(screenUnder);
}

void DialogWindow::saveScreenUnder() {
    underRect = Rect16::intersect(extent, {0, 0, 640, 480});
    ScreenPage* page = screenPort.page;
    if (tileDrawMap || !page || underRect.isEmpty())
        return;
    // One byte per pixel, only for the part on the screen: a 100 x 100 window at (600, 400) keeps
    // 40 x 80, 3200 bytes.
    screenUnder.resize(size_t(underRect.width) * size_t(underRect.height));
    pointer.hide();
    page->readPixels(underRect, screenUnder.data(), underRect.width);
    pointer.show();
}

void DialogWindow::restoreScreenUnder() {
    ScreenPage* page = screenPort.page;
    if (!page)
        return;
    pointer.hide();
    page->putPixels(underRect, screenUnder.data(), underRect.width);
    pointer.show();
}
