// The game state of the objects: the actor counts, the worlds, the objects
// and the active regions. The save and load driver builds them for a new
// game, writes each into its chunk, reads them back after a tear-down, and
// tears them down. A saved chunk that does not hold what it should is a
// SaveGameReadError.
#pragma once

#include <cstdint>

#include "objects/store/objects.h"
#include "objects/store/references.h"

class SaveGameWriter;
class SaveGameReader;

// ACNT: the number of existing actors of each actor prototype.
void initActorCounts();
void saveActorCounts(SaveGameWriter& writer);
void loadActorCounts(SaveGameReader& reader);
void cleanupActorCounts();
void incActorCount(int16_t protoNum);
void decActorCount(int16_t protoNum);
int16_t getActorCount(int16_t protoNum);

// WRLD: the world store, one world per map, with the current world.
void initWorlds();
void saveWorlds(SaveGameWriter& writer);
void loadWorlds(SaveGameReader& reader);
void cleanupWorlds();

// OBJS: the object store and the counts of the limbo lists.
void initObjects();
void saveObjects(SaveGameWriter& writer);
void loadObjects(SaveGameReader& reader);
void cleanupObjects();
// Whether each thing the actor holds in a hand or wears is an object in use
// that it holds itself. Before the object store is read (a saved game holds
// the actors first), only whether each names an object record at all.
bool actorHoldsAreSound(const GameObject* actor);

// Whether a record's prototype number names one of the `count` prototypes
// of its kind, or is -1 (none) on a record that lies in a limbo chain.
bool prototypeIsSound(const GameObject& record, int16_t count);

// AREG: the three active regions.
#pragma pack(push, 1)
struct ActiveRegion {
    StoredID anchor;
    TilePoint anchorCoords;
    StoredID worldID;
    TilePoint regionMin;
    TilePoint regionMax;

    // Follows the anchor: counts the sectors around it in and those it left out.
    void update();
    // The update's first step: a region whose anchor lies in another world
    // than its own (or in none) counts its sectors out of its world, takes
    // the anchor's world and forgets where the anchor stood there.
    void followAnchorsWorld();
};
#pragma pack(pop)
static_assert(sizeof(ActiveRegion) == 22);
// One region round each brother.
constexpr int kActiveRegionCount = playerActors;
extern ActiveRegion activeRegionList[kActiveRegionCount];
void initActiveRegions();
void saveActiveRegions(SaveGameWriter& writer);
void loadActiveRegions(SaveGameReader& reader);
// Whether every sector's activation count (WRLD) is the number of regions
// (AREG) of its world that cover it, as the region update keeps them; a
// saved game is checked once both are read, in whatever order.
bool activeRegionsAgreeWithSectors();
// Once a world step: updates the three regions in order.
void updateActiveRegions();
// At a move that changed an object's world: the regions it anchors leave
// the old world at once, so that none names a place of it (a save in between
// would write one); the next update counts the sectors round him in.
void regionsFollowWorldOf(ObjectID anchor);
// Region i of the table, unchecked.
ActiveRegion& getActiveRegion(int16_t player);
// The world of the centre player actor's region; null when there is none.
GameWorld* getCenterRegionWorld();
