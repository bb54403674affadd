// A brother's mental inventory: his ideas, spells or skills, chosen with the
// mind selector at the window's top.
#pragma once

#include <cstdint>

#include "screens/containers/containerwindow.h"

class MentalWindow : public ScrollableContainerWindow {
public:
    MentalWindow(ContainerNode& node, const ContainerAppearance& layout);

    // Shows the brother's mental container of the kind (0 ideas, 1 spells,
    // 2 skills) and sets the selector; without one the view keeps its
    // container.
    void setMindContainer(int16_t kind);

    gMultCompButton* mindSelectorCompButton = nullptr;

private:
    WindowDecoration frame{};
};

// The selector's zone under a point of it: the kind, or -1 beyond the
// zones.
int16_t mindSelectorZone(Point16 point);
// Switches the node's open mental window to the kind and redraws its view.
void switchMindContainer(ContainerNode& node, int16_t kind);
