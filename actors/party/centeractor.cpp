// The centre actor and the control panel's switches: the change of centre,
// the brothers' banding to the centre, aggression by hand and by the
// presence of hostile actors.
#include <functional>

#include "actors/actorstate.h"
#include "actors/neighbours/screens.h"
#include "actors/party/player.h"
#include "actors/tasks/task.h"
#include "core/errors/errors.h"
#include "objects/neighbours/actors.h"
#include "objects/searches/iterators.h"
#include "objects/store/objectstate.h"
#include "world/view/pointerstate.h"

// Each brother's switches are kept as flags in his player record, and the actors' state is derived
// from them: the centre alone has his aggression copied to his actor, and band membership follows
// from this variable, the brother's own flag and who the centre is. The setters check the index,
// leave a brother without vitality unchanged, and otherwise update record and actor before the
// panel. Automatic aggression goes through the same setter as the manual switch, so it overwrites
// a choice made by hand.
int16_t partyBanding = 1;

namespace {

constexpr TilePoint sectorCorner(const TilePoint& sector) {
    return {static_cast<int16_t>(sector.u * kSectorSize),
            static_cast<int16_t>(sector.v * kSectorSize), 0};
}

// Whether an actor of hostile disposition stands in the brother's active
// region; its vitality is not looked at.
bool hostileInRegion(int16_t index) {
    const ActiveRegion& region = getActiveRegion(index);
    if (!isWorld(region.worldID))
        return false;
    auto* world = static_cast<GameWorld*>(GameObject::objectAddress(region.worldID));
    RectangularObjectIterator iter(world, sectorCorner(region.regionMin),
                                   sectorCorner(region.regionMax));
    GameObject* obj;
    for (ObjectID id = iter.first(&obj); id != Nothing; id = iter.next(&obj)) {
        Actor* a = asActor(obj);
        if (a && a->disposition == dispositionEnemy)
            return true;
    }
    return false;
}

}  // namespace

// Leaving comes first and unconditionally, so no brother stays in the band of a former centre;
// with `partyBanding` at 0 that is all that happens.
void rebandBrother(int16_t index) {
    Actor* a = playerList[index].getActor();
    if (a->getLeader())
        a->disband();
    if (partyBanding && (playerList[index].flags & playerBanded) && index != centerActor)
        a->bandWith(playerList[centerActor].getActor());
}

void setCenterActor(int16_t index) {
    VERIFY_TEXT(index >= 0 && index < playerActors, "newCenter < playerActors");
    PlayerActor& player = playerList[index];
    Actor* a = player.getActor();
    if (a->effStats.vitality < 1)
        return;
    // Only the actor's flag is cleared. The record keeps `playerAggressive`, which restores the
    // actor's flag when this brother becomes the centre again.
    playerList[centerActor].getActor()->flags &= ~actorFlagAggressive;
    if (a->getLeader())
        a->disband();
    // The pointer's orders were the old centre's, and so was the intent
    // its pick chose.
    if (index != centerActor)
        endPointerOrders();
    viewCenterObject = player.actorID;
    // Must be set before the loop below, because `rebandBrother` reads it to find the leader and
    // to leave the centre out.
    centerActor = index;
    followCenterBrother(index);
    updateEnchantmentIndicator();
    // The player drives him now.
    abortActorTask(a);
    if (player.flags & playerAggressive)
        a->flags |= actorFlagAggressive;
    for (int16_t i = 0; i < playerActors; i++)
        rebandBrother(i);
    updateCenterControls(index);
}

void setCenterPlayerActor(PlayerActor* player) {
    // `std::less` orders even pointers from outside the array, where a plain `<` promises no
    // result; the subtraction below needs a pointer into `playerList`.
    const std::less<const PlayerActor*> before;
    VERIFY_TEXT(!before(player, playerList) && before(player, playerList + playerActors),
                "newCenter >= playerList && newCenter < &playerList[ playerActors ]");
    setCenterActor(static_cast<int16_t>(player - playerList));
}

void setAggression(int16_t index, bool on) {
    VERIFY_TEXT(index >= 0 && index < playerActors, "player >= 0 && player < playerActors");
    PlayerActor& player = playerList[index];
    Actor* a = player.getActor();
    if (a->effStats.vitality <= 0)
        return;
    if (on)
        player.flags |= playerAggressive;
    else
        player.flags &= ~playerAggressive;
    // For another brother only the record changes; `setCenterActor` applies it to his actor later.
    if (index == centerActor) {
        if (on)
            a->flags |= actorFlagAggressive;
        else
            a->flags &= ~actorFlagAggressive;
    }
    actorEvaluateMode(a);
    updateAggressionButton(index, on);
}

void updateAutoAggression() {
    for (int16_t i = 0; i < playerActors; i++) {
        if (i != centerActor && !(playerList[i].flags & playerBanded))
            continue;
        const Actor* a = playerList[i].getActor();
        // Below 5 vitality a brother is made peaceful even with an enemy near, and the region is
        // not searched.
        setAggression(i, a->effStats.vitality >= 5 && hostileInRegion(i));
    }
}

void setBanded(int16_t index, bool on) {
    VERIFY_TEXT(index >= 0 && index < playerActors, "player >= 0 && player < playerActors");
    PlayerActor& player = playerList[index];
    if (player.getActor()->effStats.vitality <= 0)
        return;
    if (on)
        player.flags |= playerBanded;
    else
        player.flags &= ~playerBanded;
    // For the centre this joins no band; his flag counts once another brother is the centre.
    rebandBrother(index);
    updateBandingButton(index, on);
}
