// The state of magic and combat as the game builds it: the weapon effects
// and spell data at start-up, and the active spells (SPEL) of a saved game.
#pragma once

class SaveGameReader;
class SaveGameWriter;

void initWeaponEffects();
void cleanupWeaponEffects();
void initSpellData();
void cleanupSpellData();

void initActiveSpells();
void saveActiveSpells(SaveGameWriter& writer);
void loadActiveSpells(SaveGameReader& saveGame);
void cleanupActiveSpells();
