// Stand-in for the game dialog until the game screens land: the question goes
// to the console prompt, and Esc takes the last button offered.
#include "core/msgout.h"
#include "core/services/screens.h"

int userDialog(const char* /*title*/, const char* message, const char* button1, const char* button2,
               const char* button3) {
    const int answer = textPrompt(message, button1, button2, button3);
    if (answer >= 0)
        return answer;
    return button3 ? 2 : button2 ? 1 : 0;
}
