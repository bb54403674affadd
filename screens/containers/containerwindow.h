// The container windows: small movable windows, each made, opened, closed
// and deleted by its container node, holding one container view with a
// close button and a scroll button. Their images come from the group
// "cont.resources", open while the play mode runs.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "core/panels/controls/compbutton.h"
#include "core/panels/windows/floating.h"

class ContainerNode;
class ContainerView;
class EncumbranceIndicator;
struct ContainerAppearance;

class ContainerWindow : public MovableWindow {
public:
    ContainerWindow(ContainerNode& node, const ContainerAppearance& layout, const char* name);

    // Runs after the node has redrawn the view.
    virtual void refresh() {}

    ContainerNode& node;
    gCompButton* closeCompButton = nullptr;
    ContainerView* view = nullptr;
};

class ScrollableContainerWindow : public ContainerWindow {
public:
    ScrollableContainerWindow(ContainerNode& node, const ContainerAppearance& layout,
                              const char* name);

    gCompButton* scrollCompButton = nullptr;
};

// A chest's or bag's contents, or a dead actor's belongings.
class ObjectWindow : public ScrollableContainerWindow {
public:
    ObjectWindow(ContainerNode& node, const ContainerAppearance& layout);
    ~ObjectWindow() override;

    void drawClipped(gDrawPort& port, Point16 offset, const Rect16& clip) override;
    // Sets the pies for the container's load.
    void refresh() override;

    Rect16 iconRect;
    bool bodyWindow;
    // The container's weight and bulk pies; none for a body.
    std::unique_ptr<EncumbranceIndicator> massBulkIndicator;

private:
    // The frame's images: the window's own copy, since the image cache's
    // images are bound into the table.
    std::array<WindowDecoration, 3> frame{};
};

class EnchantmentWindow : public ContainerWindow {
public:
    EnchantmentWindow(ContainerNode& node, const ContainerAppearance& layout);

    gCompButton* scrollCompButton = nullptr;
};

// The window of the node's type.
ContainerWindow* makeContainerWindow(ContainerNode& node);

// The group of the windows' images and the count box, for the play mode's
// set-up and clean-up.
void initContainerResources();
void cleanupContainerResources();
extern ResourceContext* containerRes;
