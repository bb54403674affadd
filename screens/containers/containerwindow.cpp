/*
 * Builds the windows that container nodes open and answers their close and scroll buttons. The
 * node's type picks the window class, whose constructors place the view, buttons, frame and pies
 * by the type's layout. A button's callback gets the window from the event and goes on to its node
 * or view; closing ends with a run of the node list's update, which may destroy that window. The
 * shared resource group and the count box image have to be loaded before windows are made.
 */
#include "screens/containers/containerwindow.h"

#include <new>

#include "core/errors/errors.h"
#include "core/inputq.h"
#include "core/resources/imagcach.h"
#include "core/resources/resources.h"
#include "objects/grabinfo.h"
#include "objects/neighbours/actors.h"
#include "objects/prototypes/protos.h"
#include "screens/containers/containerlayout.h"
#include "screens/containers/containernode.h"
#include "screens/containers/containerview.h"
#include "screens/containers/mentalwindow.h"
#include "screens/panel/encumbrance.h"
#include "world/neighbours/screens.h"
#include "world/sprites/sprite.h"
#include "world/sprites/spritesets.h"

#undef VERIFY_MODULE
#define VERIFY_MODULE "contain"

ResourceContext* containerRes = nullptr;

namespace {

constexpr RES_ID kFrameId = MAKE_ID('F', 'R', 'M', 0);
constexpr RES_ID kCountBoxId = MAKE_ID('A', 'M', 'N', 'T');
// The pies of a container window: their id gives them their window's
// container, and they take the light pictures.
constexpr uint16_t kWindowPiesId = 2;
// The part of the scroll button that scrolls up.
constexpr Rect16 kScrollUpArea = {0, 0, 44, 22};
// The frame of the body window, and of a physical container's window by
// its prototype's background kind (the numbers step by 3 a kind).
constexpr int16_t kBackgroundKinds = 4;
constexpr WindowDecoration kBodyFrame = {{0, 0, 206, 250}, nullptr, 15};
constexpr std::array<WindowDecoration, 3> kPhysicalFrame = {{
    {{0, 0, 268, 86}, nullptr, 3},
    {{13, 86, 242, 109}, nullptr, 4},
    {{13, 195, 242, 121}, nullptr, 5},
}};

ContainerWindow& windowOf(gEvent& event) {
    // The cast holds because the callbacks here are given only to buttons created by
    // ContainerWindow and the classes derived from it.
    return *static_cast<ContainerWindow*>(event.window);
}

void closeCallback(gEvent& event) {
    if (event.eventType == eventMove) {
        mouseInfo.setText(pointerLeft(event) ? nullptr : "Close");
        return;
    }
    // Just the new value 1 counts as a click; other events and values are ignored.
    if (event.eventType != eventNewValue || event.value != 1)
        return;
    ContainerWindow& window = windowOf(event);
    ContainerNode& node = window.node;
    // A mental window has no object to shut, so its node is simply marked for deletion. Any other
    // container is closed through its prototype, with the centre actor as the one who closes it,
    // so a centre actor must exist.
    if (node.type == ContainerNode::mentalType) {
        node.setAction(ContainerNode::actionDelete);
    } else {
        GameObject* container = window.view->containerObject;
        container->proto()->close(container->thisID(), getCenterActor()->thisID());
    }
    // The window goes in this frame: after this the button and its window
    // may be gone.
    globalContainerList.update();
    // The button can no longer report that the pointer left it, so its word is cleared here. While
    // the pointer carries an object, the text is left alone.
    if (!mouseInfo.getObject())
        mouseInfo.setText(nullptr);
}

void scrollCallback(gEvent& event) {
    if (event.eventType == eventMove) {
        mouseInfo.setText(pointerLeft(event) ? nullptr : "Scroll Inventory");
        return;
    }
    if (event.eventType != eventNewValue || event.value != 1)
        return;
    ContainerView& view = *windowOf(event).view;
    // The upper part of the button scrolls up and the rest scrolls down, one row a click.
    if (kScrollUpArea.contains(event.mouse)) {
        if (view.scrollPosition > 0)
            view.scrollPosition--;
    } else if (view.scrollPosition + view.visibleRows < view.totalRows) {
        view.scrollPosition++;
    }
    view.invalidate();
}

// The container's own picture, centred on a point of the window.
class ContainerIcon : public gControl {
public:
    ContainerIcon(gPanelList& list, const Rect16& area, GameObject* container)
        : gControl(list, area, static_cast<const char*>(nullptr), 0, nullptr), object(container) {}

    void drawClipped(gDrawPort& port, Point16 offset, const Rect16& clip) override {
        if (!Rect16::overlaps(extent, clip))
            return;
        ProtoObj* proto = object->proto();
        Sprite sprite{};
        if (!orientedSprite(proto->getOrientedSprite(object, 1, -1), sprite))
            return;
        uint8_t colors[256];
        proto->getColorTable(colors);
        // Adding half the size back recovers the centre that the layout gave, because ObjectWindow
        // subtracted the same halves: centre 130 with width 41 starts at 110, and 110 + 20 is 130
        // again.
        const Point16 centre = {int16_t(extent.x + extent.width / 2 - offset.x),
                                int16_t(extent.y + extent.height / 2 - offset.y)};
        drawColorMappedSprite(port,
                              {int16_t(centre.x - sprite.size.x / 2 - sprite.offset.x),
                               int16_t(centre.y - sprite.size.y / 2 - sprite.offset.y)},
                              sprite, colors);
    }

private:
    GameObject* object;
};

}  // namespace

ContainerWindow::ContainerWindow(ContainerNode& owner, const ContainerAppearance& layout,
                                 const char* name)
    : MovableWindow(owner.position, 0, name, forwardKeyToMode), node(owner) {
    // Only the close button is common to all windows. A derived class has to set view itself,
    // since the callbacks and ContainerNode::update go straight to it.
    closeCompButton = required(
        new (std::nothrow) gCompButton(*this, layout.closeRect, containerRes, layout.closeImage[0],
                                       layout.closeImage[1], 0, closeCallback));
}

ScrollableContainerWindow::ScrollableContainerWindow(ContainerNode& owner,
                                                     const ContainerAppearance& layout,
                                                     const char* name)
    : ContainerWindow(owner, layout, name) {
    // Made in this constructor so that ObjectWindow can already read the view's container in its
    // own.
    view = required(new (std::nothrow) ContainerView(*this, layout.viewRect, owner, layout));
    scrollCompButton = required(new (std::nothrow) gCompButton(
        *this, layout.scrollRect, containerRes, layout.scrollImage[0], layout.scrollImage[1], 0,
        scrollCallback));
}

ObjectWindow::ObjectWindow(ContainerNode& owner, const ContainerAppearance& layout)
    : ScrollableContainerWindow(owner, layout, "ObjectWindow"),
      iconRect(layout.iconRect),
      bodyWindow(owner.type == ContainerNode::bodyType) {
    // A body window is finished after its one frame part: it gets neither the container's picture
    // nor pies, and massBulkIndicator stays empty.
    if (bodyWindow) {
        frame[0] = kBodyFrame;
        setDecorations(frame.data(), 1, containerRes, kFrameId);
        return;
    }
    GameObject* container = view->containerObject;
    const int16_t kind = container->proto()->bgndType;
    // The kind selects frame pictures by arithmetic, so a value outside 0 to 3 would name pictures
    // that belong to something else.
    VERIFY_TEXT(kind >= 0 && kind < kBackgroundKinds, "bgndType < 4");
    required(new (std::nothrow) ContainerIcon(
        *this,
        {int16_t(iconRect.x - iconRect.width / 2), int16_t(iconRect.y - iconRect.height / 2),
         iconRect.width, iconRect.height},
        container));
    // Each window shifts its own copy, because the constant has to stay at kind 0 for the next
    // window.
    frame = kPhysicalFrame;
    for (WindowDecoration& part : frame)
        part.number = uint16_t(part.number + 3 * kind);
    setDecorations(frame.data(), int16_t(frame.size()), containerRes, kFrameId);
    userData = container;
    massBulkIndicator.reset(required(new (std::nothrow) EncumbranceIndicator(
        *this, Point16{layout.massRect.x, layout.massRect.y}, kWindowPiesId, true, container)));
}

// Defined here, where encumbrance.h has made the indicator's type complete for its deletion.
ObjectWindow::~ObjectWindow() = default;

// The pies scale the load by the container's capacities, as every pair of
// pies does; the view's raw totals would fill a pie at 15 units whatever
// the container holds.
void ObjectWindow::refresh() {
    // Body windows have no pies, so there is nothing to recalculate for them.
    if (massBulkIndicator)
        massBulkIndicator->recalculate(nullptr, true);
}

void ObjectWindow::drawClipped(gDrawPort& port, Point16 offset, const Rect16& clip) {
    if (Rect16::overlaps(extent, clip))
        ScrollableContainerWindow::drawClipped(port, offset, clip);
}

EnchantmentWindow::EnchantmentWindow(ContainerNode& owner, const ContainerAppearance& layout)
    : ContainerWindow(owner, layout, "EnchantmentWindow") {
    // The scroll button can share scrollCallback with the other windows because the callback works
    // on the base ContainerView.
    view = required(new (std::nothrow) EnchantmentView(*this, layout.viewRect, owner, layout));
    scrollCompButton = required(new (std::nothrow) gCompButton(
        *this, layout.scrollRect, containerRes, layout.scrollImage[0], layout.scrollImage[1], 0,
        scrollCallback));
}

ContainerWindow* makeContainerWindow(ContainerNode& node) {
    const ContainerAppearance& layout = containerLayouts[node.type];
    switch (node.type) {
        case ContainerNode::mentalType:
            return required(new (std::nothrow) MentalWindow(node, layout));
        case ContainerNode::enchantType:
            return required(new (std::nothrow) EnchantmentWindow(node, layout));
        // Bodies and physical containers share one class, which tells them apart by the node's
        // type. Ready nodes do not get here from ContainerNode::show, which returns early for
        // them.
        default:
            return required(new (std::nothrow) ObjectWindow(node, layout));
    }
}

void initContainerResources() {
    // An open group is kept, but the image below is acquired on every call, so each call should be
    // matched by one cleanupContainerResources.
    if (!containerRes)
        containerRes = resFile->openGroup(MAKE_ID('C', 'O', 'N', 'T'), "cont.resources");
    required(containerRes);
    countBoxImage = imageCache.acquire(imageRes, kCountBoxId);
    required(countBoxImage);
}

void cleanupContainerResources() {
    imageCache.release(countBoxImage);
    // With the pointer null, drawObjects leaves out the box and still writes the selected count.
    countBoxImage = nullptr;
    if (containerRes)
        resFile->closeGroup(containerRes);
    // Clearing this lets the next initContainerResources open the group again instead of keeping a
    // closed one.
    containerRes = nullptr;
}
