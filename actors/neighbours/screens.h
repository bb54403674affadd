// What the actors use of the game screens, which provide it: the control
// panel's brother controls and armour figures, and the container windows
// following a new centre brother.
#pragma once

#include <cstdint>

#include "objects/store/objects.h"

// The refresh of a player actor's control panel; his armour figures on it.
void updateBrotherControls(ObjectID actor);
void updateArmorDisplay(ObjectID actor);

// A brother's portrait state, aggression and banding buttons; the controls
// that show which brother is the centre; the centre container node and the
// container windows following a new centre brother; the enchantment
// indicator.
void updateBrotherPortrait(int16_t index, int16_t state);
void updateAggressionButton(int16_t index, bool on);
void updateBandingButton(int16_t index, bool on);
void updateCenterControls(int16_t index);
void followCenterBrother(int16_t index);
void updateEnchantmentIndicator();
