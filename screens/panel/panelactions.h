// The control panel's actions: the command callbacks of its buttons.
#pragma once

struct gEvent;

void aggressionButtonCallback(gEvent& event);
void bandingButtonCallback(gEvent& event);
void centerButtonCallback(gEvent& event);
void optionsButtonCallback(gEvent& event);
void brotherSelectCallback(gEvent& event);
