// What the core uses of the game screens. Provided by screens/.
#pragma once

// A modal game dialog with a title, a message and up to three text buttons
// (absent ones null); the index of the chosen button, 0 for the first.
int userDialog(const char* title, const char* message, const char* button1,
               const char* button2, const char* button3);
