// What befalls the party: the portrait state that shows a brother's health
// and condition, the notice that he is under attack, his death, and the
// move of the party to another place.
#include "actors/neighbours/motion.h"
#include "actors/neighbours/screens.h"
#include "actors/party/player.h"
#include "core/errors/errors.h"
#include "core/mainloop.h"
#include "core/services/screens.h"
#include "objects/neighbours/actors.h"
#include "world/display/vpal.h"
#include "world/view/mapview.h"

namespace {

// Health and effects are reduced to one portrait number, and the panel is told only when that
// number changes. A death can pass the centre to a living brother through `setCenterActor`, or
// request the ending when none lives. Transport moves the centre first, then tests each banded
// brother against the place the centre left, and renews the band of those who arrive.
constexpr uint32_t kSicklyEffects = effectMask(effectDiseased) | effectMask(effectPoisoned);
constexpr uint32_t kDazedEffects =
    effectMask(effectParalysed) | effectMask(effectAfraid) | effectMask(effectBlind);

int16_t portraitState(const PlayerActor& player) {
    const Actor* a = player.getActor();
    const int32_t v = a->effStats.vitality;
    const int32_t base = player.baseStats.vitality;
    const uint32_t effects = a->enchantmentFlags;
    if (v <= 0)
        return 7;
    if (effects & effectMask(effectAsleep))
        return 6;
    // Health is measured against the record's base vitality, in whole numbers. With a base of 30,
    // vitality 10 or less gives 5, since 30 >= 3 * 10; 11 to 19 gives 3 unless a sickly effect
    // gives 4 first; from 20 on, 60 > 60 fails and health no longer decides.
    if (base >= 3 * v)
        return 5;
    if (effects & kSicklyEffects)
        return 4;
    if (2 * base > 3 * v)
        return 3;
    if (effects & kDazedEffects)
        return 2;
    return (player.flags & playerAggressive) ? 1 : 0;
}

}  // namespace

void recalcPortraitType(int16_t index) {
    PlayerActor* player = getPlayerActorAddress(index);
    const int16_t state = portraitState(*player);
    if (state == player->portraitType)
        return;
    player->portraitType = state;
    updateBrotherPortrait(index, state);
}

void handlePlayerActorAttacked(int16_t index) {
    PlayerActor* player = getPlayerActorAddress(index);
    if (player->underAttackNotice)
        return;
    statusMsg("%s is under attack!", player->getActor()->objName());
    player->underAttackNotice = 1;
}

void clearAttackNotices() {
    for (PlayerActor& player : playerList)
        player.underAttackNotice = 0;
}

void handlePlayerActorDeath(int16_t index) {
    VERIFY_TEXT(index >= 0 && index < playerActors, "id >= 0 && id < playerActors");
    // Tests the present centre rather than `index`, so the death of another brother leaves a
    // living centre in place.
    if (playerList[centerActor].getActor()->effStats.vitality < 1) {
        int16_t iter;
        if (PlayerActor* heir = firstLivingPlayerActor(iter))
            setCenterActor(static_cast<int16_t>(heir - playerList));
        else
            endingRequested = 1;
    }
    PlayerActor& dead = playerList[index];
    // `setAggression` and `setBanded` return early for a brother without vitality, so the flags
    // and both buttons are changed directly here.
    dead.flags &= ~(playerAggressive | playerBanded);
    updateAggressionButton(index, false);
    updateBandingButton(index, false);
    statusMsg("%s has died!", dead.getActor()->objName());
}

void transportCenterBand(const Location& loc) {
    VERIFY_TEXT(isWorld(loc.context), "isWorld( loc.context )");
    fadeDisplayOut();
    Actor* centre = playerList[centerActor].getActor();
    // Taken before the move, because the followers' paths are tested to this place and not to the
    // destination.
    const Location from = centre->getWorldLocation();
    centre->move(loc);
    finishActorWalk(centre);
    for (int16_t i = 0; i < playerActors; i++) {
        PlayerActor& player = playerList[i];
        Actor* a = player.getActor();
        // A brother of no prototype has no height to find his way with.
        if (i == centerActor || a->effStats.vitality <= 0 || !(player.flags & playerBanded) ||
            !a->proto())
            continue;
        const Location at = a->getWorldLocation();
        // A brother in another world, or with no path to the old place, stays where he is.
        if (at.context != from.context || !checkPath(from.context, a->proto()->height, at, from))
            continue;
        // Asks for a spot 1 to 3 tiles from the destination; a brother for whom none is found
        // stays behind too.
        const TilePoint site = selectNearbySite(loc.context, loc, 1, 3, 0);
        if (site == NowherePoint)
            continue;
        a->move({site, loc.context});
        finishActorWalk(a);
        rebandBrother(i);
    }
    // Redrawn while the display is still faded out, so the fade in shows the new place.
    updateMainDisplay();
    fadeDisplayIn();
}
