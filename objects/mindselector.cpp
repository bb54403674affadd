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

const char* const kSelectorTexts[] = {"Mental Inventory: Ideas", "Mental Inventory: Spells",
                                      "Mental Inventory: Skills"};

}  // namespace

void mindSelectorCallback(const MindSelectorView& view) {
    const int32_t third = view.panelHeight > 0 ? int32_t(view.pointerY) * 3 / view.panelHeight : 0;
    const auto k = int16_t(std::clamp(third, int32_t(mentalIdeas), int32_t(mentalSkills)));
    if (!controlPanelEnabled())
        return;
    if (view.kind == MindSelectorView::individualView) {
        chosenMentalInventory = k;
        VERIFY_TEXT(view.container == individualViewContainer(),
                    "container == indivCviewBot->containerObject");
        const GameObject* holder = GameObject::objectAddress(view.container);
        if (GameObject* mind = holder->findContentByClass(kMentalContainerClass))
            mind->proto()->use(mind->thisID(), mind->parentID);
    } else if (view.kind == MindSelectorView::mentalView) {
        mouseInfo.setText(view.mentalKind == mentalSkills ? nullptr : kSelectorTexts[k]);
    }
}
