/*
 * Shows how full a carrier is with two pies, weight and bulk, and gives the exact figures as hover
 * text. Living pairs are linked through encumbranceList; the hover callbacks search it to get from
 * the pie in the event back to its pair and carrier. Once encumbranceDirty is raised, the next
 * updateEncumbranceIndicators recomputes the whole list and lowers the flag, so several changes in
 * between cost one pass.
 */
#include "screens/panel/encumbrance.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "actors/party/player.h"
#include "core/errors/errors.h"
#include "core/panels/gevent.h"
#include "core/resources/imagcach.h"
#include "core/resources/resgroup.h"
#include "core/resources/resources.h"
#include "objects/grabinfo.h"
#include "objects/prototypes/protos.h"
#include "screens/panel/panelhover.h"
#include "screens/panel/panelimages.h"

EncumbranceIndicator* encumbranceList = nullptr;
int16_t encumbranceDirty = 0;

namespace {

constexpr RES_ID kContainerGroup = MAKE_ID('C', 'O', 'N', 'T');
// A carrier with this capacity has no limit: its pie stays empty and its hover text is "N/A".
constexpr uint16_t kNoLimit = 0xFFFF;
constexpr Point16 kMassOffset = {8, 9};
constexpr Point16 kBulkOffset = {53, 9};
constexpr int16_t kPieWidth = 28, kPieHeight = 26;
constexpr int16_t kBackgroundWidth = 88, kBackgroundHeight = 43;
constexpr uint16_t kBackgroundId = 3;

Rect16 pieRect(Point16 origin, Point16 offset) {
    return {int16_t(origin.x + offset.x), int16_t(origin.y + offset.y), kPieWidth, kPieHeight};
}

uint16_t massCapacity(GameObject* carrier) {
    return carrier->proto()->massCapacity(carrier->thisID());
}
uint16_t bulkCapacity(GameObject* carrier) {
    return carrier->proto()->bulkCapacity();
}

// A negative load counts as 0, since pieScale takes an unsigned value.
int16_t pieIndex(uint16_t capacity, int32_t contained) {
    if (capacity == kNoLimit)
        return 0;
    return pieScale(uint32_t(std::max(contained, 0)), capacity, kPieImages - 1);
}

EncumbranceIndicator* pairOf(const gPanel* pie) {
    for (EncumbranceIndicator* pair = encumbranceList; pair; pair = pair->next)
        if (pair->holds(pie))
            return pair;
    return nullptr;
}

// The text is built when the pointer enters, so its figures are those of that moment. The pie must
// belong to a pair still on the list, or the check fails.
void pieHover(gEvent& event, const char* word, bool mass) {
    if (!hoverShows(event))
        return;
    if (event.value != moveEnter)
        return;
    const EncumbranceIndicator* pair = pairOf(event.panel);
    VERIFY_TEXT(pair && pair->carrier(), "containerObject");
    GameObject* carrier = pair->carrier();
    const uint16_t capacity = mass ? massCapacity(carrier) : bulkCapacity(carrier);
    if (capacity == kNoLimit) {
        mouseInfo.setText("N/A");
        return;
    }
    const int32_t contained = mass ? carrier->totalContainedMass() : carrier->totalContainedBulk();
    char text[60];
    std::snprintf(text, sizeof text, "%s %d/%d", word, int(contained), int(capacity));
    mouseInfo.setText(text);
}

}  // namespace

// Scales in whole-number steps. Capacity 100 and max 15 give a step of 100 / 15 = 6, so 50 shows
// pie 8 and 90 shows 15; the final min brings 100 / 6 = 16 back to 15. For capacity 4 the factor
// is 15 / 4 = 3, so 2 gives 6. Splitting at max keeps the divisor from becoming 0.
int16_t pieScale(uint32_t value, uint16_t capacity, int16_t max) {
    uint32_t index;
    if (capacity == 0)
        index = value > 0 ? uint32_t(max) : 0;
    else if (capacity < max)
        index = value * uint32_t(max / capacity);
    else
        index = value / uint32_t(capacity / max);
    return int16_t(std::min<uint32_t>(index, uint32_t(max)));
}

// With an id of 0 or 1 the container passed in is ignored and the pair follows the centre brother.
EncumbranceIndicator::EncumbranceIndicator(gPanelList& list, Point16 origin, uint16_t id, bool look,
                                           GameObject* container)
    : containerObject(id <= 1 ? nullptr : container) {
    const ResourceGroup group(*resFile, kContainerGroup, "container context");
    ResourceContext* context = group.get();
    try {
        background = imageCache.acquire(context, imageId(look ? "DJB" : "GJB", 0));
        pieImages = look ? loadImageArray(context, 0, kPieImages, 'D', 'A', 'J')
                         : loadImageArray(context, 0, kPieImages, 'G', 'A', 'J');
        pieMass = required(new (std::nothrow) gCompImage(
            list, pieRect(origin, kMassOffset), pieImages, kPieImages, 0, id, massPieCallback));
        pieBulk = required(new (std::nothrow) gCompImage(
            list, pieRect(origin, kBulkOffset), pieImages, kPieImages, 0, id, bulkPieCallback));
        required(new (std::nothrow)
                     gCompImage(list, {origin.x, origin.y, kBackgroundWidth, kBackgroundHeight},
                                background, kBackgroundId, nullptr));
    } catch (...) {
        // The destructor doesn't run for a constructor that throws, so the images have to be given
        // back here.
        freeImageArray(pieImages, kPieImages);
        imageCache.release(background);
        throw;
    }
    // Linked last, so that a failed construction never leaves a dead pair on the list.
    next = encumbranceList;
    encumbranceList = this;
    encumbranceDirty = 1;
}

EncumbranceIndicator::~EncumbranceIndicator() {
    // Walking the links rather than the pairs lets the head be taken out like any other entry.
    for (EncumbranceIndicator** link = &encumbranceList; *link; link = &(*link)->next) {
        if (*link == this) {
            *link = next;
            break;
        }
    }
    // Both pies draw from this one array, so it is freed once; the controls themselves go with
    // their panel list.
    freeImageArray(pieImages, kPieImages);
    imageCache.release(background);
}

// The centre brother is looked up on each call, so a pair without a container follows a change of
// centre.
GameObject* EncumbranceIndicator::carrier() const {
    return containerObject ? containerObject
                           : getPlayerActorAddress(getCenterActorPlayerID())->getActor();
}

void EncumbranceIndicator::recalculate(GameObject* fallback, bool redraw) {
    VERIFY_TEXT(pieMass, "pieMass");
    VERIFY_TEXT(pieBulk, "pieBulk");
    GameObject* obj = containerObject ? containerObject : fallback;
    VERIFY_TEXT(obj && (isObject(obj) || isActor(obj)), "isObject( obj ) || isActor( obj )");
    pieMass->currentImage = pieIndex(massCapacity(obj), obj->totalContainedMass());
    pieBulk->currentImage = pieIndex(bulkCapacity(obj), obj->totalContainedBulk());
    // The new pictures are set either way; without the flag the caller has to see to the drawing.
    if (redraw) {
        pieMass->invalidate();
        pieBulk->invalidate();
    }
}

void updateEncumbranceIndicators() {
    if (!encumbranceDirty)
        return;
    for (EncumbranceIndicator* pair = encumbranceList; pair; pair = pair->next)
        pair->recalculate(pair->carrier(), true);
    encumbranceDirty = 0;
}

void massPieCallback(gEvent& event) {
    pieHover(event, "Weight:", true);
}

void bulkPieCallback(gEvent& event) {
    pieHover(event, "Bulk:", false);
}
