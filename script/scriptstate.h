// The script engine as the game builds it: its start-up and end, and its
// game state: the data segment (SDTA), the threads (VASK) and the active
// missions (MISS).
#pragma once

#include <cstdint>

class SaveGameReader;
class SaveGameWriter;

int32_t initScripts();
void termScripts();

void reloadScriptData();
void saveScriptData(SaveGameWriter& writer);
void loadScriptData(SaveGameReader& saveGame);
void initThreadList();
void saveThreads(SaveGameWriter& writer);
void loadThreads(SaveGameReader& saveGame);
void cleanupThreads();
void clearActiveMissions();
void saveActiveMissions(SaveGameWriter& writer);
void loadActiveMissions(SaveGameReader& saveGame);
