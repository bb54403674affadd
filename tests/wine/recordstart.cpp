// Stands in for the game and the installer in the launcher's tests: it adds
// a line to the file that QZV2_START_RECORD names, "<its own path>|<its
// current directory>", and ends.
#include <windows.h>

#include <cstdio>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    char record[MAX_PATH], program[MAX_PATH], directory[MAX_PATH];
    if (!GetEnvironmentVariableA("QZV2_START_RECORD", record, MAX_PATH) ||
        !GetModuleFileNameA(nullptr, program, MAX_PATH) ||
        !GetCurrentDirectoryA(MAX_PATH, directory))
        return 1;
    FILE* file = std::fopen(record, "a");
    if (!file)
        return 1;
    std::fprintf(file, "%s|%s\n", program, directory);
    return std::fclose(file) == 0 ? 0 : 1;
}
