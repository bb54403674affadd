// Object timers: the timers that objects and actors own, with their saved
// chunk TIMR. Provided by objects/ (objects/updates/timers.h), where the owners live.
#pragma once

class SaveGameReader;
class SaveGameWriter;

// New game: nothing to set up.
void initTimers();
void writeTimersChunk(SaveGameWriter& writer);
void readTimersChunk(SaveGameReader& saveGame);
// Deletes every timer and timer list.
void cleanupTimers();
