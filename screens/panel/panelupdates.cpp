// The control panel kept in step with the brothers: the update operations
// that the game calls when a brother's state changes, the copy of a
// brother's block into the individual view and back, the swap of the two
// lists, and the per-frame update of the gauges.
#include <new>

#include "actors/neighbours/screens.h"
#include "actors/party/player.h"
#include "core/panels/controls/compbutton.h"
#include "core/panels/windows/winmgr.h"
#include "core/services/display.h"
#include "core/services/screens.h"
#include "screens/containers/containerview.h"
#include "screens/containers/panelviews.h"
#include "screens/panel/armorindicator.h"
#include "screens/panel/controlpanel.h"
#include "screens/panel/encumbrance.h"
#include "screens/panel/healthgauges.h"
#include "screens/panel/manaindicator.h"
#include "screens/panel/portraits.h"
#include "world/display/display.h"
#include "world/neighbours/screens.h"

namespace {

// The gate of the update operations. The panel exists from the play mode's
// set-up on; the tools and tests that run a game without the play screen
// have none to update.
bool drawing() {
    return uiDrawingEnabled && portraitSet;
}

BrotherBlock& indivBlock() {
    return brotherBlocks[kIndividualId];
}

void setButton(gStateCompButton* button, bool selected, bool ghosted) {
    button->select(selected);
    button->ghost(ghosted);
}

void showArmor(ArmorIndicator* armor, int16_t b) {
    ArmorAttributes figures;
    getPlayerActorAddress(b)->getActor()->totalArmorAttributes(figures);
    armor->setValues(figures);
    armor->invalidate();
    armor->ghost(isBrotherDead(b));
}

void showArmorOf(int16_t b) {
    showArmor(brotherBlocks[b].armor, b);
    if (b == indivBrother)
        showArmor(indivBlock().armor, b);
}

void showPortraitState(int16_t b, int16_t state) {
    portraitSet->states[b] = uint8_t(state);
    portraitSet->update(b);
    if (b == indivBrother) {
        portraitSet->states[kIndividualId] = uint8_t(state);
        portraitSet->update(kIndividualId);
    }
}

// Brings one brother's buttons, portrait and armour in line.
// A dead brother's ready items are ghosted, in his block and, while he is
// the one shown, in the individual view.
void ghostReadyViews(int16_t b) {
    const bool dead = isBrotherDead(b);
    if (b == indivBrother)
        for (ReadyContainerView* view : {indivCviewTop, indivCviewBot})
            if (view)
                view->ghost(dead);
    if (readyViews[b])
        readyViews[b]->ghost(dead);
}

void updateBrother(int16_t b) {
    updateBandingButton(b, isBanded(b));
    updateAggressionButton(b, isAggressive(b));
    showPortraitState(b, getPortraitType(b));
    showArmorOf(b);
    ghostReadyViews(b);
}

// Whatever the pointer rests on in the list that goes hears that it left,
// as when the pointer moves off: a still pointer would otherwise keep its
// label ("Red Mana: 30/30") over what the other list shows there. Whether
// it rested on one.
bool leaveHiddenList(const gPanelList& hidden) {
    for (const gPanel* p = gPanelList::first(hidden.contents); p; p = gPanelList::next(p))
        if (p == windowManager.hoverPanel) {
            windowManager.leaveHoverPanel();
            return true;
        }
    return false;
}

void swapLists(gPanelList* shown, gPanelList* hidden) {
    const bool left = leaveHiddenList(*hidden);
    hidden->enable(false);
    shown->enable(true);
    shown->invalidate();
    hidden->enable(false);
    hidden->invalidate();
    // What the shown list puts under the still pointer hears that it came
    // at the next look, so its label shows without the pointer moving.
    if (left)
        windowManager.lookUnderPointer();
}

}  // namespace

int16_t panelBrother(uint32_t id) {
    return id == kIndividualId ? indivBrother : int16_t(id);
}

bool isIndividualView() {
    return indivViewActive != 0;
}

bool isBrotherDead(int16_t brother) {
    return getPlayerActorAddress(brother)->getActor()->effStats.vitality <= 0;
}

void enableUIDrawing() {
    uiDrawingEnabled = 1;
}
void disableUIDrawing() {
    uiDrawingEnabled = 0;
}
bool isUIDrawingEnabled() {
    return uiDrawingEnabled != 0;
}

void showIndividualList() {
    swapLists(indivControls, trioControls);
}

void showTrioList() {
    swapLists(trioControls, indivControls);
}

void showIndividualView(int16_t b) {
    indivViewActive = 1;
    indivBrother = b;
    BrotherBlock& indiv = indivBlock();
    const BrotherBlock& his = brotherBlocks[b];
    setButton(indiv.center, his.center->isSelected(), his.center->isGhosted());
    indiv.portrait->stateImages = brotherFaces(b);
    indiv.namePlate->setImage(brotherNamePlate(b));
    portraitSet->states[kIndividualId] = portraitSet->states[b];
    portraitSet->update(kIndividualId);
    setButton(indiv.banding, his.banding->isSelected(), his.banding->isGhosted());
    setButton(indiv.aggression, his.aggression->isSelected(), his.aggression->isGhosted());
    ArmorAttributes figures;
    getPlayerActorAddress(b)->getActor()->totalArmorAttributes(figures);
    indiv.armor->setValues(figures);
    indiv.armor->invalidate();
    indiv.armor->ghost(his.armor->isGhosted());
    updateEnchantmentIndicator();
    for (ReadyContainerView* view : {indivCviewTop, indivCviewBot})
        if (view) {
            view->setContainer(getPlayerActorAddress(b)->getActor());
            view->ghost(readyViews[b] && readyViews[b]->isGhosted());
        }
    panelPies->recalculate(getPlayerActorAddress(b)->getActor(), false);
}

void hideIndividualView() {
    indivViewActive = 0;
    const BrotherBlock& indiv = indivBlock();
    BrotherBlock& his = brotherBlocks[indivBrother];
    his.center->select(indiv.center->isSelected());
    his.banding->select(indiv.banding->isSelected());
    portraitSet->states[indivBrother] = portraitSet->states[kIndividualId];
    portraitSet->update(indivBrother);
    his.aggression->select(indiv.aggression->isSelected());
    ArmorAttributes figures;
    getPlayerActorAddress(indivBrother)->getActor()->totalArmorAttributes(figures);
    his.armor->setValues(figures);
    his.armor->invalidate();
    updateEnchantmentIndicator();
}

void updateBrotherPortrait(int16_t b, int16_t state) {
    if (drawing())
        showPortraitState(b, state);
}

void updateAggressionButton(int16_t b, bool on) {
    if (!drawing())
        return;
    setButton(brotherBlocks[b].aggression, on, isBrotherDead(b));
    if (b == indivBrother)
        setButton(indivBlock().aggression, on, isBrotherDead(b));
    recalcPortraitType(b);
}

void updateBandingButton(int16_t b, bool on) {
    if (!drawing())
        return;
    setButton(brotherBlocks[b].banding, on, isBrotherDead(b));
    if (b == indivBrother)
        setButton(indivBlock().banding, on, isBrotherDead(b));
}

void updateCenterControls(int16_t centre) {
    if (!drawing())
        return;
    for (int16_t i = 0; i < 3; ++i) {
        setButton(brotherSelectButtons[i], i == centre, isBrotherDead(i));
        setButton(brotherBlocks[i].center, i == centre, isBrotherDead(i));
    }
    if (centre == indivBrother)
        setButton(indivBlock().center, true, isBrotherDead(centre));
    if (indivViewActive) {
        showIndividualView(centre);
        showIndividualList();
    }
}

void updateArmorDisplay(ObjectID actor) {
    int16_t b;
    if (drawing() && actorIDToPlayerID(actor, b))
        showArmorOf(b);
}

void updateBrotherControls(ObjectID actor) {
    int16_t b;
    if (!drawing() || !actorIDToPlayerID(actor, b))
        return;
    updateCenterControls(getCenterActorPlayerID());
    updateBrother(b);
}

void updateAllUserControls() {
    if (!displayEnabled()) {
        refreshDisplay();
        return;
    }
    if (!drawing())
        return;
    if (indivViewActive) {
        showIndividualView(indivBrother);
        showIndividualList();
    } else {
        hideIndividualView();
        showTrioList();
    }
    updateCenterControls(getCenterActorPlayerID());
    for (int16_t i = 0; i < 3; ++i)
        updateBrother(i);
}

void updateIndicators() {
    if (!healthIndicators)
        return;
    if (indivViewActive) {
        const PlayerActor* player = getPlayerActorAddress(indivBrother);
        healthIndicators->update(kIndividualId, player->baseStats.vitality,
                                 player->getActor()->effStats.vitality);
    } else {
        for (int16_t i = 0; i < 3; ++i) {
            const PlayerActor* player = getPlayerActorAddress(i);
            healthIndicators->update(i, player->baseStats.vitality,
                                     player->getActor()->effStats.vitality);
        }
    }
    updateEncumbranceIndicators();
    if (indivViewActive && manaIndicator->needsRedraw())
        manaIndicator->invalidate();
}
