// Stand-in for the speech lines until speech lands: none, nothing saved.
#include "core/services/audio.h"

void initSpeechTasks() {}
void saveSpeechTasks(SaveGameWriter&) {}
void loadSpeechTasks(SaveGameReader&) {}
void cleanupSpeechTasks() {}
