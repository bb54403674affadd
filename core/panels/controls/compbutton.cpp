/*
 * Draws buttons from ready-made images and reports their use through notify() with eventNewValue.
 * The plain button looks pressed while the pointer is held inside it and reports on release; the
 * toggle, state and multiple-image buttons do their work on the press itself. A press normally
 * runs from pointerHit() to activate(), and getImage() then picks the picture from the dimmed and
 * selected flags or from the state. ownsButtonImages decides who frees the images: loading them
 * from resources sets it, while constructors handed finished images leave it alone.
 */
#include "core/panels/controls/compbutton.h"

#include <algorithm>

#include "core/panels/controls/holdpressed.h"
#include "core/panels/windows/window.h"
#include "core/resources/resgroup.h"
#include "core/resources/resources.h"
#include "core/services/audio.h"

namespace {

constexpr int16_t kActivatedByPointer = 1;
constexpr int16_t kActivatedByKey = 8;

bool byPointerOrKey(int16_t how) {
    return how == kActivatedByPointer || how == kActivatedByKey;
}

}  // namespace

// --- gCompButton ---

gCompButton::gCompButton(gPanelList& list, const Rect16& area, uint16_t number, AppFunc callback)
    : gCompImage(list, area, static_cast<const char*>(nullptr), number, callback),
      buttonRect(area) {}

gCompButton::gCompButton(gPanelList& list, const Rect16& area, ResourceContext* context,
                         RES_ID foreId, RES_ID resId, uint16_t number, AppFunc callback)
    : gCompButton(list, area, number, callback) {
    loadImages(context, foreId, resId);
}

gCompButton::gCompButton(gPanelList& list, const Rect16& area, RES_ID group, RES_ID foreId,
                         RES_ID resId, uint16_t number, AppFunc callback)
    : gCompButton(list, area, number, callback) {
    // The group lives only to the end of this constructor, so both images have to be read before
    // it goes.
    const ResourceGroup context(*resFile, group, "gCompButton group");
    loadImages(context.get(), foreId, resId);
}

gCompButton::gCompButton(gPanelList& list, const Rect16& area, ResourceContext* context,
                         const char* letters, int foreNumber, int resNumber, uint16_t number,
                         AppFunc callback)
    : gCompButton(list, area, context, imageId(letters, foreNumber), imageId(letters, resNumber),
                  number, callback) {}

// A pair takes two neighbouring numbers: n = 6 loads 6 as the normal image and 7 as the pressed
// one.
gCompButton::gCompButton(gPanelList& list, const Rect16& area, ResourceContext* context, int n,
                         uint16_t number, AppFunc callback)
    : gCompButton(list, area, context, "BTN", n, n + 1, number, callback) {}

gCompButton::gCompButton(gPanelList& list, const Rect16& area, gImage* pair, int16_t count,
                         uint16_t number, AppFunc callback)
    : gCompButton(list, area, number, callback) {
    usePair(pair, count);
}

gCompButton::gCompButton(gPanelList& list, const Rect16& area, gImage* pair, int16_t count,
                         const char* text, const uint8_t pens[6], uint16_t number, AppFunc callback)
    : gCompButton(list, area, pair, count, number, callback) {
    label = text;
    setLabel(pens);
}

gCompButton::gCompButton(gPanelList& list, const Rect16& area, gImage* pair, int16_t count,
                         gImage dim, bool isDimmed, uint16_t number, AppFunc callback)
    : gCompButton(list, area, pair, count, number, callback) {
    dimImage = dim;
    dimmed = isDimmed;
}

gCompButton::gCompButton(gPanelList& list, const Rect16& area, gImage image, uint16_t number,
                         AppFunc callback)
    : gCompButton(list, area, number, callback) {
    // One image serves both states, so pressing the button does not change its picture.
    foreImage = resImage = image;
}

gCompButton::~gCompButton() {
    freeButtonImages();
}

void gCompButton::usePair(gImage* pair, int16_t count) {
    // An absent pair, a count other than 2 or a null member leaves both images as they were.
    if (pair && count == 2 && pair[0] && pair[1]) {
        foreImage = pair[0];
        resImage = pair[1];
    }
}

void gCompButton::freeButtonImages() {
    if (!ownsButtonImages)
        return;
    // Each pointer is cleared after it is freed, and the flag last of all, so a repeated call
    // finds nothing to do. loadImages() and the destructor both rely on that.
    for (gImage* image : {&foreImage, &resImage, &dimImage}) {
        freeImage(*image);
        *image = nullptr;
    }
    ownsButtonImages = 0;
}

void gCompButton::loadImages(ResourceContext* context, RES_ID foreId, RES_ID resId) {
    // Images already owned are freed before their pointers are overwritten, or nothing could reach
    // them any more.
    freeButtonImages();
    ownsButtonImages = 1;
    foreImage = readResourcePtr(context, foreId, "CBtn fore image");
    resImage = readResourcePtr(context, resId, "CBtn res image");
}

void gCompButton::setPressed(bool on) {
    setFlag(selected, on);
    window->update(buttonRect);
}

void gCompButton::selectPressed(int16_t n) {
    // The lowest bit alone sets the pressed look, while the image number is clamped separately: n
    // = 3 selects the button and n = 2 does not. No notification is sent.
    setFlag(selected, n & 1);
    currentImage = int16_t(std::clamp(n, minImage, maxImage));
    if (isEnabled())
        window->update(buttonRect);
}

void gCompButton::pointerMove(PanelInput& input) {
    if (!dimmed)
        gCompImage::pointerMove(input);
}

bool gCompButton::pointerHit(PanelInput&) {
    // A dimmed button refuses the press before anything changes, so it neither looks pressed nor
    // clicks.
    if (dimmed)
        return false;
    activate(kActivatedByPointer);
    return true;
}

bool gCompButton::activate(int16_t how) {
    setPressed(true);
    // A key brings no release event, so the whole press is played out here: shown, held, let go
    // and reported. A pointer press only shows the button down, and pointerRelease() reports it.
    if (how == kActivatedByKey) {
        holdPressed();
        deactivate();
        notify(eventNewValue, 1);
    }
    playClickSound(2);
    return false;
}

void gCompButton::pointerDrag(PanelInput& input) {
    const bool inside = input.has(PanelInput::inside);
    // Redraws only when the pointer crosses the button's edge, not at every movement of the drag.
    if (inside != isSelected())
        setPressed(inside);
}

void gCompButton::pointerRelease(PanelInput&) {
    // Read first, because deactivate() clears the flag. A pointer let go outside has already
    // cleared it through pointerDrag(), so that press is dropped without a report.
    const bool pressed = isSelected();
    deactivate();
    if (pressed)
        notify(eventNewValue, 1);
}

void gCompButton::deactivate() {
    setPressed(false);
    releaseCapture();
}

void gCompButton::draw() {
    drawOver(buttonRect);
}

void gCompButton::invalidate() {
    window->update(buttonRect);
}

gImage gCompButton::getImage() {
    // Dimmed wins over pressed, whatever the selected flag says.
    if (dimmed)
        return dimImage;
    return isSelected() ? resImage : foreImage;
}

void gCompButton::setDimmed(bool on) {
    dimmed = on;
    window->update(buttonRect);
}

// --- gToggleCompButton ---

bool gToggleCompButton::pointerHit(PanelInput&) {
    return activate(kActivatedByPointer);
}

bool gToggleCompButton::activate(int16_t how) {
    if (!byPointerOrKey(how))
        return false;
    // Flipped before the notification, so the value reported is the new one: 1 for down, 0 for up.
    // The press is complete here, and the capture is given up without waiting for a release.
    setPressed(!isSelected());
    releaseCapture();
    notify(eventNewValue, isSelected() ? 1 : 0);
    playClickSound(1);
    return false;
}

void gToggleCompButton::selectIndex(int16_t n) {
    selectPressed(n);
}

// --- gStateCompButton ---

bool gStateCompButton::pointerHit(PanelInput&) {
    return activate(kActivatedByPointer);
}

bool gStateCompButton::activate(int16_t how) {
    if (!byPointerOrKey(how))
        return false;
    releaseCapture();
    // Reports the present state without changing it. The look changes when selectIndex() is
    // called.
    notify(eventNewValue, isSelected() ? 1 : 0);
    playClickSound(2);
    return false;
}

void gStateCompButton::selectIndex(int16_t n) {
    selectPressed(n);
}

// --- gMultCompButton ---

gMultCompButton::gMultCompButton(gPanelList& list, const Rect16& area, ResourceContext* context,
                                 const char* letters, int16_t first, int16_t count,
                                 int16_t firstState, uint16_t number, AppFunc callback)
    : gCompButton(list, area, number, callback), stateRect(area) {
    // At least one image is assumed, so maxState cannot fall below 0 and the clamp of the first
    // state has a valid range.
    count = std::max<int16_t>(count, 1);
    maxState = int16_t(count - 1);
    stateImages = new gImage[count]();
    ownsButtonImages = 1;
    // Images are numbered in sequence: first = 10 with a count of 3 reads 10, 11 and 12 into
    // states 0, 1 and 2.
    for (int i = 0; i < count; ++i)
        stateImages[i] = readResourcePtr(context, imageId(letters, first + i), "Multi btn image");
    state = int16_t(std::clamp<int>(firstState, 0, maxState));
}

// The caller's array is kept by pointer, not copied, so it has to outlive the button. The first
// state is stored as given, without the clamp of the loading constructor.
gMultCompButton::gMultCompButton(gPanelList& list, const Rect16& area, gImage* images,
                                 int16_t count, int16_t firstState, bool cycling, uint16_t number,
                                 AppFunc callback)
    : gCompButton(list, area, number, callback),
      cycles(cycling),
      stateImages(images),
      stateRect(area),
      state(firstState),
      maxState(int16_t(count - 1)) {}

gMultCompButton::~gMultCompButton() {
    if (!ownsButtonImages)
        return;
    // maxState doubles as the record of the array's length, so it must still be the count less one
    // at this point.
    for (int i = 0; i <= maxState; ++i)
        freeImage(stateImages[i]);
    delete[] stateImages;
    // The base has no images of its own to free.
    ownsButtonImages = 0;
}

bool gMultCompButton::pointerHit(PanelInput&) {
    return activate(kActivatedByPointer);
}

bool gMultCompButton::activate(int16_t how) {
    if (!byPointerOrKey(how))
        return false;
    if (cycles) {
        // With a maxState of 2 the presses run 0, 1, 2 and back to 0. A button that does not cycle
        // skips this and reports the state it already has.
        if (++state > maxState)
            state = 0;
        window->update(stateRect);
    }
    releaseCapture();
    notify(eventNewValue, state);
    playClickSound(1);
    return false;
}

// A state outside the images, which a caller's first state can be, shows
// nothing rather than reading past the array.
gImage gMultCompButton::getImage() {
    if (!stateImages || state < minState || state > maxState)
        return nullptr;
    return stateImages[state];
}

void gMultCompButton::setState(int16_t n) {
    // A number past either end lands on the nearest state. Only the value is stored: no redraw is
    // requested and no notification sent.
    state = std::max(minState, std::min(n, maxState));
}
