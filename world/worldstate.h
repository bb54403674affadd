// The world as the game builds it: the sprites loaded at start-up (the maps
// are in world/map/tile.h, the palettes in world/display/vpal.h), and its
// game state for a new game, a saved game and the tear-down: active item
// states (TAGS), tile cycling (CYCL), tile activity tasks (TACT), the tile
// mode (TMST) and the automap (AMAP).
#pragma once

class SaveGameReader;
class SaveGameWriter;

void initSprites();
void cleanupSprites();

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
