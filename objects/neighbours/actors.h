// What the game objects use of the actors, which provide it: the fields of an
// actor's record, its modes, mana, senses, hands and armour, and the player
// actors.
#pragma once

#include <cstdint>

#include "objects/store/objects.h"

class Sensor;

// Whether an actor acts for a brother: its disposition (0 neutral, 1
// hostile, 2 to 4 player actors) is a player's. The one home of that rule.
bool actsForPlayer(const GameObject* actor);
// The same for an id: false for one that names no actor.
inline bool actsForPlayer(ObjectID id) {
    return isActor(id) && actsForPlayer(GameObject::objectAddress(id));
}
// Whether an actor is a living enemy: hostile (disposition 1) with vitality
// above 0. The one home of that rule.
bool isLivingEnemy(const GameObject* actor);
// An actor's vitality, and the actor at the centre of the view.
int16_t actorVitality(const GameObject* actor);
GameObject* getCenterActor();
// a + a random number modulo |b - a|; a when the two are equal.
int16_t randomBetween(int16_t a, int16_t b);

// The record of player actor 0 to 2.
ObjectID getPlayerActorID(int16_t index);

// Re-decides an actor's mode after its activation; stops it after its
// deactivation; finishes the deletion of an actor (its band, its count, its
// limbo).
void actorEvaluateMode(GameObject* actor);
void actorDeactivate(GameObject* actor);
void actorDelete(GameObject* actor);
// The effect flags that the game tests by bit number, in an actor's record
// and in what `actorEffectFlags` gives.
enum ActorEffectBit : int16_t {
    effectPassesTerrain = 1,  // walks through solid terrain
    effectSeawalk = 2,        // takes no harm under water
    effectCushionOfAir = 3,   // lands softly
    effectSeesHidden = 4,     // senses the invisible
    effectConstrained = 9,
    effectAsleep = 10,
    effectParalysed = 11,
    effectAfraid = 12,
    effectDiseased = 13,  // and so cannot be healed
    effectPoisoned = 14,
    effectBlind = 15,          // senses nothing
    effectSeesInvisible = 16,  // "Soul Sight"
    effectInvisible = 18,      // hidden from sight, sensors and spells
    effectNoHarm = 21,         // refuses harmful enchantments
    effectNoDrain = 22,        // "Nether Ward": refuses drainage
    effectFearless = 25,
    effectIgnoresUnarmed = 26,
    effectVanishesAtDeath = 27,
};
constexpr uint32_t effectMask(ActorEffectBit bit) {
    return uint32_t(1) << bit;
}

// The effect flags that an actor senses with; a player actor's skill level
// (0 to 19) for a skill prototype and its current mana of a colour (0 to 5);
// whether an actor has, and the taking of, mana for one use.
uint32_t actorEffectFlags(const GameObject* actor);
int16_t playerSkillLevel(ObjectID player, ProtoObj* skill);
int16_t playerMana(ObjectID player, int16_t colour);
bool actorHasMana(GameObject* actor, int16_t colour, int16_t amount);
bool actorTakeMana(GameObject* actor, int16_t colour, int16_t amount);

// The sensor checks. Runs the check of a sensor's type with its datum once,
// with the given sense flags; the sensed object goes to `sensed`.
bool runSensorCheck(const Sensor& sensor, ObjectID& sensed, uint32_t senseFlags);

// What an actor holds in its hands and wears in its seven armour places, and
// the changes of them.
constexpr int kArmourPlaces = 7;
ObjectID actorLeftHandObject(const GameObject* actor);
ObjectID actorRightHandObject(const GameObject* actor);
void actorHoldInLeftHand(GameObject* actor, ObjectID obj);
void actorHoldInRightHand(GameObject* actor, ObjectID obj);
ObjectID actorArmourObject(const GameObject* actor, int place);
void actorWear(GameObject* actor, ObjectID obj, int place);
// A skill byte (0 to 12) of the actor's current attributes; whether it has an
// appearance and whether an animation is available to it in any facing.
uint8_t actorSkill(const GameObject* actor, int skill);
bool actorHasAppearance(const GameObject* actor);
bool actorHasAnimation(const GameObject* actor, int16_t animation);
// The player number of a player actor, -1 for the others; practice of a
// player actor's skill.
int16_t actorIDToPlayerID(ObjectID actor);
void playerSkillAdvance(int16_t player, int skill, int16_t points, int16_t uses);

// The living player actors in player order; null after the last.
GameObject* firstLivingPlayerActor();
GameObject* nextLivingPlayerActor();
