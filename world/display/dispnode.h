// Display nodes: what the map view draws over its tiles each frame. A pool
// of 100 nodes holds the objects and actors nearest the view centre; the
// spell display keeps node lists of its own for its particles. Both are
// linked into one draw list sorted back to front, drawn after the tiles,
// and asked afterwards which object lies under a point of the view.
#pragma once

#include <cstdint>

#include "core/geometry.h"
#include "objects/store/objects.h"

class EffectParticle;  // a spell's particle, kept by the spell display

constexpr int16_t kMaxDisplayed = 100;

enum DisplayNodeType : uint8_t { kObjectNode = 0, kEffectNode = 1 };
enum DisplayNodeFlags : uint8_t { kNodeCentreMarker = 0x01 };

struct DisplayNode {
    DisplayNode* next;  // the next node of the draw list; null at its end
    int16_t sortKey;    // smaller keys are drawn first
    GameObject* object;
    Point16 screenPos;  // the ground point in the map view
    Rect16 hitRect;     // where the main sprite was last drawn; size -1: not drawn
    uint8_t flags;
    uint8_t type;
    EffectParticle* effect;

    // Links the node into the draw list: an object node before the first
    // node of its key or more, an effect node after the last of its key or
    // less.
    void insert();
};

// A count of nodes in use over an array whose size its owner knows.
struct DisplayNodeList {
    uint16_t count;
    DisplayNode* displayList;

    // Clears the first n nodes.
    void init(uint16_t n);
    // Refills the list with the objects and actors nearest the view centre
    // and links them into the draw list, emptied first with `resetHead`.
    void buildObjects(bool resetHead);
    // Advances the idle animation of every standing actor of the list.
    void updateAppearances(int16_t ticks);
    // For a spell's own list: advances its particles, links the visible
    // ones into the draw list, and tells whether every particle is gone.
    void updateEffects(int16_t ticks);
    void buildEffects();
    bool dissipated() const;
};

extern DisplayNodeList mainDisplayList;
extern DisplayNode* displayListHead;

// One map-view update: collect, animate, then (after the tiles) draw.
void buildDisplayList();
void updateDisplayList(int16_t ticks);
void drawDisplayList();
// The object or actor under a map-view point in the last frame drawn, and
// the point on it; Nothing when none.
ObjectID pickDisplayedObject(Point16 point, TilePoint& outLocation);
void setCentreMarker(int16_t on);
