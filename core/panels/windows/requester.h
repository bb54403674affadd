// Requesters: small modal dialog windows that show a formatted message,
// centred line by line, and either offer a row of text buttons and answer
// which one was chosen, or stay until the player clicks or presses a key.
#pragma once

#include <cstdarg>
#include <cstdint>

#include "core/panels/windows/dialog.h"
#include "core/panels/windows/reqlayout.h"

// The state of a requester's modal loop, kept by the requester function and
// reached by the buttons through their window's userData.
struct RequestState {
    int16_t running;  // 1 while the requester is open
    int16_t result;   // the chosen button, -1 until one is
};

class RequestWindow : public DialogWindow {
public:
    // The message laid out over the whole window, or over a rectangle of
    // it; a null format gives no lines.
    [[gnu::format(printf, 5, 0)]] RequestWindow(const Rect16& extent, uint16_t id, AppFunc command,
                                                const char* format, va_list args);
    [[gnu::format(printf, 6, 0)]] RequestWindow(const Rect16& extent, const Rect16& message,
                                                uint16_t id, AppFunc command, const char* format,
                                                va_list args);

    // A frame, the message in relief, then the buttons.
    void drawClipped(gDrawPort& port, Point16 offset, const Rect16& clip) override;

    // The command of every requester button: a new value from a button ends
    // the modal loop with the button's id.
    static void buttonCallback(gEvent& event);

    int16_t lineCount = 0;
    Point16 linePos[kMaxRequestLines] = {};
    char* lineText[kMaxRequestLines] = {};
    char text[512] = {};

protected:
    [[gnu::format(printf, 2, 0)]] void layoutMessage(const char* format, va_list args,
                                                     const Rect16& message);
};

class ChoiceRequestWindow : public RequestWindow {
public:
    // Labels separated by "|", "_OK" when null; the character after a
    // label's first "_" is its hot key.
    [[gnu::format(printf, 5, 0)]] ChoiceRequestWindow(const Rect16& extent, uint16_t id,
                                                      AppFunc command, const char* format,
                                                      const char* buttonLabels, va_list args);

    char labels[128] = {};
};

// Ends its modal loop on any mouse release or key.
class NoticeRequestWindow : public RequestWindow {
public:
    [[gnu::format(printf, 5, 0)]] NoticeRequestWindow(const Rect16& extent, uint16_t id,
                                                      AppFunc command, const char* format,
                                                      va_list args)
        : RequestWindow(extent, id, command, format, args) {}

    void pointerRelease(PanelInput& input) override;
    bool keyStroke(PanelInput& input) override;
};

// The index of the chosen button, 0 for the first label; -1 when the modal
// loop ends otherwise.
[[gnu::format(printf, 1, 3)]] int16_t requestChoice(const char* format, const char* buttonLabels,
                                                    ...);
[[gnu::format(printf, 1, 0)]] int16_t vRequestChoice(const char* format, const char* buttonLabels,
                                                     va_list args);
// Shows the message until a click or key; answers -1.
[[gnu::format(printf, 1, 2)]] int16_t requestNotice(const char* format, ...);
[[gnu::format(printf, 1, 0)]] int16_t vRequestNotice(const char* format, va_list args);
