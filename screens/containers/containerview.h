// The container views: the grid of 32 x 32 cells that shows a container's
// direct contents and through which the player takes, drops, uses and
// splits them with the pointer; the ready-item views of the control panel;
// and the enchantment view, which only draws.
#pragma once

#include <cstdint>

#include "core/geometry.h"
#include "core/panels/control.h"
#include "core/time/gameclock.h"
#include "objects/store/objects.h"

class ContainerNode;
struct ContainerAppearance;

class ContainerView : public gControl {
public:
    ContainerView(gPanelList& list, const Rect16& extent, ContainerNode& node,
                  const ContainerAppearance& layout, AppFunc command = nullptr);

    // Hover: the name of the object under the pointer and the reach of the
    // container.
    void pointerMove(PanelInput& input) override;
    // Takes, drops or uses; true (keeping the view active for the release
    // and the count selection's ticks) unless the container is out of reach.
    bool pointerHit(PanelInput& input) override;
    // Ends a count selection: the chosen count goes onto the pointer.
    void pointerRelease(PanelInput& input) override;
    // Drags the selected count up or down.
    void timerTick(PanelInput& input) override;
    bool activate(int16_t) override { return true; }
    void deactivate() override {}
    void drawClipped(gDrawPort& port, Point16 offset, const Rect16& clip) override;

    virtual bool isVisible(GameObject* obj);
    virtual void clickOn(GameObject* item);
    virtual void dblClickOn(GameObject* mObj);
    virtual void dropPhysicalObject(GameObject* mObj, GameObject* item, int16_t count);
    virtual void usePhysicalObjectOnObject(GameObject* mObj, GameObject* item);
    virtual void dropMentalObject(GameObject* mObj, GameObject* item);

    // Points the view at another container and counts it.
    void setContainer(GameObject* container);
    // The totals of everything inside the container that the view shows.
    void totalObjects();
    // The cell under a point of the view, as a slot of the container: the
    // nearer cell in the gaps, the last row or column beyond the grid.
    TilePoint pickObjectSlot(Point16 point) const;
    // The object in a slot; null when there is none.
    GameObject* getObject(const TilePoint& slot);
    // Whether the pointer's object can be handled in the container from
    // where the centre actor stands.
    bool inReach() const;
    // The distance from one cell to the next.
    Point16 pitch() const;

    ContainerNode& node;
    Point16 iconOrigin;
    Point16 iconSpacing;
    int16_t visibleRows;
    int16_t visibleCols;
    int16_t totalRows;
    int16_t scrollPosition = 0;
    GameObject* containerObject;
    int16_t totalMass = 0;
    int16_t totalBulk = 0;
    int16_t numObjects = 0;

protected:
    // The sprites of the objects in the visible cells, with their counts or
    // the count box; `origin` is the first cell's top left on the port.
    void drawObjects(gDrawPort& port, Point16 origin, bool skipMinds, bool inUseBacks,
                     const void* useBack);
    // Where the count box's drag starts, relative to the cell's top.
    int16_t countOriginOffset = -24;

private:
    // The slot of the last press.
    TilePoint pickedSlot = {0, 0, 0};
    // The hover's part of a pointer move inside the view.
    void hoverOver(Point16 point);
};

// A brother's ready items on the control panel: a background image under
// every cell, no mental containers.
class ReadyContainerView : public ContainerView {
public:
    ReadyContainerView(gPanelList& list, const Rect16& extent, ContainerNode& node, void** images,
                       int16_t numIm, int16_t rows, int16_t cols, int16_t totalRows,
                       AppFunc command = nullptr);

    void timerTick(PanelInput& input) override;
    void drawClipped(gDrawPort& port, Point16 offset, const Rect16& clip) override;
    void setFirstSlot(int16_t n);

    void** backImages;
    int16_t numIm;
};

// Shows enchantments; it takes no pointer action.
class EnchantmentView : public ContainerView {
public:
    using ContainerView::ContainerView;

    void pointerMove(PanelInput&) override {}
    bool pointerHit(PanelInput&) override { return true; }
};

// The pointer's state over the views, one for all of them.
struct ContainerViewState {
    GameObject* hoverObject = nullptr;
    int16_t hoverCount = -1;
    char hoverText[60] = {};
    bool showName = false;
    bool pointerInView = false;
    bool acted = false;
    GameObject* countObject = nullptr;
    int16_t selectedCount = 1;
    int16_t countOrigin = -1;  // view coordinates; -1 while no count box is drawn
    int16_t countAccumulator = 0;
    Countdown hoverCountdown;
};
extern ContainerViewState viewState;
// The count box's image, held while the play mode runs.
extern void* countBoxImage;

// Puts the pointer's state back as at program start.
void resetContainerViewState();
