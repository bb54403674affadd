// What the core uses of the game screens. Provided by screens/.
#pragma once

struct GameMode;

// A modal game dialog with a title, a message and up to three text buttons
// (absent ones null); the index of the chosen button, 0 for the first.
int userDialog(const char* title, const char* message, const char* button1, const char* button2,
               const char* button3);
// Queues a message on the control panel's status line; nothing when there is
// no status line.
[[gnu::format(printf, 1, 2)]] void statusMsg(const char* format, ...);
// The control panel's gauges of the centre character, once a display frame.
void updateIndicators();
void dialogsAvailable();
void cleanupDialogs();
// The play screen: the bottom of every mode stack.
extern GameMode playMode;

class SaveGameReader;
class SaveGameWriter;

// The game state of the game screens: the control panel (UIST) and the
// container nodes (CONT).
void initUIState();
void saveUIState(SaveGameWriter& writer);
void loadUIState(SaveGameReader& saveGame);
void cleanupUIState();
void initContainerNodes();
void saveContainerNodes(SaveGameWriter& writer);
void loadContainerNodes(SaveGameReader& saveGame);
void cleanupContainerNodes();
