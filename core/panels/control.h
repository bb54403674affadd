// Controls: panels that join a list and may answer an accelerator key, and
// the invisible mouse area, a control that reports presses, double clicks,
// drags and crossings.
#pragma once

#include <cstdint>

#include "core/panels/panel.h"

class gControl : public gPanel {
public:
    // Appended to the tail of the list's contents, with no accelerator.
    gControl(gPanelList& list, const Rect16& extent, const char* text, uint16_t id,
             AppFunc command);
    gControl(gPanelList& list, const Rect16& extent, const gPixelBuffer& image, uint16_t id,
             AppFunc command);

    // The control itself when the key is its accelerator, whatever its flags.
    gPanel* keyTest(int16_t key) override;
    // Hides the pointer over the control and draws it on the screen.
    void draw() override;
    // On a change only: the flag, then a redraw of the control's area.
    void enable(bool on) override;
    void select(bool on) override;
    void ghost(bool on) override;

    uint8_t accelerator = 0;  // an upper-case key, 0 for none

private:
    void change(uint8_t flag, bool on);
};

class gMouseArea : public gControl {
public:
    gMouseArea(gPanelList& list, const Rect16& extent, uint16_t id, AppFunc command);

    void pointerMove(PanelInput& input) override;
    // Right button: eventAltHit; a double click: eventDoubleClick once, so a
    // third quick click is a plain hit; else eventHit. Always captures.
    bool pointerHit(PanelInput& input) override;
    void pointerDrag(PanelInput& input) override;
    void pointerRelease(PanelInput& input) override;
    bool activate(int16_t how) override;
    void deactivate() override;
    // Invisible.
    void draw() override {}

    int16_t doubleLatch = 0;
};
