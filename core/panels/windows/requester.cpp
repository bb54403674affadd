/*
 * Builds a small modal window, runs the main loop until it is answered, and returns the answer.
 * The constructor formats the message, cuts it into lines and places them; the choice form also
 * makes one button per label. The window and its input handlers share a RequestState with the
 * waiting function through userData: a button stores its id there and clears running, while a
 * notice only clears running. Deleting the window then closes it, which brings back the earlier
 * game modes and the screen beneath.
 */
#include "core/panels/windows/requester.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "core/errors/errors.h"
#include "core/graphics/drawport.h"
#include "core/graphics/font.h"
#include "core/graphics/screenport.h"
#include "core/mainloop.h"
#include "core/panels/builtinimages.h"
#include "core/panels/controls/winbutton.h"
#include "core/panels/windows/winmgr.h"
#include "core/platform/host.h"

namespace {

constexpr int16_t kRequestWidth = 200;
constexpr int16_t kRequestHeight = 100;

// The requester's place: centred across the screen, a third of the way down.
Rect16 requestRect() {
    const Point16 screen = displayMap.size;
    // On a 640 x 480 display this gives (220, 126), the division dropping the fraction.
    return {int16_t((screen.x - kRequestWidth) / 2), int16_t((screen.y - kRequestHeight) / 3),
            kRequestWidth, kRequestHeight};
}

int16_t fontHeight() {
    return int16_t(defaultFont->height);
}

// A requester that no one can answer any more (the input has ended) does not
// wait for ever: its modal loop ends as it would otherwise.
bool inputEnded() {
    host::Host* machine = host::current();
    // With no host at all the input counts as still open, and the loop goes on.
    return machine && machine->inputClosed();
}

// Takes ownership of the window, which must come from new.
int16_t runRequester(RequestWindow* window) {
    RequestState state = {1, -1};
    // Lives in this frame, so the result can still be read after the window is deleted. It stays
    // -1 if the loop ends because the game stops or the input closes.
    window->userData = &state;
    window->open();
    while (state.running && gameRunning && !inputEnded())
        runMainLoopPass();
    delete window;
    return state.result;
}

[[noreturn]] void cannotOpen() {
    throw EngineError("Unable to open requester window.");
}

}  // namespace

// --- RequestWindow ---

RequestWindow::RequestWindow(const Rect16& area, uint16_t number, AppFunc callback,
                             const char* format, va_list args)
    : DialogWindow(area, number, callback) {
    layoutMessage(format, args, {0, 0, area.width, area.height});
}

RequestWindow::RequestWindow(const Rect16& area, const Rect16& message, uint16_t number,
                             AppFunc callback, const char* format, va_list args)
    : DialogWindow(area, number, callback) {
    layoutMessage(format, args, message);
}

// Called from the constructor bodies, after the member initialisers have cleared the arrays it
// fills. The default font must be loaded by then, since lines are measured with it.
void RequestWindow::layoutMessage(const char* format, va_list args, const Rect16& message) {
    lineCount = 0;
    if (!format)
        return;
    // Longer messages are cut to 511 characters. The line pointers refer to this member buffer, so
    // they stay valid for as long as the window does.
    std::vsnprintf(text, sizeof text, format, args);
    const int count = splitText(text, lineText, kMaxRequestLines, '\n');
    lineCount = int16_t(layoutMessageLines(lineText, count, *defaultFont, message, linePos));
}

void RequestWindow::drawClipped(gDrawPort& port, Point16 offset, const Rect16& clip) {
    if (!Rect16::overlaps(extent, clip))
        return;
    {
        const PenGuard pens(port);
        Rect16 r = {int16_t(extent.x - offset.x), int16_t(extent.y - offset.y), extent.width,
                    extent.height};
        port.setColor(4);
        port.frameRect(r, 2);
        Rect16 inner = r;
        inner.expand(-2, -2);
        port.setColor(12);
        port.fillRect(inner);
        port.setFont(defaultFont);
        port.setMode(kDrawTransparent);
        port.setStyle(0);
        // In relief: light above left, dark below right, then the text.
        const struct {
            int16_t shift;
            // Each layer draws all lines before the next begins, so the text proper ends up on
            // top. For a line at (50, 36) in a window at (220, 126), the layers start at (269,
            // 161), (271, 163) and (270, 162).
            uint8_t colour;
        } layers[] = {{-1, 2}, {1, 14}, {0, 8}};
        for (const auto& layer : layers) {
            port.setColor(layer.colour);
            for (int i = 0; i < lineCount; ++i) {
                port.moveTo(int16_t(r.x + linePos[i].x + layer.shift),
                            int16_t(r.y + linePos[i].y + layer.shift));
                port.drawText(lineText[i]);
            }
        }
    }
    FloatingWindow::drawClipped(port, offset, clip);
}

void RequestWindow::buttonCallback(gEvent& event) {
    // Events without a panel and new values of zero do not answer the requester.
    if (event.eventType != eventNewValue || event.value == 0 || !event.panel)
        return;
    auto* state = static_cast<RequestState*>(event.panel->window->userData);
    if (!state)
        return;
    state->running = 0;
    // The id is the label's index, given to the button at its creation, so this is what
    // requestChoice returns.
    state->result = int16_t(event.panel->id);
}

// --- ChoiceRequestWindow ---

ChoiceRequestWindow::ChoiceRequestWindow(const Rect16& area, uint16_t number, AppFunc callback,
                                         const char* format, const char* buttonLabels, va_list args)
    : RequestWindow(area, {2, 2, int16_t(area.width - 4), int16_t(area.height - fontHeight() - 12)},
                    number, callback, format, args) {
    // Copied because splitText writes into the text, and the caller's labels may be a constant. At
    // most 127 characters are kept, and the button texts point into this copy.
    std::snprintf(labels, sizeof labels, "%s", buttonLabels ? buttonLabels : "_OK");
    char* parts[kMaxRequestButtons];
    const int count = splitText(labels, parts, kMaxRequestButtons, '|');
    Rect16 buttons[kMaxRequestButtons];
    // With a font height of 10 in a window 100 high, the message area ends at 80 and the buttons
    // run from 82 to 98, clear of the two-pixel frame.
    layoutButtonRow(count, area.width, area.height, fontHeight(), buttons);
    for (int j = 0; j < count; ++j)
        new WindowTextButton(*this, buttons[j], crossedBoxImage, boxImage, parts[j], uint16_t(j),
                             buttonCallback);
}

// --- NoticeRequestWindow ---

void NoticeRequestWindow::pointerRelease(PanelInput& input) {
    // The result is left at -1. The base handler still has to run, since it deselects the window
    // and releases the pointer capture.
    if (auto* state = static_cast<RequestState*>(userData))
        state->running = 0;
    DialogWindow::pointerRelease(input);
}

bool NoticeRequestWindow::keyStroke(PanelInput&) {
    if (auto* state = static_cast<RequestState*>(userData))
        state->running = 0;
    // Any key is reported as handled, whatever it was.
    return true;
}

// --- the requester functions ---

int16_t requestChoice(const char* format, const char* buttonLabels, ...) {
    va_list args;
    va_start(args, buttonLabels);
    const int16_t answer = vRequestChoice(format, buttonLabels, args);
    va_end(args);
    return answer;
}

int16_t vRequestChoice(const char* format, const char* buttonLabels, va_list args) {
    // The nothrow form gives null when memory runs out, which is turned into an EngineError here
    // rather than a std::bad_alloc.
    auto* window = new (std::nothrow)
        ChoiceRequestWindow(requestRect(), 0, nullptr, format, buttonLabels, args);
    if (!window)
        cannotOpen();
    return runRequester(window);
}

int16_t requestNotice(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int16_t answer = vRequestNotice(format, args);
    va_end(args);
    return answer;
}

int16_t vRequestNotice(const char* format, va_list args) {
    // The message gets the whole window, as there is no button row to leave room for.
    auto* window = new (std::nothrow) NoticeRequestWindow(requestRect(), 0, nullptr, format, args);
    if (!window)
        cannotOpen();
    return runRequester(window);
}
