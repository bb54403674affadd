// How a spell in flight looks: the fourteen effect kinds, each a count of
// particles and the rules that start, move, draw and end them, with a second
// phase for four of them; and the particles themselves, stepped once a world
// step and drawn by the map view with the spell's sprites and colours.
#pragma once

#include <cstdint>
#include <memory>

#include "core/geometry.h"
#include "core/memory/heapobject.h"
#include "objects/store/objects.h"

class EffectParticle;
class SpellInstance;

// A phase of an effect kind: its particle count and its six rules. Deleting
// one deletes the phases chained behind it.
struct EffectDisplayPrototype {
    using LocationRule = TilePoint (*)(EffectParticle&);
    using SpriteRule = int32_t (*)(const EffectParticle&);
    using StatusRule = uint32_t (*)(const EffectParticle&);
    using SizeRule = uint8_t (*)(const EffectParticle&);
    using Initialiser = void (*)(EffectParticle&);

    int16_t index = 0;
    int16_t nodeCount;
    std::unique_ptr<EffectDisplayPrototype> next;
    LocationRule location;
    SpriteRule sprite;
    StatusRule status;
    SizeRule height;
    SizeRule halfWidth;
    Initialiser init;

    ~EffectDisplayPrototype();
};

constexpr uint32_t particleHidden = 0x01, particleFinished = 0x02;

// One particle of a spell's current phase, in one node of its spell's list.
class EffectParticle : public HeapObject {
public:
    uint32_t flags = 0;
    Point16 drawPoint = {0, 0};
    Rect16 drawRect = {0, 0, 0, 0};
    SpellInstance* spell = nullptr;
    int16_t index = 0;
    Point16 screenPoint = {0, 0};
    TilePoint origin = {0, 0, 0};
    TilePoint targetPoint = {0, 0, 0};
    TilePoint location = {0, 0, 0};
    TilePoint velocity = {0, 0, 0};
    TilePoint auxVector = {0, 0, 0};
    uint16_t lifetime = 0;
    uint16_t age = 0;
    uint8_t height = 0;
    uint8_t halfWidth = 0;
    uint32_t stepCount = 0;
    uint32_t sprite = 0;
    int32_t timeAccumulator = 0;

    // One step once more than one game-clock tick has gathered.
    void update(int16_t ticks);
};

// The fourteen kinds and their second phases, added to the effect display
// prototype list in kind order.
void buildEffectDisplayPrototypes();

// Whether the terrain stops a particle of a size at a point: walls outright;
// floors, and any point at or below 0, when the ground lies above it.
bool particleBlocked(int16_t mapNum, const TilePoint& p, int16_t halfWidth, int16_t height);

// The ground under a point for a particle of a height: particles sit on
// raised blocks and count a surface at their own top as under them.
int16_t particleGroundHeight(int16_t mapNum, const TilePoint& p, int16_t height);
