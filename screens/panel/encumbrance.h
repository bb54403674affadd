// The encumbrance pies: a pair of pictures that shows how full a carrier is
// by weight and by bulk, one of 16 pies each. The control panel's pair shows
// the centre brother; a container window's shows its container.
#pragma once

#include <cstdint>

#include "core/panels/controls/compimage.h"

class GameObject;
class ResourceContext;
struct gEvent;

constexpr int16_t kPieImages = 16;

class EncumbranceIndicator {
public:
    // Makes the two pies and their background on the list at the origin;
    // `container` is the carrier shown, null for the centre brother. The
    // look flag picks the second set of pictures. Raises encumbranceDirty.
    EncumbranceIndicator(gPanelList& list, Point16 origin, uint16_t id, bool look,
                         GameObject* container = nullptr);
    ~EncumbranceIndicator();
    EncumbranceIndicator(const EncumbranceIndicator&) = delete;
    EncumbranceIndicator& operator=(const EncumbranceIndicator&) = delete;

    // Sets both pies for the carrier (the pair's own, or else `fallback`);
    // redrawn only when asked.
    void recalculate(GameObject* fallback, bool redraw);
    // The carrier a pie of the pair shows.
    GameObject* carrier() const;
    bool holds(const gPanel* pie) const { return pie == pieMass || pie == pieBulk; }

    EncumbranceIndicator* next = nullptr;
    GameObject* containerObject;
    gImage background = nullptr;
    gImage* pieImages = nullptr;
    gCompImage* pieMass = nullptr;
    gCompImage* pieBulk = nullptr;
};

// Every living pair, the newest first; and the flag that they must be
// recomputed, raised when objects move between carriers.
extern EncumbranceIndicator* encumbranceList;
extern int16_t encumbranceDirty;

// The pie for a value of a capacity: the value scaled to 0..max. An empty
// capacity shows the full pie when anything is held, else the empty one.
int16_t pieScale(uint32_t value, uint16_t capacity, int16_t max);
// Recomputes and redraws every pair when the flag is raised, then lowers it.
void updateEncumbranceIndicators();
// Hover texts of the weight and the bulk pie.
void massPieCallback(gEvent& event);
void bulkPieCallback(gEvent& event);
