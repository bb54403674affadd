/*
 * Keeps what the pointer shows in step with what it holds and what a click would do. Taking an
 * object builds its picture in memory owned here, then sets the intent, the object's name and an
 * empty gauge; letting go undoes this in a fixed order and brings back the stored text and gauge.
 * Text and gauge set while an object is held are stored without being shown. One object must be
 * let go before the next is taken, since the picture's buffer must be empty by then.
 */
#include "objects/grabinfo.h"

#include <cstring>

#include "core/errors/errors.h"
#include "core/memory/rmem.h"
#include "core/panels/builtinimages.h"
#include "core/panels/gpointer.h"
#include "core/panels/mouseptr.h"
#include "core/services/objects.h"
#include "objects/neighbours/display.h"
#include "objects/prototypes/protos.h"

GrabInfo mouseInfo;

namespace {

// The view whose sprites show an object on the pointer: a container view.
constexpr int16_t kPointerView = 2;

struct IntentImage {
    const gPixelBuffer* image;
    int16_t x, y;
};

// The base image of an intent from 1 to 7 while it can be carried out.
IntentImage intentImage(uint8_t intent, const GrabInfo& info) {
    // intentNoTake has no case of its own and shares the arrow with intentPlain.
    switch (intent) {
        case intentTake:
            return {&handImage, -7, -7};
        case intentHolding:
            return {&info.pointerMap, info.mapOffset.x, info.mapOffset.y};
        case intentUseOn:
            return {&useTargetImage, -7, -7};
        case intentAttack:
        case intentAttackSpare:
            return {&attackImage, -11, -11};
        default:
            return {&arrowImage, 0, 0};
    }
}

}  // namespace

GrabInfo::~GrabInfo() {
    // Freed directly, because freePointerMap demands that nothing is held, which need not be so
    // here.
    RMemFreePtr(pointerMap.data);
}

void GrabInfo::copyObjectID(ObjectID id, uint8_t newIntent, int16_t count) {
    copyObject(GameObject::objectAddress(id), newIntent, count);
}

void GrabInfo::copyObject(GameObject* obj, uint8_t newIntent, int16_t count) {
    grabObj = obj;
    grabID = obj ? obj->thisID() : Nothing;
    // An object that cannot be merged counts as 1, whatever count was passed; the name and the
    // sprite both depend on this number.
    moveCount = obj && isMergeableObject(obj) ? count : 1;
    fromLocation = Nowhere;
    makePointerMap();
    setIntent(newIntent);

    // The size is passed as an int8_t, so this buffer cannot grow beyond 127 bytes.
    char name[60];
    grabObj->getDisplayName(name, sizeof name, moveCount);
    setMouseText(name);
    clearMouseGauge();
}

// The held object's picture, as a container view shows it.
void GrabInfo::makePointerMap() {
    VERIFY_TEXT(pointerMap.size.x == 0 && pointerMap.size.y == 0 && pointerMap.data == nullptr,
                "pointerMap.size.x == 0 && pointerMap.size.y == 0 && pointerMap.data == NULL");
    VERIFY_TEXT(grabObj != nullptr && isObject(grabObj), "grabObj != NULL && isObject( grabObj )");
    ProtoObj* proto = grabObj->proto();
    VERIFY(proto != nullptr);
    const OrientedSprite sprite = proto->getOrientedSprite(grabObj, kPointerView, moveCount);
    uint8_t colorTable[256];
    proto->getColorTable(colorTable);

    const Point16 size = spriteSize(sprite);
    // A negative width or height counts as 0, so it cannot turn into a huge size_t.
    const size_t bytes = size_t(size.x > 0 ? size.x : 0) * size_t(size.y > 0 ? size.y : 0);
    auto* data = static_cast<uint8_t*>(RMemAllocPtr(bytes, nullptr, "Mouse icon data"));
    if (data == nullptr)
        throw EngineError("Unable to allocate mouse image buffer\n");
    std::memset(data, 0, bytes);
    pointerMap = {size, data};
    // Half the size, negated, centres the picture: a sprite of 20 by 15 gives -10, -7, as the
    // division drops the fraction.
    mapOffset = {int16_t(-size.x / 2), int16_t(-size.y / 2)};
    drawSpriteToMap(pointerMap, sprite, colorTable);
}

void GrabInfo::freePointerMap() {
    VERIFY_TEXT(grabObj == nullptr, "grabObj == NULL");
    RMemFreePtr(pointerMap.data);
    pointerMap = {{0, 0}, nullptr};
}

void GrabInfo::replaceObject() {
    if (!holding())
        return;
    if (grabObj->IDParent() == Nothing)
        grabObj->move(fromLocation);
    // The order matters: freePointerMap requires grabObj to be null, doable must be 1 for
    // setIntent to pick the arrow, and the intent must leave intentHolding before the picture it
    // shows is freed.
    grabObj = nullptr;
    grabID = Nothing;
    doable = 1;
    setIntent(intentPlain);
    freePointerMap();
    setMouseText(text[0] != '\0' ? text : nullptr);
    if (gaugeOn)
        setMouseGauge(gaugeNumerator, gaugeDenominator);
    else
        clearMouseGauge();
}

uint8_t GrabInfo::setIntent(uint8_t newIntent) {
    // An unchanged intent does not redraw, so a caller that changes only doable must call
    // updatePointerImage itself.
    if (newIntent == intent)
        return newIntent;
    // Hiding and showing happen only on entering or leaving intentHidden, so the two calls stay
    // paired.
    if (newIntent == intentHidden)
        pointer.hide();
    else if (intent == intentHidden)
        pointer.show();
    intent = newIntent;
    updatePointerImage();
    return newIntent;
}

void GrabInfo::updatePointerImage() {
    if (intent == intentHidden || intent > intentAttackSpare)
        return;
    if (!doable) {
        setMouseImage(forbiddenImage, -7, -7);
        return;
    }
    const IntentImage base = intentImage(intent, *this);
    setMouseImage(*base.image, base.x, base.y);
}

void GrabInfo::setText(const char* newText) {
    if (newText == nullptr || newText[0] == '\0') {
        text[0] = '\0';
        if (!holding())
            setMouseText(nullptr);
        return;
    }
    // Keeps at most 59 characters and leaves the last byte for the terminator.
    const size_t length = strnlen(newText, sizeof text - 1);
    std::memcpy(text, newText, length);
    text[length] = '\0';
    if (!holding())
        setMouseText(text);
}

void GrabInfo::setGauge(int16_t numerator, int16_t denominator) {
    gaugeNumerator = numerator;
    gaugeDenominator = denominator;
    gaugeOn = 1;
    if (!holding())
        setMouseGauge(numerator, denominator);
}

void GrabInfo::clearGauge() {
    gaugeOn = 0;
    if (!holding())
        clearMouseGauge();
}

void resetMouseInfo() {
    // Goes first, so that the gauge and text calls below reach the pointer at once; with nothing
    // held it returns early, hence the setIntent at the end.
    mouseInfo.replaceObject();
    mouseInfo.clearGauge();
    mouseInfo.setText(nullptr);
    mouseInfo.setIntent(intentPlain);
}
