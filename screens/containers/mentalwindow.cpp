/*
 * Shows one of a brother's mental containers and switches between them with a three-zone selector
 * button. A press becomes a zone by its x position; a new zone goes through switchMindContainer,
 * which stores the kind in the node, points the window's view at the matching container and
 * redraws it. The node keeps the choice, so a window made later starts with the same kind.
 */
#include "screens/containers/mentalwindow.h"

#include <algorithm>
#include <iterator>
#include <new>

#include "core/errors/errors.h"
#include "objects/grabinfo.h"
#include "screens/containers/containerlayout.h"
#include "screens/containers/containernode.h"
#include "screens/containers/containerview.h"

#undef VERIFY_MODULE
#define VERIFY_MODULE "contain"

namespace {

constexpr Rect16 kSelectorRect = {49, 2, 52, 67};
constexpr WindowDecoration kMentalFrame = {{0, 0, 158, 215}, nullptr, 0};
// The prototype classes of the mental containers by kind; only the first
// three kinds are ever chosen.
constexpr int16_t classTable[] = {12, 27, 18, 23};
constexpr int16_t kSelectorStates = 3;
const char* const kZoneNames[] = {"Ideas", "Spells", "Skills"};

void selectorCallback(gEvent& event) {
    const int16_t zone = mindSelectorZone(event.mouse);
    if (event.eventType == eventMove) {
        mouseInfo.setText(pointerLeft(event) || zone < 0 ? nullptr : kZoneNames[zone]);
        return;
    }
    if (event.eventType != eventNewValue)
        return;
    auto& window = *static_cast<MentalWindow*>(event.window);
    // A press on the current zone, or beyond the zones, must still put the button's state back to
    // the stored kind.
    if (zone >= 0 && zone != window.node.mindType)
        switchMindContainer(window.node, zone);
    else
        window.setMindContainer(window.node.mindType);
}

}  // namespace

// Only x counts, and the ranges meet without gaps: 21 gives 0, 22 gives 1, 33 gives 2, while 42
// gives -1 although the button is 52 wide.
int16_t mindSelectorZone(Point16 point) {
    if (point.x >= 33 && point.x <= 41)
        return 2;
    if (point.x >= 22 && point.x <= 32)
        return 1;
    if (point.x >= 0 && point.x <= 21)
        return 0;
    return -1;
}

MentalWindow::MentalWindow(ContainerNode& owner, const ContainerAppearance& layout)
    : ScrollableContainerWindow(owner, layout, "MentalWindow") {
    mindSelectorCompButton = new (std::nothrow) gMultCompButton(
        *this, kSelectorRect, containerRes, "HED", 1, kSelectorStates, 0, 0, selectorCallback);
    VERIFY_TEXT(mindSelectorCompButton != nullptr, "mindSelectorCompButton != NULL");
    frame = kMentalFrame;
    setDecorations(&frame, 1, containerRes, MAKE_ID('F', 'R', 'M', 0));
    // Comes after the selector is made, since setting the kind sets the button's state.
    setMindContainer(owner.mindType);
}

void MentalWindow::setMindContainer(int16_t kind) {
    VERIFY_TEXT(kind >= 0, "index >= 0");
    VERIFY_TEXT(kind < int16_t(std::size(classTable)), "index < elementsof( classTable )");
    // The selector's pressing cycles its state; the kind sets it back.
    mindSelectorCompButton->setState(std::min(kind, int16_t(kSelectorStates - 1)));
    if (isOpen())
        mindSelectorCompButton->invalidate();
    if (GameObject* mind = node.getObject()->findContentByClass(classTable[kind]))
        view->setContainer(mind);
}

void switchMindContainer(ContainerNode& node, int16_t kind) {
    node.mindType = uint8_t(kind);
    // The cast is unchecked: the node's window must exist and be a MentalWindow.
    auto* window = static_cast<MentalWindow*>(node.window);
    window->setMindContainer(kind);
    window->view->invalidate();
}
