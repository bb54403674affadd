// What the core uses of the script engine. Provided by script/.
#pragma once

#include <cstdint>

int32_t initScripts();
void termScripts();

class SaveGameReader;
class SaveGameWriter;

// The game state of the script engine: the data segment (SDTA), the threads
// (VASK) and the active missions (MISS).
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
