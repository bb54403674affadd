// Panels: the rectangles of the interface that the pointer hits, that
// answer keys, draw themselves and report what happens to them as events to
// a command callback. A panel list is a panel that holds panels; windows are
// panel lists with a port of their own (window.h), controls are panels that
// join a list (control.h).
#pragma once

#include <cstdint>

#include "core/geometry.h"
#include "core/memory/lists.h"
#include "core/panels/gevent.h"

class gDrawPort;
class gPanel;
class gPanelList;
class gWindow;
struct gPixelBuffer;

// A command callback: receives every event of the panels that name it.
using AppFunc = void (*)(gEvent& event);

// What the window manager tells a panel's pointer, key and timer operations.
struct PanelInput {
    enum : uint32_t {
        leftDown = 0x01,
        rightDown = 0x02,
        inside = 0x04,  // localPos lies within the panel
        entered = 0x08,
        leaving = 0x10,
        doubleClick = 0x20,
    };

    bool has(uint32_t flag) const { return (flags & flag) != 0; }
    void set(uint32_t flag, bool on) { flags = on ? flags | flag : flags & ~flag; }

    Point16 localPos;   // relative to the receiving panel; a window's is windowPos
    Point16 windowPos;  // in the coordinates of the receiving panel's window
    uint32_t flags;
    uint16_t key;
    uint16_t qualifier;
    uint32_t time;  // BIOS ticks after mouse and key events, interface ticks after timer ticks
};

// Why `activate` is asked.
enum ActivationCause : int16_t {
    activateDirect = 0,     // gPanel::makeActive
    activateByPointer = 1,  // a press on a window or button
    activateByKey = 8,      // the panel's accelerator key
};

// A panel's place in a list: the node and the panel that owns it.
struct PanelLink : ListNode {
    gPanel* panel;
};

class gPanel {
public:
    enum : uint8_t {
        enabled = 0x01,
        selected = 0x02,
        labelIsImage = 0x04,
        ghosted = 0x08,
        mousePoll = 0x10,  // pointerMove on every interface tick while under the pointer
    };

    gPanel(gWindow& window, const Rect16& extent, AppFunc command);
    gPanel(gPanelList& list, const Rect16& extent, const char* text, uint16_t id, AppFunc command);
    gPanel(gPanelList& list, const Rect16& extent, const gPixelBuffer& image, uint16_t id,
           AppFunc command);
    // Forgets the panel as the window manager's hover and captured panel and
    // as the panel of the last press, and leaves any list that still holds it.
    virtual ~gPanel();
    gPanel(const gPanel&) = delete;
    gPanel& operator=(const gPanel&) = delete;

    // The panel that a point (window coordinates) hits, or null.
    virtual gPanel* hitTest(Point16 point);
    // The panel that answers a key, or null.
    virtual gPanel* keyTest(int16_t key);
    virtual void pointerMove(PanelInput& input);
    // True when the panel takes the press and so captures the pointer.
    virtual bool pointerHit(PanelInput& input);
    virtual void pointerDrag(PanelInput& input);
    virtual void pointerRelease(PanelInput& input);
    // True when the panel used the key.
    virtual bool keyStroke(PanelInput& input);
    virtual void timerTick(PanelInput& input);
    virtual void pointerIdle(PanelInput& input);
    // True when the panel takes the capture.
    virtual bool activate(int16_t how);
    virtual void deactivate();
    // Draws the panel on the screen now.
    virtual void draw();
    virtual void enable(bool on);
    virtual void select(bool on);
    virtual void ghost(bool on);
    // Has the window refresh the panel's area; the display must be enabled.
    virtual void invalidate();
    virtual void setMousePoll(bool on);
    // Draws into any port: a panel at (x, y) lands at (x, y) - offset; a
    // panel outside `clip` (in the panel's own coordinates) is left out.
    virtual void drawClipped(gDrawPort& port, Point16 offset, const Rect16& clip);

    // Builds the event and hands it to the panel's command, else to its
    // window's (unless the panel is the window), else drops it.
    void notify(uint8_t type, int32_t value);
    // Changes the captured panel on a panel's own request; null releases it.
    static void makeActive(gPanel* panel);
    bool isActive() const;
    // Has the window refresh a rectangle (window coordinates) while the
    // display is enabled.
    void invalidateRect(const Rect16& rect);
    // Draws the label beside the panel: 1 left, 2 right, 4 above, 8 below,
    // any other value centred on it.
    void drawTitle(int16_t placement);
    const Rect16& getExtent() const { return extent; }

    bool isEnabled() const { return (flags & enabled) != 0; }
    bool isSelected() const { return (flags & selected) != 0; }
    bool isGhosted() const { return (flags & ghosted) != 0; }
    bool isMousePoll() const { return (flags & mousePoll) != 0; }
    const char* labelText() const {
        return (flags & labelIsImage) ? nullptr : static_cast<const char*>(label);
    }
    const gPixelBuffer* labelImage() const {
        return (flags & labelIsImage) ? static_cast<const gPixelBuffer*>(label) : nullptr;
    }

    PanelLink link;
    AppFunc command;
    gWindow* window;
    Rect16 extent;      // window coordinates; screen coordinates for a window
    const void* label;  // a text, or a gPixelBuffer with labelIsImage
    uint8_t flags;
    uint32_t id;
    void* userData = nullptr;  // the creator's; modal windows keep their loop's state here

protected:
    void setFlag(uint8_t flag, bool on);
    // Releases the capture when this panel holds it.
    void releaseCapture();
};

class gPanelList : public gPanel {
public:
    // An empty list, not attached to anything.
    gPanelList(gWindow& window, const Rect16& extent, const char* label, uint16_t id,
               AppFunc command);
    // A list over the whole window, appended to the window's contents.
    explicit gPanelList(gWindow& window);
    // Deletes every child, then leaves the list that holds it.
    ~gPanelList() override;

    gPanel* hitTest(Point16 point) override;
    gPanel* keyTest(int16_t key) override;
    void draw() override;
    void invalidate() override;
    void drawClipped(gDrawPort& port, Point16 offset, const Rect16& clip) override;

    // The children from the head (hit first) to the tail (drawn first).
    static gPanel* first(const LinkedList& list);
    static gPanel* next(const gPanel* panel);
    static gPanel* last(const LinkedList& list);
    static gPanel* previous(const gPanel* panel);

    LinkedList contents;
};

// Suspends the pointer side of the interface: the outermost lock hides the
// pointer, switches off the tile view's interface keys and releases the
// capture; mouse events are ignored while any lock holds. Locks nest.
void lockUI(bool lock);
extern int32_t lockUINest;
