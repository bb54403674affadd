// The buttons of the requesters: pressed while the pointer holds them down
// over the button, they report eventNewValue with value 1 when released over
// it. Their accelerators press them briefly and never capture the keyboard.
#pragma once

#include <cstdint>

#include "core/panels/control.h"

class WindowButton : public gControl {
public:
    WindowButton(gPanelList& list, const Rect16& extent, const char* label, uint16_t id,
                 AppFunc command);

    bool pointerHit(PanelInput& input) override;
    void pointerDrag(PanelInput& input) override;
    void pointerRelease(PanelInput& input) override;
    // Shows the button pressed; from an accelerator, for 200 milliseconds
    // before reporting. Never captures.
    bool activate(int16_t how) override;
    void deactivate() override;
    void draw() override;
    void drawClipped(gDrawPort&, Point16, const Rect16&) override {}
};

class WindowImageButton : public WindowButton {
public:
    WindowImageButton(gPanelList& list, const Rect16& extent, const gPixelBuffer& pressed,
                      const gPixelBuffer& normal, const char* label, uint16_t id, AppFunc command);
    // The pressed image while selected, else the normal one.
    void drawClipped(gDrawPort& port, Point16 offset, const Rect16& clip) override;

    const gPixelBuffer* pressedImage;
    const gPixelBuffer* normalImage;
};

class WindowTextButton : public WindowImageButton {
public:
    // The accelerator is the character after the first "_" of the label.
    WindowTextButton(gPanelList& list, const Rect16& extent, const gPixelBuffer& pressed,
                     const gPixelBuffer& normal, const char* label, uint16_t id, AppFunc command);
    // The image over a fill, the label centred over both.
    void drawClipped(gDrawPort& port, Point16 offset, const Rect16& clip) override;
};
