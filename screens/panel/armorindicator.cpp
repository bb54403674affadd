/*
 * Draws a worn-armour picture with two figures over it and gives the same values as hover text.
 * setValues stores the figures, and both drawClipped and the hover callback read them from the
 * indicator, so they show what was last set. A shared test for nothing worn keeps the drawn dashes
 * and the hover message in agreement.
 */
#include "screens/panel/armorindicator.h"

#include <cstdio>

#include "actors/record/actor.h"
#include "core/graphics/drawport.h"
#include "core/panels/gevent.h"
#include "core/services/screens.h"
#include "objects/grabinfo.h"
#include "screens/dialogs/gamedialog.h"
#include "screens/panel/panelhover.h"

namespace {

constexpr uint8_t kFigurePen = 11;
constexpr uint8_t kFigureOutlinePen = 24;
constexpr uint16_t kFigureStyle = 32;
// Both placements share the 2 and differ in the other bit, 4 for the upper figure and 8 for the
// lower.
constexpr int16_t kTopRight = 2 + 4;
constexpr int16_t kBottomRight = 2 + 8;
constexpr Point16 kFigureMargin = {0, 2};

// The divisor is left out: armour with a divisor but neither absorption nor bonus counts as none.
bool nothingWorn(const ArmorIndicator& armor) {
    return armor.absorb == 0 && armor.defence == 0;
}

}  // namespace

void ArmorIndicator::setValues(const ArmorAttributes& armor) {
    absorb = armor.absorption;
    reduce = armor.divisor;
    defence = armor.defenseBonus;
}

// The size holds for each of the two buffers. Absorption 3 with divisor 2 gives "3/2"; a divisor
// of 0 or 1 gives plain "3".
void armorFigures(const ArmorIndicator& armor, char* top, char* bottom, size_t size) {
    if (nothingWorn(armor)) {
        std::snprintf(top, size, "-");
        std::snprintf(bottom, size, "-");
        return;
    }
    if (armor.reduce > 1)
        std::snprintf(top, size, "%d/%d", armor.absorb, armor.reduce);
    else
        std::snprintf(top, size, "%d", armor.absorb);
    std::snprintf(bottom, size, "%d", armor.defence);
}

void ArmorIndicator::drawClipped(gDrawPort& port, Point16 offset, const Rect16& clip) {
    const gImage image = getImage();
    if (!Rect16::overlaps(extent, clip) || !image)
        return;
    const Point16 at = {int16_t(extent.x - offset.x), int16_t(extent.y - offset.y)};
    if (isGhosted()) {
        drawCompressedImageGhosted(port, at, image);
        return;
    }
    drawCompressedImage(port, at, image);
    // The longest figure, "255/255", takes 8 bytes with its terminator.
    char top[16], bottom[16];
    armorFigures(*this, top, bottom, sizeof top);
    const PenGuard pens(port);
    // Font and style are saved by hand beside the pen guard and put back at the end, so later
    // drawing on the port is not affected.
    const Font* font = port.font;
    const uint16_t style = port.textStyles;
    port.setFont(&::labelFont);
    port.setColor(kFigurePen);
    port.setOutlineColor(kFigureOutlinePen);
    port.setStyle(kFigureStyle);
    port.setMode(0);
    const Rect16 box = {at.x, at.y, extent.width, extent.height};
    port.drawTextInBox(top, -1, box, kTopRight, kFigureMargin);
    port.drawTextInBox(bottom, -1, box, kBottomRight, kFigureMargin);
    port.setFont(font);
    port.setStyle(style);
}

void armorIndicatorCallback(gEvent& event) {
    if (!hoverShows(event))
        return;
    if (event.value != moveEnter)
        return;
    // The cast is unchecked, so this callback may be given only to an ArmorIndicator.
    const auto& armor = *static_cast<ArmorIndicator*>(event.panel);
    if (nothingWorn(armor)) {
        mouseInfo.setText("No Armor Worn");
        return;
    }
    // Three values of 255 make 37 characters, well within the buffer.
    char text[60];
    std::snprintf(text, sizeof text, "Absorb:%d, Reduce:/%d, Defense:+%d", armor.absorb,
                  armor.reduce, armor.defence);
    mouseInfo.setText(text);
}
