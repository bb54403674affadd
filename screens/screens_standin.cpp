// Stand-in for the play screen until the game screens land.
#include "core/gamemode.h"
#include "core/services/screens.h"
#include "objects/neighbours.h"

GameMode playMode = {nullptr, 0, nullptr, nullptr, nullptr, nullptr, nullptr};

void statusMsg(const char*, ...) {}
void updateIndicators() {}
void dialogsAvailable() {}
void cleanupDialogs() {}

// No container views are open.
void updateContainerViews(ObjectID) {}
