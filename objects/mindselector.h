// The mental-inventory selector of the control panel's container views: its
// three parts choose ideas, spells or skills. The choice is kept here, since
// a mental container window opens on the kind chosen last.
#pragma once

#include <cstdint>

#include "objects/store/objects.h"

enum MentalInventory : int16_t { mentalIdeas = 0, mentalSpells = 1, mentalSkills = 2 };
extern int16_t chosenMentalInventory;

// What the selector knows of the container view it sits in.
struct MindSelectorView {
    enum Kind : uint8_t { mentalView = 5, individualView = 9 };
    uint8_t kind;
    // The kind of mental inventory a mental view shows.
    int16_t mentalKind;
    ObjectID container;
    // The pointer's height in the selector, and the selector's height.
    int16_t pointerY;
    int16_t panelHeight;
};

// The kind under the pointer: the third of the selector's length that holds
// `along`, the ends stretched over what lies beyond; ideas for a selector of
// no length.
int16_t mentalInventoryUnder(int32_t along, int32_t length);
// The pointer's text over the selector's part of a kind.
const char* mentalInventoryText(int16_t kind);
// Chooses the kind and uses the mental container that `container` (an
// individual view's brother) holds, which opens or closes its window. Both
// individual views show the same brother.
void chooseMentalInventory(int16_t kind, ObjectID container);

// The pointer over the selector: in an individual view a click chooses the
// kind and opens or closes the container's mental window; over a mental view
// the pointer's text names the part under it.
void mindSelectorCallback(const MindSelectorView& view);
