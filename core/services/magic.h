// What the core uses of magic and combat. Provided by magic/.
#pragma once

void initWeaponEffects();
void cleanupWeaponEffects();
void initSpellData();
void cleanupSpellData();

class SaveGameReader;
class SaveGameWriter;

// The game state of magic: the active spells (SPEL).
void initActiveSpells();
void saveActiveSpells(SaveGameWriter& writer);
void loadActiveSpells(SaveGameReader& saveGame);
void cleanupActiveSpells();
