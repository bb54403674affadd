// The command line and the program's own directory.
#pragma once

#include <cstdint>

struct SwitchRecord {
    int8_t id;     // -1 ends the table
    uint8_t kind;  // 0 a flag, 1 a number
    const char* name;
    int32_t value;
};

constexpr int32_t kDefaultHeapSize = 8000000;

extern SwitchRecord switchTable[];
extern int16_t cheatFlag, wFlag, sFlag, tFlag, iFlag;
extern int32_t heapSizeSetting;
extern char programDirectory[260];

void processCommandLine(int argc, char** argv);
void parseCommandLine(SwitchRecord* table, int argc, char** argv);
void setProgramDirectory(const char* programPath);
void returnToProgramDirectory();
