// Stand-in for the game dialog until the game screens land: once the
// interface runs (the screen shown, the main window open and the pointer up)
// the question is asked by a requester of the toolkit, its title left out;
// before that it goes to the console prompt. Long messages are broken into
// lines that fit. A dialog that ends without an answer takes the last button offered,
// as Esc does at the prompt; when the run ended meanwhile, its message is
// written on the console too.
#include <cstring>
#include <string>

#include "core/errors/msgout.h"
#include "core/graphics/font.h"
#include "core/mainloop.h"
#include "core/panels/mouseptr.h"
#include "core/panels/windows/requester.h"
#include "core/panels/windows/window.h"
#include "core/panels/windows/winmgr.h"
#include "core/platform/console.h"
#include "core/services/display.h"
#include "core/services/screens.h"
#include "world/display/display.h"

namespace {

bool interfaceRuns() {
    return displayEnabled() && mainWindow && mainWindow->isOpen() && mouseImageSet();
}

// The requester centres its lines as they come; the message is broken at
// spaces to fit its width (the window less its frame), and the line end that
// game error messages close with is left out.
std::string wrapped(const char* message) {
    constexpr uint16_t kLineWidth = 196;
    std::string text = message;
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    std::string lines;
    for (const char* at = text.c_str();;) {
        int16_t count = 0;
        const int16_t used = defaultFont->fitLine(at, count, kLineWidth, 0);
        lines.append(at, size_t(count));
        if (used < 0)
            return lines;
        lines += '\n';
        at += used;
    }
}

}  // namespace

int userDialog(const char* /*title*/, const char* message, const char* button1, const char* button2,
               const char* button3) {
    const int last = button3 ? 2 : button2 ? 1 : 0;
    int answer;
    if (interfaceRuns()) {
        std::string labels;
        for (const char* button : {button1, button2, button3}) {
            if (!button)
                break;
            if (!labels.empty())
                labels += '|';
            labels += button;
        }
        answer = requestChoice("%s", labels.empty() ? nullptr : labels.c_str(),
                               wrapped(message).c_str());
        // An error text ends the run at the next pass, before the player
        // could read it: it goes to the console as well.
        if (answer < 0 && !gameRunning)
            console().write(std::string(message) + "\n");
    } else {
        answer = textPrompt(message, button1, button2, button3);
    }
    return answer >= 0 ? answer : last;
}
