// Windows: panel lists with a screen port of their own that can be opened,
// closed and brought to the front. Open windows are kept in the window
// manager's list, front first (winmgr.h).
#pragma once

#include <cstdint>

#include "core/graphics/screenport.h"
#include "core/panels/panel.h"

class gWindow : public gPanelList {
public:
    // Built closed, at the extent's position (screen coordinates).
    gWindow(const Rect16& extent, uint16_t id, const char* name, AppFunc command);
    // Closes the window when it is open; the list then deletes the contents.
    ~gWindow() override;

    // eventMove with value 0.
    void pointerMove(PanelInput& input) override;
    // Activates itself with activateByPointer and captures the pointer.
    bool pointerHit(PanelInput& input) override;
    void pointerDrag(PanelInput& input) override;
    void pointerRelease(PanelInput& input) override;
    // Only a press activates a window: it is selected and sends eventHit.
    bool activate(int16_t how) override;
    void deactivate() override;
    void draw() override;
    void enable(bool on) override;
    void select(bool on) override;
    void ghost(bool on) override;
    void drawClipped(gDrawPort& port, Point16 offset, const Rect16& clip) override;

    virtual void toFront();
    // Puts the window in front of all others and makes it the one that gets
    // keys; true when it is open.
    virtual bool open();
    // Takes the window out of the list; the area it covered is not repainted.
    virtual void close();
    // A modal window takes the pointer wherever it is.
    virtual bool isModal() { return false; }
    // Refreshes on the screen a rectangle given in window coordinates.
    virtual void update(const Rect16& rect) = 0;

    // Moves the window: extent and port origin go to the point, the port
    // clip to the part of the window on the screen port.
    void setPos(Point16 point);
    void setExtent(const Rect16& rect);
    bool isOpen() const { return opened != 0; }

    gScreenDrawPort port;
    int16_t opened = 0;
};

// The window being dragged by its drag bar; closing it does nothing until
// the drag ends.
extern gWindow* draggedWindow;
