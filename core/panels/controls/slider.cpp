/*
 * Turns pointer positions into a value and a thumb position through SliderScale, and reports the
 * value to the owner. `value` and `thumbX` change together in setFromPointer; the handlers then
 * redraw and notify. A press sets the selected flag, which pointerMove and pointerRelease test
 * before they report.
 */
#include "core/panels/controls/slider.h"

#include "core/panels/windows/window.h"
#include "core/services/screens.h"

namespace {

constexpr int16_t kActivatedByPointer = 1;
constexpr int16_t kActivatedByKey = 8;

}  // namespace

// `thumbX` is declared last because scale() reads the rectangle and limits before it, which must
// already be set.
gSlider::gSlider(gPanelList& list, const Rect16& area, const Rect16& thumb, int16_t low,
                 int16_t high, gImage* thumbImages, int16_t count, int16_t initial, uint16_t number,
                 AppFunc callback)
    : gMultCompButton(list, area, thumbImages, count, 0, true, number, callback),
      thumbRect(thumb),
      minValue(low),
      maxValue(high),
      value(initial),
      thumbX(scale().thumbFor(initial)) {}

SliderScale gSlider::scale() const {
    return {stateRect.x, stateRect.width, thumbRect.x, minValue, maxValue};
}

void gSlider::setFromPointer(int16_t x) {
    value = scale().valueAt(x, thumbX);
}

void gSlider::pointerMove(PanelInput& input) {
    if (!isSelected())
        return;
    setFromPointer(input.localPos.x);
    window->update(stateRect);
    notify(eventMove, value);
}

bool gSlider::pointerHit(PanelInput& input) {
    setFromPointer(input.localPos.x);
    window->update(stateRect);
    activate(kActivatedByPointer);
    return true;
}

bool gSlider::activate(int16_t how) {
    // Other ways of activation are refused without effect. The result is false even after a press
    // has been shown and reported; pointerHit returns true by itself.
    if (how != kActivatedByPointer && how != kActivatedByKey)
        return false;
    setFlag(selected, true);
    window->update(stateRect);
    releaseCapture();
    notify(eventNewValue, value);
    return false;
}

void gSlider::pointerDrag(PanelInput& input) {
    setFromPointer(input.localPos.x);
    notify(eventNewValue, value);
    window->update(stateRect);
}

void gSlider::pointerRelease(PanelInput&) {
    // Read before deactivate clears the flag. The value reported is the one last set, as the
    // release position is not used.
    const bool pressed = isSelected();
    deactivate();
    if (pressed)
        notify(eventNewValue, value);
}

void gSlider::deactivate() {
    setFlag(selected, false);
    window->update(stateRect);
    releaseCapture();
}

void gSlider::draw() {
    // Reaches the slider's own drawClipped, which paints the thumb at `thumbX`.
    drawOver(stateRect);
}

void gSlider::drawClipped(gDrawPort& port, Point16 offset, const Rect16& clip) {
    const gImage image = getImage();
    if (!image || !Rect16::overlaps(stateRect, clip))
        return;
    const Point16 at = {int16_t(thumbX - offset.x), int16_t(stateRect.y - offset.y)};
    if (isGhosted())
        drawCompressedImageGhosted(port, at, image);
    else
        drawCompressedImage(port, at, image);
}

gImage gSlider::getImage() {
    // `maxState` + 1 is the number of images, so the index stays within 0..`maxState`.
    return stateImages[scale().imageFor(value, maxState + 1)];
}
