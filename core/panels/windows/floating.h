// Floating windows: windows decorated with images from the resource files
// that refresh any rectangle of the screen by composing the map view and all
// open windows off screen. The back window lies behind everything; movable
// windows are dragged by a drag bar. Dialog windows are in dialog.h.
#pragma once

#include <cstdint>

#include "core/panels/control.h"
#include "core/panels/windows/window.h"
#include "core/resources/resfile.h"

// One image of a window's decoration and where it goes: in screen
// coordinates for floating windows, relative to the window for movable ones.
struct WindowDecoration {
    Rect16 rect;
    void* image;      // set by the loading operations
    uint16_t number;  // its low byte is the fourth character of the image's identifier
};

class FloatingWindow : public gWindow {
public:
    FloatingWindow(const Rect16& extent, uint16_t id, const char* name, AppFunc command);
    ~FloatingWindow() override;

    void draw() override;
    void drawClipped(gDrawPort& port, Point16 offset, const Rect16& clip) override;
    void update(const Rect16& rect) override;
    virtual bool isBackWindow() { return false; }

    // Bind a table of decorations (the caller's, usually static) and load
    // their images through the image cache: identifiers "BRD" plus the
    // entry's number; the base identifier with the number as fourth byte;
    // the three letters given plus the number.
    void requestBorderImages(WindowDecoration* table, int16_t count, ResourceContext* context);
    void setDecorations(WindowDecoration* table, int16_t count, ResourceContext* context,
                        RES_ID baseId);
    void requestDecorations(WindowDecoration* table, int16_t count, ResourceContext* context,
                            const char* letters);
    void releaseDecorations();

    WindowDecoration* decorations = nullptr;
    int16_t decorationCount = 0;

protected:
    void drawDecorations(gDrawPort& port, Point16 at, const Rect16* clip);
};

// The full-screen window of the play screen, behind all others.
class BackWindow : public FloatingWindow {
public:
    BackWindow(const Rect16& extent, uint16_t id, AppFunc command);
    void toFront() override {}
    bool isBackWindow() override { return true; }
};

class MovableWindow;

// Covers the whole movable window, behind its other panels; pressing it
// starts a drag. Draws nothing.
class DragBar : public gControl {
public:
    DragBar(MovableWindow& window, const Rect16& extent);
    bool pointerHit(PanelInput& input) override;
    void pointerDrag(PanelInput& input) override;
    void pointerRelease(PanelInput& input) override;
    bool activate(int16_t) override { return true; }
    // Losing the capture, by a release or otherwise, ends the drag: no
    // release would come to end it later.
    void deactivate() override;
};

class MovableWindow : public FloatingWindow {
public:
    MovableWindow(const Rect16& extent, uint16_t id, const char* name, AppFunc command);
    // A drag of the window ends with it.
    ~MovableWindow() override;

    void drawClipped(gDrawPort& port, Point16 offset, const Rect16& clip) override;
    void toFront() override;
    bool open() override;
    void close() override;

    DragBar* dragBar = nullptr;
};

// The drag of a movable window: where the press was, where the window is to
// go, and whether that move waits for the next map-view update.
extern Point16 dragOrigin;
extern Point16 pendingPos;
extern int16_t dragMoved;

// Refreshes a screen rectangle: the map view under it and every open window
// over it, composed off screen and copied in one piece. Nothing happens
// before the map view exists.
void updateScreenRect(const Rect16& rect);
// The map view's update: applies a pending drag move, then draws every open
// window but the back window into the port.
void drawWindowsOverMap(gDrawPort& port, Point16 offset, const Rect16& clip);
// Called by the play screen's clean-up; nothing to do.
void cleanupFloatingWindows();
