// The small shield in each brother's block that prints his armour figures:
// damage absorption and divisor above, defence bonus below.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/panels/controls/compimage.h"

struct ArmorAttributes;
struct gEvent;

class ArmorIndicator : public gCompImage {
public:
    ArmorIndicator(gPanelList& list, const Rect16& extent, gImage image, uint16_t id,
                   AppFunc command)
        : gCompImage(list, extent, image, id, command) {}

    // Takes an actor's figures; the caller has it redrawn.
    void setValues(const ArmorAttributes& armor);
    // A ghosted indicator shows its picture ghosted and no figures.
    void drawClipped(gDrawPort& port, Point16 offset, const Rect16& clip) override;

    uint8_t absorb = 0;
    uint8_t reduce = 1;
    uint8_t defence = 0;
};

// The two figures as drawn: "-" and "-" when nothing is worn, else the
// absorption (with "/divisor" when the divisor is above 1) and the bonus.
void armorFigures(const ArmorIndicator& armor, char* top, char* bottom, size_t size);
// Hover text: "No Armor Worn", or the three figures spelled out.
void armorIndicatorCallback(gEvent& event);
