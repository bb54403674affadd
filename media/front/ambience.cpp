// The ambient loop and its sources.
#include "media/front/ambience.h"

#include "actors/party/player.h"
#include "media/front/audiofront.h"
#include "objects/neighbours/actors.h"
#include "world/map/tile.h"
#include "world/map/tilegeometry.h"
#include "world/view/mapview.h"
#include "world/view/roofs.h"

// Keeps at most one ambient loop going, chosen by what lies nearest the centre actor.
// updateAmbientSound searches metatiles and script sources in widening rings and passes the winner
// to setAmbientLoop. That compares it with the kind, id and position remembered in `ambience`,
// then leaves the loop alone, moves it or replaces it. Adding or clearing sources only edits the
// slots, so the change is heard at a later search.
AmbienceState ambience;

namespace {

constexpr RES_ID kTerrainLoop = MAKE_ID('T', 'E', 'R', 0);
constexpr int kRings = 4;

// The best candidate so far. Its vector doubles as the search limit, so it must be set to a far
// offset before a search; kind 0 means nothing was found.
struct Nearest {
    TilePoint vector;
    int32_t kind = 0;
    RES_ID explicitId = 0;
};

void nearestMetaTile(const TilePoint& centre, int16_t ring, Nearest& best) {
    // Eight units make a metatile, and the edges are rounded outwards: centre u 100 in ring 1
    // gives 92 >> 3 = 11 and 115 >> 3 = 14.
    const TileRegion region = {
        {int16_t((centre.u - 8 * ring) >> 3), int16_t((centre.v - 8 * ring) >> 3), 0},
        {int16_t((centre.u + 8 * ring + 7) >> 3), int16_t((centre.v + 8 * ring + 7) >> 3), 0}};
    MetaTileIterator metaTiles(currentMapNum, region);
    TilePoint origin;
    for (MetaTile* meta = metaTiles.first(&origin); meta; meta = metaTiles.next(&origin)) {
        const uint8_t kind = meta->ambientSoundID();
        if (kind < 1 || kind > 15)
            continue;
        const TilePoint rel = origin - centre;
        // The comparison is strict, so at equal distance the first one found stays, and a metatile
        // wins over a script source because it is searched first.
        if (quickMagnitude(rel) < quickMagnitude(best.vector)) {
            best.vector = rel;
            best.kind = kind;
        }
    }
}

void nearestSource(const TilePoint& centre, ObjectID world, Nearest& best) {
    for (const AmbientSource& source : ambience.sources) {
        if (!source.active || (source.where.context != Nothing && source.where.context != world))
            continue;
        // Source places are scaled down by 16 before the subtraction, because the caller has
        // already scaled the centre that way.
        const TilePoint rel = (TilePoint(source.where) >> 4) - centre;
        if (quickMagnitude(rel) < quickMagnitude(best.vector)) {
            best.vector = rel;
            best.kind = kExplicitAmbience;
            best.explicitId = source.loopId;
        }
    }
}

}  // namespace

void addAmbientSource(const Location& where, RES_ID loopId) {
    for (AmbientSource& source : ambience.sources) {
        if (!source.active) {
            source = {1, where, loopId};
            return;
        }
    }
}

void clearAmbientSources() {
    for (AmbientSource& source : ambience.sources)
        source.active = 0;
}

void updateAmbientSound() {
    ambience.counter = (ambience.counter + 1) % 8;
    if (ambience.counter != 0)
        return;
    // Nothing is heard before there is a centre actor to hear it.
    const GameObject* listener = getCenterActor();
    if (!listener)
        return;
    const TilePoint centre = getCenterActorLocation() >> 4;
    const ObjectID world = listener->getWorldLocation().context;
    Nearest best;
    // Stops at the first ring with a hit. The limit has to be reset for each ring, since it grows
    // from 256 to 1024 on each axis.
    for (int16_t ring = 1; ring <= kRings && best.kind == 0; ++ring) {
        best.vector = {int16_t(256 * ring), int16_t(256 * ring), 0};
        best.kind = 0;
        best.explicitId = 0;
        nearestMetaTile(centre, ring, best);
        nearestSource(centre, world, best);
    }
    // Clearing the kind is enough: setAmbientLoop then stops the loop, whatever id and offset were
    // found.
    if (ripRoofID != 0)
        best.kind = 0;
    setAmbientLoop(best.kind, best.explicitId, {8 * best.vector.u, 8 * best.vector.v});
}

void setAmbientLoop(int32_t kind, RES_ID explicitId, SoundPosition where) {
    RES_ID loop = 0;
    if (kind == kExplicitAmbience)
        loop = explicitId;
    else if (kind >= 1 && kind <= 16)
        loop = numberedSound(kTerrainLoop, uint8_t(kind));
    // The same source only has its position updated, so a walking listener does not restart the
    // loop from its beginning.
    if (kind == ambience.kind && explicitId == ambience.explicitId) {
        if (kind != 0 && (where.u != ambience.position.u || where.v != ambience.position.v)) {
            ambience.position = where;
            moveLoop(where);
        }
        return;
    }
    ambience.kind = kind;
    ambience.explicitId = explicitId;
    ambience.position = where;
    replaceLoop(0);
    if (kind != 0)
        playLoopWithPosition(loop, where);
}

// Sets the remembered kind to 0 so that setAmbientLoop sees a change and starts the loop again.
// The copies are taken first because that call compares with and overwrites the same state. If no
// loop was wanted, nothing happens.
void restartAmbientLoop() {
    const int32_t kind = ambience.kind;
    const RES_ID explicitId = ambience.explicitId;
    const SoundPosition where = ambience.position;
    ambience.kind = 0;
    setAmbientLoop(kind, explicitId, where);
}
