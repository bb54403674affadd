/*
 * Turns the pointer's height on the selector into a kind, then acts by the sort of view. An
 * individual view stores the choice and uses the mental container; a mental view only changes the
 * pointer's text through mouseInfo.
 */
#include "objects/mindselector.h"

#include <algorithm>

#include "core/errors/errors.h"
#include "objects/grabinfo.h"
#include "objects/neighbours/screens.h"
#include "objects/prototypes/protos.h"

int16_t chosenMentalInventory = mentalIdeas;

namespace {

// The class of an actor's mental container.
constexpr int16_t kMentalContainerClass = 12;

// Indexed by MentalInventory, so the order must match its values.
const char* const kSelectorTexts[] = {"Mental Inventory: Ideas", "Mental Inventory: Spells",
                                      "Mental Inventory: Skills"};

}  // namespace

int16_t mentalInventoryUnder(int32_t along, int32_t length) {
    // With a length of 45, 14 gives 0, 15 gives 1, and 45 gives 3, which the clamp lowers to 2.
    const int32_t third = length > 0 ? along * 3 / length : 0;
    return int16_t(std::clamp(third, int32_t(mentalIdeas), int32_t(mentalSkills)));
}

const char* mentalInventoryText(int16_t kind) {
    return kSelectorTexts[kind];
}

void chooseMentalInventory(int16_t kind, ObjectID container) {
    // Set before use(), so that a window opened by it finds the new kind.
    chosenMentalInventory = kind;
    VERIFY_TEXT(container == individualViewContainer(),
                "container == indivCviewBot->containerObject");
    const GameObject* holder = GameObject::objectAddress(container);
    if (GameObject* mind = holder->findContentByClass(kMentalContainerClass))
        mind->proto()->use(mind->thisID(), mind->parentID);
}

void mindSelectorCallback(const MindSelectorView& view) {
    const int16_t k = mentalInventoryUnder(view.pointerY, view.panelHeight);
    if (!controlPanelEnabled())
        return;
    if (view.kind == MindSelectorView::individualView)
        chooseMentalInventory(k, view.container);
    else if (view.kind == MindSelectorView::mentalView)
        mouseInfo.setText(view.mentalKind == mentalSkills ? nullptr : kSelectorTexts[k]);
}
