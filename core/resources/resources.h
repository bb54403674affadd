// The six resource files of the game: where each is looked for, the check at
// start that all can be found, opening and closing them, and the readers of a
// whole resource or a whole file into one block of the main heap.
#pragma once

#include <cstdint>
#include <string>

#include "core/memory/rmem.h"
#include "core/resources/resfile.h"

// Open from tower step 15 to its term; null otherwise.
extern ResourceFile* resFile;        // QZVIMAGE.HRS, imagery
extern ResourceFile* objResFile;     // QZV.HRS, objects
extern ResourceFile* dataResFile;    // QZVDATA.HRS
extern ResourceFile* scriptResFile;  // SCRIPTS.HRS
extern ResourceFile* voiceResFile;   // QZVVOICE.HRS
extern ResourceFile* soundResFile;   // QZVSOUND.HRS

// The group contexts the start-up opens for everyone (tower step 26): 'TILE'
// of the imagery file, 'LIST' of the object file, and LIST's import table 'IMPO'.
extern ResourceContext* tileRes;
extern ResourceContext* listRes;
extern void* resImports;
// Word k of the import table: the export entry number of a script routine.
// An entry the table does not hold fails as a missing resource.
uint16_t importEntry(int k);

// A settings directory and a file name: a backslash goes between them unless
// the directory ends with one; an empty directory is the game's folder.
std::string dataFilePath(const char* directory, const char* name);

// Tower step 6: asks the player while a file is missing; throws GameError
// with the code and the host path looked at, absolute, when the player
// cancels.
int32_t checkDataFiles();
int32_t checkDataFile(const char* directory, const char* name, int8_t code);

// Tower step 15 and its term.
int32_t openResourceFiles();
void closeResourceFiles();
int32_t openResourceFile(ResourceFile** global, const char* directory, const char* prefix,
                         const char* name, const char* label, int8_t code);

// The whole resource in a new fixed block or handle of the main heap, owned
// by the caller; a missing or empty resource is fatal, and so is a handle's
// resource shorter than `least` bytes, which its reader would overrun.
void* readResourcePtr(ResourceContext* context, RES_ID id, const char* label);
RMemHandle readResourceHandle(ResourceContext* context, RES_ID id, const char* label,
                              int32_t least = 1);
// The whole file in a new fixed block of the main heap.
void* loadWholeFile(const char* path, const char* label);

// Main-heap allocations that throw instead of returning null.
void* allocPtr(size_t size, const char* label);
RMemHandle allocHandle(size_t size, const char* label);
