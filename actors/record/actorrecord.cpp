// What other subsystems read of an actor record, and its references held in
// 32-bit slots.
#include "actors/bands/band.h"
#include "actors/record/actor.h"
#include "objects/neighbours/actors.h"
#include "world/neighbours/actors.h"

// Answers questions about an actor that is known only as a GameObject, and turns its links to
// leader, band and opponent into pointers and back. Each link is kept as a number with 0 for none,
// and the setters take a null pointer to clear it. The downcasts are unchecked, so the object must
// be an actor.
uint32_t actorEffectFlags(const GameObject* actor) {
    return static_cast<const Actor*>(actor)->enchantmentFlags;
}

uint16_t actorImmunity(const GameObject* actor) {
    return static_cast<const Actor*>(actor)->effectiveImmunity;
}

bool actsForPlayer(const GameObject* actor) {
    // Player actor i gets dispositionPlayer + i when the store is built, so one comparison covers
    // them all.
    return static_cast<const Actor*>(actor)->disposition >= dispositionPlayer;
}

bool isLivingEnemy(const GameObject* actor) {
    const auto* a = static_cast<const Actor*>(actor);
    return a->effStats.vitality > 0 && a->disposition == dispositionEnemy;
}

int16_t actorVitality(const GameObject* actor) {
    return static_cast<const Actor*>(actor)->effStats.vitality;
}

uint8_t actorActionCounter(const GameObject* actor) {
    return static_cast<const Actor*>(actor)->actionCounter;
}

bool actorIsAfraid(const GameObject* actor) {
    return (static_cast<const Actor*>(actor)->flags & actorFlagAfraid) != 0;
}

Actor* Actor::getLeader() const {
    return leader == 0 ? nullptr : actorAddress(static_cast<ObjectID>(leader));
}
void Actor::setLeader(Actor* a) {
    leader = a ? a->thisID() : 0;
}
Band* Actor::getFollowers() const {
    return followers == 0 ? nullptr : getBandAddress(static_cast<int16_t>(followers - 1));
}
void Actor::setFollowers(Band* band) {
    // Stored as the band's ID plus one: band 0 becomes 1, which leaves 0 free to mean no band.
    followers = band ? static_cast<uint32_t>(getBandID(band) + 1) : 0;
}
Actor* Actor::getCombatTarget() const {
    return combatTarget == 0 ? nullptr : actorAddress(static_cast<ObjectID>(combatTarget));
}
void Actor::setCombatTarget(Actor* a) {
    combatTarget = a ? a->thisID() : 0;
}
