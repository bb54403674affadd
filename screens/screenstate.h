// The game state of the game screens: the control panel (UIST) and the
// container nodes (CONT), for a new game, a saved game and the tear-down.
#pragma once

class SaveGameReader;
class SaveGameWriter;

void initUIState();
void saveUIState(SaveGameWriter& writer);
void loadUIState(SaveGameReader& saveGame);
void cleanupUIState();
void initContainerNodes();
void saveContainerNodes(SaveGameWriter& writer);
void loadContainerNodes(SaveGameReader& saveGame);
void cleanupContainerNodes();
