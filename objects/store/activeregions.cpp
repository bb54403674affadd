// The active regions: the sectors kept alive around each player actor, their
// chunk AREG, and the activation and deactivation of objects.
#include <algorithm>
#include <vector>

#include "core/errors/errors.h"
#include "core/files/archive.h"
#include "core/files/savefile.h"
#include "objects/neighbours/actors.h"
#include "objects/neighbours/script.h"
#include "objects/store/locationio.h"
#include "objects/store/objectstate.h"

// Failed checks here name the module of the game objects.
#undef VERIFY_MODULE
#define VERIFY_MODULE "objects"

ActiveRegion activeRegionList[kActiveRegionCount];

void initActiveRegions() {
    for (int i = 0; i < kActiveRegionCount; i++) {
        activeRegionList[i] = {StoredID(getPlayerActorID(static_cast<int16_t>(i))), NowherePoint,
                               StoredID(Nothing), NowherePoint, NowherePoint};
    }
}

namespace {

constexpr uint32_t kRegionChunkSize = kActiveRegionCount * 22;

// The anchor must be nothing or an actor and the world nothing or a world:
// the region update follows both. The anchor's point lies on the map of the
// anchor's world; the sector box is checked against the sectors' counts.
void describe(ChunkIO& io, ActiveRegion& r) {
    r.anchor = io.ref(FieldKind::Actor, r.anchor, Nothing);
    io.place(r.anchorCoords, r.anchor);
    r.worldID = io.ref(FieldKind::World, r.worldID, Nothing);
    describeVector(io, r.regionMin);
    describeVector(io, r.regionMax);
    io.require((r.anchor == Nothing || isActor(r.anchor)) &&
               (r.worldID == Nothing || isWorld(r.worldID)));
}

void describeRegions(ChunkIO& io, ActiveRegion (&regions)[kActiveRegionCount]) {
    for (ActiveRegion& r : regions)
        describe(io, r);
}

}  // namespace

void saveActiveRegions(SaveGameWriter& writer) {
    saveChunk(writer, chunkId("AREG"), "Unable to allocate active region archive buffer",
              [](ChunkIO& io) { describeRegions(io, activeRegionList); });
}

void loadActiveRegions(SaveGameReader& reader) {
    ActiveRegion regions[kActiveRegionCount];
    loadChunk(reader, kRegionChunkSize, nullptr,
              [&](ChunkIO& io) { describeRegions(io, regions); });
    for (int i = 0; i < kActiveRegionCount; i++)
        activeRegionList[i] = regions[i];
}

// --- Activation: the regions follow their anchors and count sectors in ---

namespace {

constexpr int16_t kActivateEvent = 45;
constexpr int16_t kDeactivateEvent = 46;

bool inRegion(int16_t u, int16_t v, const TilePoint& min, const TilePoint& max) {
    return u >= min.u && u < max.u && v >= min.v && v < max.v;
}

// Raises or lowers every sector of a region that lies in the world's sector
// array and outside another region; u outer, v inner. The walk keeps to the
// array, so a region read from a saved game costs no more than the world.
template <class Change>
void changeSectors(ObjectID worldID, const TilePoint& min, const TilePoint& max,
                   const TilePoint& exceptMin, const TilePoint& exceptMax, Change change) {
    if (!isWorld(worldID))
        return;
    auto* w = static_cast<GameWorld*>(GameObject::objectAddress(worldID));
    if (!w->sectorArray())
        return;
    const int32_t n = w->sectorArraySize;
    for (int32_t u = std::max<int32_t>(min.u, 0); u < std::min<int32_t>(max.u, n); u++) {
        for (int32_t v = std::max<int32_t>(min.v, 0); v < std::min<int32_t>(max.v, n); v++) {
            const auto su = static_cast<int16_t>(u), sv = static_cast<int16_t>(v);
            if (!inRegion(su, sv, exceptMin, exceptMax))
                change(w->getSector(su, sv));
        }
    }
}

void activateSector(Sector* s) {
    s->activate();
}
void deactivateSector(Sector* s) {
    s->deactivate();
}

// The event block of activation and deactivation.
void runActivationEvent(GameObject* obj, int16_t method) {
    ScriptArgs args;
    const auto self = static_cast<int16_t>(obj->thisID());
    args.word[0] = args.word[2] = args.word[3] = self;
    args.word[4] = args.word[10] = 0;
    runObjectMethod(obj->thisID(), method, args);
}

}  // namespace

// Each region covers the sectors of its rectangle that lie in its world's
// array, as the region update counts them.
bool activeRegionsAgreeWithSectors() {
    const int16_t worlds = worldList ? worldCount : 0;
    for (int16_t i = 0; i < worlds; i++) {
        GameWorld& w = worldList[i];
        Sector* sectors = w.sectorArray();
        if (!sectors)
            continue;
        std::vector<int32_t> covered(static_cast<size_t>(w.sectorArraySize) * w.sectorArraySize);
        for (const ActiveRegion& r : activeRegionList) {
            if (r.worldID == w.thisID())
                changeSectors(r.worldID, r.regionMin, r.regionMax, NowherePoint, NowherePoint,
                              [&](Sector* s) { covered[static_cast<size_t>(s - sectors)]++; });
        }
        for (size_t s = 0; s < covered.size(); s++) {
            if (sectors[s].activationCount != covered[s])
                return false;
        }
    }
    return true;
}

void GameObject::activate() {
    if (objectFlags & isActivated)
        return;
    objectFlags |= isActivated;
    runActivationEvent(this, kActivateEvent);
    if (isActor(this))
        actorEvaluateMode(this);
}

void GameObject::deactivate() {
    if (!(objectFlags & isActivated))
        return;
    objectFlags &= ~isActivated;
    runActivationEvent(this, kDeactivateEvent);
    removeAllTimers();
    removeAllSensors();
    if (isActor(this))
        actorDeactivate(this);
}

// The next object is taken before activating one, whose script may move it.
void Sector::activate() {
    if (activationCount++ != 0)
        return;
    for (ObjectID id = first; id != Nothing;) {
        GameObject* obj = GameObject::objectAddress(id);
        id = obj->siblingID;
        if (!(obj->objectFlags & isActivated))
            obj->activate();
    }
}

void Sector::deactivate() {
    VERIFY_TEXT(activationCount != 0, "activationCount != 0");
    activationCount--;
}

void ActiveRegion::followAnchorsWorld() {
    GameObject* a = isActor(anchor) ? GameObject::objectAddress(anchor) : nullptr;
    GameWorld* w = a ? a->world() : nullptr;
    const ObjectID wid = w ? w->thisID() : Nothing;
    if (wid == worldID)
        return;
    changeSectors(worldID, regionMin, regionMax, NowherePoint, NowherePoint, deactivateSector);
    worldID = wid;
    anchorCoords = regionMin = regionMax = NowherePoint;
}

void ActiveRegion::update() {
    followAnchorsWorld();
    GameObject* a = isActor(anchor) ? GameObject::objectAddress(anchor) : nullptr;
    if (!a)
        return;
    const TilePoint p = a->location;
    if (p == anchorCoords)
        return;
    anchorCoords = p;
    // Signed 16-bit sums with arithmetic shifts, as the region is kept.
    auto sectorOf = [](int32_t x) { return static_cast<int16_t>(static_cast<int16_t>(x) >> 9); };
    const TilePoint min{sectorOf(p.u - 256), sectorOf(p.v - 256), 0};
    const TilePoint max{sectorOf(p.u + 256 + 511), sectorOf(p.v + 256 + 511), 0};
    if (min.u == regionMin.u && min.v == regionMin.v && max.u == regionMax.u &&
        max.v == regionMax.v)
        return;
    changeSectors(worldID, regionMin, regionMax, min, max, deactivateSector);
    changeSectors(worldID, min, max, regionMin, regionMax, activateSector);
    regionMin.u = min.u;
    regionMin.v = min.v;
    regionMax.u = max.u;
    regionMax.v = max.v;
}

void updateActiveRegions() {
    for (ActiveRegion& region : activeRegionList)
        region.update();
}

void regionsFollowWorldOf(ObjectID anchor) {
    for (ActiveRegion& region : activeRegionList)
        if (region.anchor == anchor)
            region.followAnchorsWorld();
}

ActiveRegion& getActiveRegion(int16_t player) {
    return activeRegionList[player];
}

GameWorld* getCenterRegionWorld() {
    GameObject* centre = getCenterActor();
    const int16_t player = centre ? actorIDToPlayerID(centre->thisID()) : int16_t(-1);
    if (player < 0 || player >= kActiveRegionCount)
        return nullptr;
    const ObjectID wid = activeRegionList[player].worldID;
    return isWorld(wid) ? static_cast<GameWorld*>(GameObject::objectAddress(wid)) : nullptr;
}
