// The repulsors of a band member: its band's other members, and the living
// hostile actors nearest to it.
#include "actors/bands/bandrepulsors.h"

#include "actors/tasks/target.h"
#include "core/errors/errors.h"
#include "core/memory/rmem.h"
#include "objects/searches/property.h"

#undef VERIFY_MODULE
// Hands out, one at a time, vectors from the asking actor to those it should keep away from. The
// band iterator walks the members of the leader's band by index; the derived one lets that walk
// run out, then searches for enemies once and walks the result. first must come before next, since
// it fetches the band and resets the state, and iteratingThruEnemies tells next which of the two
// walks to advance.
#define VERIFY_MODULE "band"

namespace {

constexpr int16_t kMemberStrength = 1;
constexpr int16_t kEnemyStrength = 6;

}  // namespace

// Being noexcept, a null result makes the new expression yield null without running the
// constructor.
void* RepulsorIterator::operator new(std::size_t size) noexcept {
    return RMemMalloc(size);
}

void RepulsorIterator::operator delete(void* p) {
    RMemFree(p);
}

bool BandMemberIterator::currentMember(TilePoint& repulsorVector, int16_t& repulsorStrength) {
    // Stepping over the actor comes before the end test, because the actor may be the last member:
    // in a band of three with the actor at index 2, the index becomes 3 and the walk ends.
    if (bandIndex < band->memberCount && band->members[bandIndex] == actor)
        bandIndex++;
    if (bandIndex >= band->memberCount)
        return false;
    repulsorVector = band->members[bandIndex]->getLocation() - actor->getLocation();
    repulsorStrength = kMemberStrength;
    return true;
}

bool BandMemberIterator::first(TilePoint& repulsorVector, int16_t& repulsorStrength) {
    const Actor* leader = actor->getLeader();
    VERIFY_TEXT(leader && leader->getFollowers(),
                "a->leader != NULL && a->leader->followers != NULL");
    band = leader->getFollowers();
    bandIndex = 0;
    return currentMember(repulsorVector, repulsorStrength);
}

bool BandMemberIterator::next(TilePoint& repulsorVector, int16_t& repulsorStrength) {
    const Actor* leader = actor->getLeader();
    VERIFY_TEXT(leader && leader->getFollowers(),
                "a->leader != NULL && a->leader->followers != NULL");
    // The index only has meaning in the band that first found, so the actor must not have changed
    // bands between steps.
    VERIFY_TEXT(band == leader->getFollowers(), "band == a->leader->followers");
    // After a false answer the index equals the member count, so calling next once more fails
    // here.
    VERIFY_TEXT(bandIndex < band->memberCount, "bandIndex < band->size()");
    bandIndex++;
    return currentMember(repulsorVector, repulsorStrength);
}

bool BandAndEnemiesIterator::currentEnemy(TilePoint& repulsorVector, int16_t& repulsorStrength) {
    if (enemyIndex >= numActors)
        return false;
    // The choice of enemies is fixed by the search, but locations are read at each step.
    repulsorVector = enemies[enemyIndex]->getLocation() - actor->getLocation();
    repulsorStrength = kEnemyStrength;
    return true;
}

bool BandAndEnemiesIterator::firstEnemy(TilePoint& repulsorVector, int16_t& repulsorStrength) {
    VERIFY_TEXT(iteratingThruEnemies, "iteratingThruEnemies");
    int16_t distances[kMaxEnemies];
    // The search fills the member array, which the later steps read; the distances are scratch
    // space for this call.
    TargetActorArray taa{kMaxEnemies, 0, enemies, distances};
    const int16_t found =
        ActorPropertyTarget(kLivingEnemyProperty).actors(actor->world(), actor->getLocation(), taa);
    numActors = taa.count;
    VERIFY_TEXT(numActors == found, "numActors == taa.actors");
    enemyIndex = 0;
    return currentEnemy(repulsorVector, repulsorStrength);
}

bool BandAndEnemiesIterator::first(TilePoint& repulsorVector, int16_t& repulsorStrength) {
    iteratingThruEnemies = 0;
    if (BandMemberIterator::first(repulsorVector, repulsorStrength))
        return true;
    // Reached at once when the actor is the band's only member. The flag must be set first, as
    // firstEnemy verifies it.
    iteratingThruEnemies = 1;
    return firstEnemy(repulsorVector, repulsorStrength);
}

bool BandAndEnemiesIterator::next(TilePoint& repulsorVector, int16_t& repulsorStrength) {
    // Once the members have run out, the base next is not called again, as its index check would
    // fail.
    if (!iteratingThruEnemies) {
        if (BandMemberIterator::next(repulsorVector, repulsorStrength))
            return true;
        iteratingThruEnemies = 1;
        return firstEnemy(repulsorVector, repulsorStrength);
    }
    enemyIndex++;
    return currentEnemy(repulsorVector, repulsorStrength);
}
