/*
 * Shows the centre brother's mana from a picture kept in saveMap_. Each drawing passes the fresh
 * current and base values to place, which compares them with the last drawn ones; only a
 * difference makes compose rebuild the kept picture. The copy to the port and the back_ image over
 * it follow in either case. The hover callback shares none of that state and reads the brother's
 * values itself.
 */
#include "screens/panel/manaindicator.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "actors/party/player.h"
#include "core/errors/errors.h"
#include "core/graphics/blitters.h"
#include "core/memory/rmem.h"
#include "core/panels/gevent.h"
#include "core/resources/imagcach.h"
#include "core/resources/resgroup.h"
#include "core/resources/resources.h"
#include "core/services/screens.h"
#include "objects/grabinfo.h"
#include "screens/panel/panelhover.h"
#include "screens/play/imagedraw.h"

namespace {

constexpr RES_ID kManaGroup = MAKE_ID('M', 'A', 'N', 'A');
constexpr Point16 kPictureSize = {ManaIndicator::kExtent.width, ManaIndicator::kExtent.height};
constexpr Point16 kWellCorner = {23, 6};
constexpr uint8_t kBackground = 24;
// Each colour answers for a block of the picture, three across and two down.
constexpr Point16 kHitSize = {50, 67};

constexpr const char* kHoverLabels[kManaColours] = {
    "Red Mana:", "Orange Mana:", "Yellow Mana:", "Green Mana:", "Blue Mana:", "Purple Mana:"};

// A picture of the indicator's group, which cannot be done without.
gImage acquirePicture(const ResourceGroup& group, RES_ID id) {
    // An entry of no size is refused here, before the cache is asked for it.
    required(group->size(id) > 0);
    return imageCache.acquire(group.get(), id);
}

PlayerActor* centreBrother() {
    return getPlayerActorAddress(getCenterActorPlayerID());
}

}  // namespace

ManaValues centreCurrentMana() {
    ManaValues values;
    const ActorAttributes& stats = centreBrother()->getActor()->effStats;
    std::copy(stats.mana, stats.mana + kManaColours, values.begin());
    return values;
}

ManaValues centreBaseMana() {
    ManaValues values;
    const ActorAttributes& stats = centreBrother()->baseStats;
    std::copy(stats.mana, stats.mana + kManaColours, values.begin());
    return values;
}

ManaIndicator::ManaIndicator(gPanelList& list)
    : gCompImage(list, kExtent, gImage(nullptr), 0, manaIndicatorCallback), work_(kPictureSize) {
    VERIFY(resFile);
    // Mana of 0 or more differs from -1, so the first drawing places all six colours and composes
    // before saveMap_ is first copied.
    lastMana_.fill(-1);
    lastBaseMana_.fill(-1);
    // The destructor does not run when a constructor throws, so the handler must give back the two
    // images. The save map needs no freeing there because its allocation is the last step that can
    // fail.
    try {
        const ResourceGroup group(*resFile, kManaGroup, "mana context");
        // The glows are kept as their levels, which the composition reads.
        const auto readGlow = [&group](const char* letters, int number, Glow& glow) {
            const gImage image = acquirePicture(group, imageId(letters, number));
            const bool drawable = imagePixels(image, glow.size, glow.levels);
            // Released before the result is tested, so that a glow that cannot be read does not
            // leave its image held. The levels stay in the vector.
            imageCache.release(image);
            required(drawable);
        };
        for (int i = 0; i < kGlowSizes; ++i) {
            readGlow("STA", i, stars_[i]);
            readGlow("RNG", i, rings_[i]);
        }
        back_ = acquirePicture(group, MAKE_ID('B', 'A', 'C', 'K'));
        well_ = acquirePicture(group, MAKE_ID('W', 'E', 'L', 'L'));
        // One byte for each pixel, 152 * 135 = 20520 in all. It comes from RMemAllocPtr, so the
        // destructor must free it with RMemFreePtr.
        saveMap_ = required(static_cast<uint8_t*>(RMemAllocPtr(
            size_t(kPictureSize.x) * size_t(kPictureSize.y), nullptr, "Mana indicator save map")));
    } catch (...) {
        imageCache.release(back_);
        imageCache.release(well_);
        throw;
    }
}

ManaIndicator::~ManaIndicator() {
    imageCache.release(back_);
    imageCache.release(well_);
    RMemFreePtr(saveMap_);
}

// Compares without recording, so it stays true until a drawing runs place.
bool ManaIndicator::needsRedraw() const {
    return centreCurrentMana() != lastMana_ || centreBaseMana() != lastBaseMana_;
}

bool ManaIndicator::place(const ManaValues& current, const ManaValues& base) {
    // Stays at kManaColours when no value differs, which makes the count below 0 and skips the
    // placing loop.
    int first = kManaColours;
    for (int i = 0; i < kManaColours; ++i) {
        if (current[size_t(i)] != lastMana_[size_t(i)] ||
            base[size_t(i)] != lastBaseMana_[size_t(i)]) {
            lastMana_[size_t(i)] = current[size_t(i)];
            lastBaseMana_[size_t(i)] = base[size_t(i)];
            first = std::min(first, i);
        }
    }
    // If only colour 2 changed, first is 2 and the four colours 2 to 5 are placed again.
    placedColours_ = kManaColours - first;
    for (int i = first; i < kManaColours; ++i) {
        places_[i].star = placeGlow(kWells[i], current[size_t(i)], kStarSizes);
        places_[i].ring = placeGlow(kWells[i], base[size_t(i)], kRingSizes);
    }
    return placedColours_ > 0;
}

void ManaIndicator::compose() {
    // The buffer points at saveMap_ itself, so everything drawn below lands in the kept picture.
    gPixelBuffer picture{kPictureSize, saveMap_};
    // Wipes the previous composition, whose stars and rings would otherwise remain under the new
    // ones.
    FillPixelRows(saveMap_, kPictureSize.x, kPictureSize.x, kPictureSize.y, kBackground);
    gDrawPort port;
    port.setMap(&picture);
    drawCompressedImage(port, kWellCorner, well_);
    for (int i = 0; i < kManaColours; ++i) {
        const ColourPlace& at = places_[i];
        work_.drawColour(picture, rings_[at.ring.index].buffer(), at.ring.corner,
                         stars_[at.star.index].buffer(), at.star.corner, manaGlowTables[i]);
    }
}

void ManaIndicator::drawClipped(gDrawPort& port, Point16 offset, const Rect16& clip) {
    // A changed picture is drawn whatever the clip, an unchanged one only
    // where it is asked for.
    const bool changed = place(centreCurrentMana(), centreBaseMana());
    if (changed)
        compose();
    else if (!Rect16::overlaps(extent, clip))
        return;
    const PenGuard pens(port);
    const Point16 at = {int16_t(extent.x - offset.x), int16_t(extent.y - offset.y)};
    port.setMode(kDrawTransparent);
    const gPixelBuffer picture{kPictureSize, saveMap_};
    port.bltPixels(picture, 0, 0, at.x, at.y, kPictureSize.x, kPictureSize.y);
    // back_ is not part of the kept picture, so it has to be drawn again after every copy.
    drawCompressedImage(port, at, back_);
}

void manaIndicatorCallback(gEvent& event) {
    if (!hoverShows(event))
        return;
    const Rect16& extent = event.panel->getExtent();
    // The panel's corner is added and the indicator's taken off; for a panel placed at kExtent
    // they cancel and x is mouse.x.
    const int x = event.mouse.x + extent.x - ManaIndicator::kExtent.x;
    const int y = event.mouse.y + extent.y - ManaIndicator::kExtent.y;
    char text[60] = {};
    // Keeps the label index within 0 to 5. The blocks cover 150 by 134 pixels of the 152 by 135
    // picture, so over the last two columns and the last row the text stays empty.
    if (x >= 0 && y >= 0 && x < 3 * kHitSize.x && y < 2 * kHitSize.y) {
        // At x 120, y 80 the row is 80 / 67 = 1 and the column 120 / 50 = 2, giving 1 * 3 + 2 = 5,
        // "Purple Mana:".
        const int colour = y / kHitSize.y * 3 + x / kHitSize.x;
        std::snprintf(text, sizeof text, "%s %d/%d", kHoverLabels[colour],
                      centreCurrentMana()[size_t(colour)], centreBaseMana()[size_t(colour)]);
    }
    mouseInfo.setText(text);
}
