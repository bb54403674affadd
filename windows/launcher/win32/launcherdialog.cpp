/*
 * Runs the launcher's modal dialog and passes its button presses to the LauncherApp behind it.
 * Windows calls the static dialogProc, which finds the object again through a pointer stored in
 * the window and hands the message to the matching member. The Play button follows the app's
 * look-up of the installed game, made while the dialog is set up and again on WM_SHOWWINDOW; the
 * same look-up fills in the place that play starts from.
 */
#include "windows/launcher/win32/launcherdialog.h"

#include "windows/launcher/win32/launcherapp.h"
#include "windows/launcher/win32/resource.h"

LauncherDialog::LauncherDialog(LauncherApp& app, const char* caption)
    : app_(app),
      caption_(caption),
      icon_(LoadIconA(app.instance(), MAKEINTRESOURCEA(IDI_DISCMENU))) {}

void LauncherDialog::DoModal() {
    // The call returns only after EndDialog, so handing Windows a pointer to this object is sound
    // while the caller's stack frame holds it.
    DialogBoxParamA(app_.instance(), MAKEINTRESOURCEA(IDD_LAUNCHER), nullptr, dialogProc,
                    reinterpret_cast<LPARAM>(this));
}

INT_PTR CALLBACK LauncherDialog::dialogProc(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* dialog = reinterpret_cast<LauncherDialog*>(lParam);
        // Later messages do not carry the pointer, so it is kept in the window's own DWLP_USER
        // slot.
        SetWindowLongPtrA(window, DWLP_USER, lParam);
        dialog->window_ = window;
        return dialog->OnInitDialog();
    }
    auto* dialog = reinterpret_cast<LauncherDialog*>(GetWindowLongPtrA(window, DWLP_USER));
    // Some messages, such as WM_SETFONT, come before WM_INITDIALOG, when the slot is still zero.
    if (!dialog)
        return FALSE;
    switch (message) {
        case WM_SHOWWINDOW:
            dialog->OnShowWindow();
            return FALSE;
        case WM_QUERYDRAGICON:
            // One of the few messages whose answer a dialog procedure returns directly instead of
            // through DWLP_MSGRESULT.
            return reinterpret_cast<INT_PTR>(dialog->icon_);
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case IDC_PLAY:
                    dialog->OnPlay();
                    return TRUE;
                case IDC_INSTALL:
                    dialog->OnInstall();
                    return TRUE;
                case IDOK:  // Enter while Play the Game is disabled
                case IDCANCEL:
                    dialog->OnCancel();
                    return TRUE;
            }
            return FALSE;
    }
    return FALSE;
}

BOOL LauncherDialog::OnInitDialog() {
    SendMessageA(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_));
    SendMessageA(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon_));
    refreshPlayButton();
    if (caption_)
        SetWindowTextA(window_, caption_);
    centre();
    // TRUE lets Windows give the focus to the first control that can take it.
    return TRUE;
}

// On the middle of the screen's work area, where dialog applications open.
void LauncherDialog::centre() {
    RECT area, frame;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    GetWindowRect(window_, &frame);
    // A frame 400 wide in a work area from 0 to 1024 gets x = 0 + (1024 - 400) / 2 = 312.
    const int x = area.left + (area.right - area.left - (frame.right - frame.left)) / 2;
    const int y = area.top + (area.bottom - area.top - (frame.bottom - frame.top)) / 2;
    SetWindowPos(window_, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void LauncherDialog::OnShowWindow() {
    refreshPlayButton();
}

void LauncherDialog::OnPlay() {
    app_.play(window_);
}

void LauncherDialog::OnInstall() {
    app_.install(window_);
}

void LauncherDialog::OnCancel() {
    EndDialog(window_, IDCANCEL);
}

// Follows the registry each time the dialog is shown. The look-up may show a
// message box, whose showing must not start another look-up.
void LauncherDialog::refreshPlayButton() {
    static bool busy = false;
    if (busy)
        return;
    busy = true;
    EnableWindow(GetDlgItem(window_, IDC_PLAY), app_.refreshInstallState(window_));
    busy = false;
}
