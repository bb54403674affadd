// What the world uses of the game screens, which provide it: the auto map's
// markers, the screen's refresh, the control panel, and what the play screen
// holds and does for the tile mode and its world step.
#pragma once

#include <cstdint>

class gPanelList;
class ResourceContext;

// Builds the auto map's place markers, once the maps are loaded, and
// deletes them with the maps.
void initMapMarkers();
void cleanupMapMarkers();
// Copies the back buffer to the screen and updates the whole window area.
void refreshFullScreen();
// Redraws every control of the control panel.
void updateAllUserControls();

// The play screen's panel lists of the main window and its group of
// interface images (null while it has none open).
extern gPanelList* playControls;
extern gPanelList* tileControls;
extern ResourceContext* imageRes;
// The status line's turn; the container windows' requests and the name of
// the item under the pointer in one of them.
void updateStatusLine();
void updateContainerNodes();
void updateContainerHover();
// The commands of the play keys.
void toggleIndividualView();
int16_t optionsDialog(int16_t endOfGame);
void setCenterBrother(int16_t brother);
void toggleAggression(int16_t player, bool all);
void toggleBanding(int16_t player, bool all);
void openMindContainer(int16_t player, int16_t open, int16_t kind);
// Show a play option's new state in the options dialog.
void updateAutoAggressionToggle(int16_t state);
void updateAutoWieldToggle(int16_t state);
