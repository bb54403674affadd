// What the core's start-up uses of magic and combat. Provided by magic/.
#pragma once

void initWeaponEffects();
void cleanupWeaponEffects();
void initSpellData();
void cleanupSpellData();
