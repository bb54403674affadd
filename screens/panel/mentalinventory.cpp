// The individual view's mental inventory button: each third of it names a
// kind of mental inventory and opens the shown brother's mental window on
// it. What the object module asks of the panel for it is answered here.
#include "core/panels/gevent.h"
#include "core/panels/panel.h"
#include "objects/grabinfo.h"
#include "objects/mindselector.h"
#include "objects/neighbours/screens.h"
#include "screens/containers/containerview.h"
#include "screens/containers/panelviews.h"
#include "screens/panel/controlpanel.h"
#include "screens/panel/panelactions.h"
#include "screens/panel/panelhover.h"

namespace {

ObjectID shownBy(const ContainerView* view) {
    return view && view->containerObject ? view->containerObject->thisID() : Nothing;
}

}  // namespace

bool controlPanelEnabled() {
    return indivControls && indivControls->isEnabled();
}

ObjectID individualViewContainer() {
    return shownBy(indivCviewBot);
}

void mentalInventoryCallback(gEvent& event) {
    const int16_t kind = mentalInventoryUnder(event.mouse.x, event.panel->getExtent().width);
    if (!controlPanelEnabled())
        return;
    if (event.eventType == eventNewValue)
        chooseMentalInventory(kind, shownBy(indivCviewTop));
    else if (hoverShows(event))
        mouseInfo.setText(mentalInventoryText(kind));
}
