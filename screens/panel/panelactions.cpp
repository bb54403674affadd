// What the control panel's buttons and the play keys do to the brothers.
// A right click on an aggression or banding button sets all three
// brothers; on a center button it passes the centre on to the next brother.
#include "screens/panel/panelactions.h"

#include "actors/party/player.h"
#include "core/panels/gevent.h"
#include "core/panels/panel.h"
#include "core/panels/windows/winmgr.h"
#include "objects/grabinfo.h"
#include "screens/panel/controlpanel.h"
#include "screens/panel/panelhover.h"
#include "screens/panel/portraits.h"
#include "world/neighbours/screens.h"

namespace {

using Query = bool (*)(int16_t);
using Setter = void (*)(int16_t, bool);

// Every brother, or one, takes the opposite of brother b's state.
void toggleSwitch(int16_t b, bool all, Query query, Setter set) {
    const bool on = !query(b);
    if (!all) {
        set(b, on);
        return;
    }
    for (int16_t i = 0; i < playerActors; ++i)
        set(i, on);
}

// Hover texts: `on` or `off` on entering, cleared on leaving.
void hoverText(const gEvent& event, const char* text) {
    if (hoverShows(event) && event.value == moveEnter)
        mouseInfo.setText(text);
}

void switchCallback(gEvent& event, Query query, Setter set, const char* on, const char* off) {
    const int16_t b = panelBrother(event.panel->id);
    if (event.eventType == eventNewValue)
        toggleSwitch(b, windowManager.isRightButtonDown(), query, set);
    else if (event.eventType == eventMove)
        hoverText(event, query(b) ? on : off);
}

void makeCentre(int16_t b) {
    mouseInfo.replaceObject();
    setCenterPlayerActor(getPlayerActorAddress(b));
}

}  // namespace

void aggressionButtonCallback(gEvent& event) {
    switchCallback(event, isAggressive, setAggression, "Agression: On", "Agression: Off");
}

void bandingButtonCallback(gEvent& event) {
    switchCallback(event, isBanded, setBanded, "Banding: On", "Banding: Off");
}

void centerButtonCallback(gEvent& event) {
    const int16_t b = panelBrother(event.panel->id);
    if (event.eventType == eventNewValue)
        makeCentre(windowManager.isRightButtonDown() ? int16_t((b + 1) % playerActors) : b);
    else if (event.eventType == eventMove)
        hoverText(event, b == getCenterActorPlayerID() ? "Center: On" : "Center: Off");
}

void optionsButtonCallback(gEvent& event) {
    if (event.eventType == eventNewValue)
        optionsDialog(0);
    else if (event.eventType == eventMove)
        hoverText(event, "Options Panel");
}

void brotherSelectCallback(gEvent& event) {
    const auto b = int16_t(event.panel->id);
    if (event.eventType == eventNewValue) {
        if (isBrotherDead(b))
            return;
        makeCentre(b);
        hideIndividualView();
        showIndividualView(b);
        showIndividualList();
    } else if (hoverShows(event) && event.value == moveEnter) {
        char line[80];
        getBrotherStateLine(line, sizeof line, b);
        mouseInfo.setText(line);
    }
}

void toggleIndividualView() {
    if (indivViewActive) {
        hideIndividualView();
        showTrioList();
    } else {
        showIndividualView(getCenterActorPlayerID());
        showIndividualList();
    }
}

void setCenterBrother(int16_t b) {
    makeCentre(b);
}

void toggleAggression(int16_t b, bool all) {
    toggleSwitch(b, all, isAggressive, setAggression);
}

void toggleBanding(int16_t b, bool all) {
    toggleSwitch(b, all, isBanded, setBanded);
}
