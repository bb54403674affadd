// DISCMENU.EXE, the disc's launcher: offers to install the game or, once it
// is installed, to play it.
#include <windows.h>

#include "windows/launcher/win32/launcherapp.h"
#include "windows/launcher/win32/singleinstance.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    // While the game runs there is nothing to offer.
    if (isMutexHeld(kGameMutex))
        return 0;
    LauncherApp app(instance);
    app.InitInstance();
    app.ExitInstance();
    return 0;
}
