// Resource and control numbers of DISCMENU.EXE.
#pragma once

#define IDD_LAUNCHER 102
#define IDI_DISCMENU 128
#define IDB_PICTURE 129
#define IDC_INSTALL 1001
#define IDC_PLAY 1002
#define IDC_UNINSTALL 1003
