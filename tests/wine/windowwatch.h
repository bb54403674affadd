// Finding and answering the dialogs and message boxes that the disc helpers
// show, from outside, as a player would.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// The visible dialogs and message boxes of a process.
std::vector<HWND> dialogsOf(DWORD processId);

std::string windowText(HWND window);
// The texts of a dialog's static controls, joined by new lines: a message
// box's message.
std::string staticTexts(HWND dialog);

bool buttonEnabled(HWND dialog, int id);
// Clicks a button; refuses (false) when it is hidden or disabled.
bool press(HWND dialog, int id);

// Asks `done` every 50 ms until it answers true or `millis` have passed.
bool waitFor(const std::function<bool()>& done, DWORD millis);

// Reports a check: prints it and counts it failed when it is false.
void check(bool ok, const std::string& what);
// 0 when every check passed, else 1.
int checksResult();
