// The control panel's container views: each brother's ready-item view on
// the panel's trio list, and the two views of the individual view, with
// their ready nodes. The control panel hands its two panel lists over when
// it builds them; without them only the ready nodes are made. The
// individual view's node follows the centre brother
// (`followCenterBrother`).
#pragma once

#include <cstdint>

#include "objects/panelviews.h"
#include "objects/store/references.h"

class gPanelList;
class ReadyContainerView;

// The control panel's lists that hold the views: the three brothers' blocks
// and the individual view. Set before the player actors' set-up; null to
// forget them.
void setReadyViewLists(gPanelList* trio, gPanelList* individual);

extern ReadyContainerView* readyViews[playerActors];
extern ReadyContainerView* indivCviewTop;
extern ReadyContainerView* indivCviewBot;

// Redraws the enabled views of a brother's ready items.
void updateReadyViews(uint8_t brother);
