// The control panel's actions: the command callbacks of its buttons.
#pragma once

struct gEvent;

void aggressionButtonCallback(gEvent& event);
void bandingButtonCallback(gEvent& event);
void centerButtonCallback(gEvent& event);
void optionsButtonCallback(gEvent& event);
void brotherSelectCallback(gEvent& event);
// The mental inventory button of the individual view.
void mentalInventoryCallback(gEvent& event);
