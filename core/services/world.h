// What the core uses of the world subsystem, beside the display
// (core/services/display.h). Provided by world/.
#pragma once

#include <cstdint>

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
// Switches the tile view's interface keys on or off (the interface lock);
// the previous setting.
int16_t enableUIKeys(int16_t on);

class SaveGameReader;
class SaveGameWriter;

// The game state of the world: active item states (TAGS), tile cycling
// (CYCL), tile activity tasks (TACT), the tile mode (TMST), the automap
// (AMAP) and the palette (PALE).
void initActiveItemStates();
void saveActiveItemStates(SaveGameWriter& writer);
void loadActiveItemStates(SaveGameReader& saveGame);
void cleanupActiveItemStates();
void initTileCycling();
void saveTileCycling(SaveGameWriter& writer);
void loadTileCycling(SaveGameReader& saveGame);
void cleanupTileCycling();
void initTileActivityTasks();
void saveTileActivityTasks(SaveGameWriter& writer);
void loadTileActivityTasks(SaveGameReader& saveGame);
void cleanupTileActivityTasks();
void initTileModeState();
void saveTileModeState(SaveGameWriter& writer);
void loadTileModeState(SaveGameReader& saveGame);
void initAutoMap();
void saveAutoMap(SaveGameWriter& writer);
void loadAutoMap(SaveGameReader& saveGame);
void initPaletteState();
void savePaletteState(SaveGameWriter& writer);
void loadPaletteState(SaveGameReader& saveGame);
