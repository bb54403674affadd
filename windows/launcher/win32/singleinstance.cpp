#include "windows/launcher/win32/singleinstance.h"

bool isMutexHeld(const char* name) {
    HANDLE mutex = OpenMutexA(SYNCHRONIZE, FALSE, name);
    if (mutex) {
        CloseHandle(mutex);
        return true;
    }
    // Denied access, or an object of another kind by that name: something
    // holds the name all the same.
    return GetLastError() != ERROR_FILE_NOT_FOUND;
}

HANDLE acquireSingleInstanceMutex(const char* name) {
    HANDLE mutex = CreateMutexA(nullptr, TRUE, name);
    if (mutex && GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(mutex);
        return nullptr;
    }
    return mutex;
}

void releaseSingleInstanceMutex(HANDLE mutex) {
    if (!mutex)
        return;
    ReleaseMutex(mutex);
    CloseHandle(mutex);
}
