/*
 * Shows each brother's vitality as a gauge picture and gives the figures as hover text. The
 * constructor puts three gauges on the trio list and a fourth on the individual list, with one
 * shared set of pictures. update turns a vitality into a picture number through healthGaugeIndex
 * and touches the gauge when that number changes.
 */
#include "screens/panel/healthgauges.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>

#include "actors/party/player.h"
#include "core/errors/errors.h"
#include "core/panels/gevent.h"
#include "core/resources/imagcach.h"
#include "core/resources/resgroup.h"
#include "core/resources/resources.h"
#include "objects/grabinfo.h"
#include "screens/panel/controlpanel.h"
#include "screens/panel/panelhover.h"
#include "screens/panel/panelimages.h"

HealthIndicators* healthIndicators = nullptr;

namespace {

constexpr RES_ID kImageGroup = MAKE_ID('I', 'M', 'A', 'G');
constexpr int16_t kGaugeFrameImage = 14;

}  // namespace

// The top of the scale is base / 10 + 14, at most 23, and the square root makes low health move
// the gauge faster. Base 40 and current 10 give n = 18, then trunc(3.162 * 18) = 56, and 56 /
// 6.325 truncates to 8. A base of 100 at full health gives 23, one past the last of the 23
// pictures, which update clamps.
int16_t healthGaugeIndex(int16_t base, int16_t current) {
    VERIFY_TEXT(base >= 0, "baseVitality >= 0");
    if (base == 0)
        base = 1;
    const int n = std::clamp(base / 10 + 14, 0, int(kGaugeImages));
    const double scaled = std::trunc(std::sqrt(double(std::max<int16_t>(current, 0))) * n);
    return int16_t(std::trunc(scaled / std::sqrt(double(base))));
}

// Both panel lists must exist before this runs, as they are dereferenced here.
HealthIndicators::HealthIndicators(AppFunc action) {
    const ResourceGroup group(*resFile, kImageGroup, "health imagery context");
    ResourceContext* context = group.get();
    try {
        images = loadImageArray(context, 0, kGaugeImages, 'S', 'T', 'A');
        frameImage = imageCache.acquire(context, imageId("BTN", kGaugeFrameImage));
        for (int16_t i = 0; i < 3; ++i) {
            gauges[i] = required(new (std::nothrow)
                                     gCompImage(*trioControls, inBlock(kGaugeRect, i), images,
                                                kGaugeImages, 0, uint16_t(i), action));
            required(new (std::nothrow) gCompImage(*trioControls, inBlock(kGaugeFrameRect, i),
                                                   frameImage, 0, nullptr));
        }
        gauges[3] = required(new (std::nothrow) gCompImage(*indivControls, kGaugeRect, images,
                                                           kGaugeImages, 0, kIndividualId, action));
        required(new (std::nothrow)
                     gCompImage(*indivControls, kGaugeFrameRect, frameImage, 0, nullptr));
    } catch (...) {
        // No destructor follows a throw from here, so the pictures are released by hand.
        freeImageArray(images, kGaugeImages);
        imageCache.release(frameImage);
        throw;
    }
}

HealthIndicators::~HealthIndicators() {
    freeImageArray(images, kGaugeImages);
    imageCache.release(frameImage);
}

void HealthIndicators::update(int16_t slot, int16_t base, int16_t current) {
    const int16_t index = healthGaugeIndex(base, current);
    if (index == lastIndex[slot])
        return;
    gCompImage* gauge = gauges[slot];
    gauge->currentImage = std::clamp(index, gauge->minImage, gauge->maxImage);
    gauge->invalidate();
    // Keeps the number from before the clamp, like the one compared above. The start value of -1
    // matches no index, so the first update draws.
    lastIndex[slot] = index;
}

void healthGaugeCallback(gEvent& event) {
    if (!hoverShows(event))
        return;
    // Entering turns polling on, and events of value 0 rebuild the text, so it can follow a health
    // change under a resting pointer.
    if (event.value == moveEnter)
        event.panel->setMousePoll(true);
    else if (event.value != 0)
        return;
    // A trio gauge's id is its brother; id 3 stands for whichever brother the individual view
    // shows.
    const int16_t b = panelBrother(event.panel->id);
    const PlayerActor* player = getPlayerActorAddress(b);
    char text[60];
    std::snprintf(text, sizeof text, "%s %d/%d", "Health:", player->getActor()->effStats.vitality,
                  player->baseStats.vitality);
    mouseInfo.setText(text);
}
