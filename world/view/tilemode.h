// The tile mode: the game mode of play in the map, above the play screen.
// Every display frame it runs the script threads and the day-night palette,
// and whenever its step countdown has run out it advances the world by one
// step (game/worldstep.cpp). It keeps the switches of the combat state
// (world/view/combatstate.h). Its small state is saved in the chunk TMST.
#pragma once

#include <cstdint>

#include "core/time/calender.h"
#include "core/time/gameclock.h"
#include "objects/store/objects.h"

class MapViewArea;

// Tile-mode state. One instance: a fresh program's values are those of
// resetTileModeState.
extern int16_t uiKeysEnabled;
extern Countdown worldStepCountdown;
extern int32_t worldStepCount;
// Set and cleared by a script; no world step runs while it is set.
extern int16_t worldStepSuspended;
// World steps since the actor tasks last followed one outside combat.
extern int32_t taskUpdateCounter;
extern int16_t combatActive;
extern int16_t combatPaused;
extern int16_t lastFightNoted;
extern Calender lastFightTime;
// The last music scan found a hostile actor: the next one looks farther.
extern int16_t hostilesNear;
extern uint8_t lastKey;
// The map view panel while the tile mode is entered.
extern MapViewArea* mapViewArea;

// The duration of a world step's countdown, in game ticks.
constexpr uint32_t kWorldStepTicks = 7;

// The state of a fresh program, for the tower's first start and for tests.
void resetTileModeState();

// The mode's handlers.
void tileModeEnter();
void tileModeLeave();
void tileModeFrame();
void tileModeKey(int16_t key, int16_t qualifier);

// One world step, in its fixed order; the game's (game/worldstep.cpp).
void runWorldStep();

uint8_t getLastKey();

// The play options "AutoAggression" and "AutoWeapon" of the settings; a
// toggle shows the new state in the options dialog.
void toggleAutoAggression();
bool isAutoAggression();
void toggleAutoWeapon();
bool isAutoWeapon();
