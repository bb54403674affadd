// The named mutexes by which the launcher knows that the game runs, and keeps
// to one running copy of itself.
#pragma once

#include <windows.h>

// Held by the running game.
inline constexpr const char* kGameMutex = "QZV2Mutex";
// Held by the running launcher.
inline constexpr const char* kLauncherMutex = "DiscmenuMutex";

// Whether a mutex of that name exists. It is only looked at, never created,
// so that a game starting at that moment never finds its own name taken.
bool isMutexHeld(const char* name);

// Creates the named mutex, owned; null when it exists already (another copy
// holds it) or cannot be created.
HANDLE acquireSingleInstanceMutex(const char* name);
void releaseSingleInstanceMutex(HANDLE mutex);
