// Image buttons: a push button with a normal, a pressed and a dimmed image;
// a toggle button that flips on each press; a state button that reports
// presses while its owner sets its state; and a multi-state button that
// steps through any number of state images. Pressed is the panel's
// `selected` flag. Each reports eventNewValue and plays a click.
#pragma once

#include <cstdint>

#include "core/panels/controls/compimage.h"

class gCompButton : public gCompImage {
public:
    // Two images read from an open context, or from a group of the imagery
    // file that is opened for the purpose; the button owns them.
    gCompButton(gPanelList& list, const Rect16& extent, ResourceContext* context, RES_ID foreId,
                RES_ID resId, uint16_t id, AppFunc command);
    gCompButton(gPanelList& list, const Rect16& extent, RES_ID group, RES_ID foreId, RES_ID resId,
                uint16_t id, AppFunc command);
    gCompButton(gPanelList& list, const Rect16& extent, ResourceContext* context,
                const char* letters, int foreNumber, int resNumber, uint16_t id, AppFunc command);
    // "BTN" n and n + 1.
    gCompButton(gPanelList& list, const Rect16& extent, ResourceContext* context, int n,
                uint16_t id, AppFunc command);
    // The caller's pair (normal, pressed); no images unless count is 2 and
    // both exist.
    gCompButton(gPanelList& list, const Rect16& extent, gImage* pair, int16_t count, uint16_t id,
                AppFunc command);
    gCompButton(gPanelList& list, const Rect16& extent, gImage* pair, int16_t count,
                const char* label, const uint8_t pens[6], uint16_t id, AppFunc command);
    gCompButton(gPanelList& list, const Rect16& extent, gImage* pair, int16_t count, gImage dim,
                bool dimmed, uint16_t id, AppFunc command);
    // The same image pressed and not.
    gCompButton(gPanelList& list, const Rect16& extent, gImage image, uint16_t id, AppFunc command);
    ~gCompButton() override;

    // eventMove unless dimmed.
    void pointerMove(PanelInput& input) override;
    // Takes the press, so the drag and release come here; a dimmed button
    // refuses it.
    bool pointerHit(PanelInput& input) override;
    // The pressed look follows the pointer in and out.
    void pointerDrag(PanelInput& input) override;
    // Released inside: eventNewValue 1.
    void pointerRelease(PanelInput& input) override;
    // Pressed; by the accelerator it shows pressed for 200 ms and reports.
    // Never captures by itself.
    bool activate(int16_t how) override;
    void deactivate() override;
    void draw() override;
    void invalidate() override;
    gImage getImage() override;

    void setDimmed(bool on);
    void loadImages(ResourceContext* context, RES_ID foreId, RES_ID resId);

    gImage foreImage = nullptr;
    gImage resImage = nullptr;
    gImage dimImage = nullptr;
    Rect16 buttonRect;
    int16_t dimmed = 0;
    int16_t ownsButtonImages = 0;

protected:
    // Without images, for the multi-state button.
    gCompButton(gPanelList& list, const Rect16& extent, uint16_t id, AppFunc command);
    void setPressed(bool on);
    // Pressed becomes bit 0 of n, the image index n.
    void selectPressed(int16_t n);
    void usePair(gImage* pair, int16_t count);

private:
    void freeButtonImages();
};

// Flips between on and off at each press or accelerator key and reports the
// new state.
class gToggleCompButton : public gCompButton {
public:
    using gCompButton::gCompButton;

    bool pointerHit(PanelInput& input) override;
    bool activate(int16_t how) override;
    // Pressed becomes bit 0 of n.
    void selectIndex(int16_t n) override;
};

// Reports each press or accelerator key with its state, which only its
// owner changes (selectIndex).
class gStateCompButton : public gCompButton {
public:
    using gCompButton::gCompButton;

    bool pointerHit(PanelInput& input) override;
    bool activate(int16_t how) override;
    void selectIndex(int16_t n) override;
};

class gMultCompButton : public gCompButton {
public:
    // count images read from the context: the three letters with the
    // numbers first, first + 1, ...; owned; cycling; the first state held
    // to 0..count - 1.
    gMultCompButton(gPanelList& list, const Rect16& extent, ResourceContext* context,
                    const char* letters, int16_t first, int16_t count, int16_t state, uint16_t id,
                    AppFunc command);
    // The caller's images; the state is used as given.
    gMultCompButton(gPanelList& list, const Rect16& extent, gImage* images, int16_t count,
                    int16_t state, bool cycles, uint16_t id, AppFunc command);
    gMultCompButton(gPanelList& list, const Rect16& extent, gImage* images, int16_t count,
                    int16_t state, uint16_t id, AppFunc command)
        : gMultCompButton(list, extent, images, count, state, true, id, command) {}
    ~gMultCompButton() override;

    bool pointerHit(PanelInput& input) override;
    // A press steps the state (when cycling) and reports it.
    bool activate(int16_t how) override;
    gImage getImage() override;

    // The state held to its range; the caller then has it drawn.
    void setState(int16_t n);

    int16_t cycles = 1;
    gImage* stateImages = nullptr;
    Rect16 stateRect;
    int16_t state = 0;
    int16_t minState = 0;
    int16_t maxState = 0;
};
