// What the core's start-up uses of the world subsystem, beside the display
// (core/services/display.h). Provided by world/.
#pragma once

struct GameMode;
class gWindow;

// The full-screen main window; built by createMainWindow, deleted by the tower.
extern gWindow* mainWindow;
void createMainWindow();
void loadPalettes();
void cleanupPalettes();
void initMaps();
void cleanupMaps();
void initSprites();
void cleanupSprites();
// The tile view: above the play screen on every mode stack.
extern GameMode tileMode;
