// What the game objects use of the subsystems above them: the actors, the
// game screens and the display. Those subsystems provide these.
#pragma once

#include <cstdint>

#include "core/geometry.h"
#include "objects/store/objects.h"

struct OrientedSprite;
struct TileSurface;  // world/map/tile.h
struct gPixelBuffer;

// Actors: fields of an actor record (0 neutral, 1 hostile, 2 to 4 player
// actors), and the actor at the centre of the view.
uint8_t actorDisposition(const GameObject* actor);
int16_t actorVitality(const GameObject* actor);
GameObject* getCenterActor();
// a + a random number modulo |b - a|; a when the two are equal.
int16_t randomBetween(int16_t a, int16_t b);

// Game screens: refreshes the container views and ready panels showing `holder`.
void updateContainerViews(ObjectID holder);

// Display: whether 5 or fewer pixels of the object's sprite are visible at
// its place in the map view.
bool isObjectHidden(const GameObject* obj);
// Fills a colour-remap block (256 entries) for a sprite from four
// colour-scheme entries.
void buildColorTable(uint8_t* block, const uint8_t* colorMap, int16_t count);
// Display: the width and height of a sprite, and unpacking it into a
// cleared map of that size, every pixel remapped through a colour table.
Point16 spriteSize(const OrientedSprite& sprite);
void drawSpriteToMap(gPixelBuffer& map, const OrientedSprite& sprite, const uint8_t* colorTable);
// Makes a map current when the world store is built or loaded.
void setCurrentMap(int16_t mapNum);

// Magic: binds a skill prototype to the spell of its number.
void registerSpellProto(ProtoObj* proto, int16_t spell);

// Actors: the record of player actor 0 to 2.
ObjectID getPlayerActorID(int16_t index);
// Display: forgets its display nodes, which refer to objects.
void clearDisplayNodeList();

// World: the ground height under a point of the object's world, for its
// prototype's height; the surface there and its platform layer go to the
// out values (a cleared surface when there is none).
int16_t objTileSlopeHeight(const TilePoint& p, GameObject* obj, TileSurface* surface = nullptr,
                           uint8_t* layer = nullptr);
// Terrain damage of an object under water and on the four hazard terrains.
void submergedDamage(GameObject* obj);
void hazardDamageA(GameObject* obj);
void hazardDamageB(GameObject* obj);
void hazardDamageC(GameObject* obj);
void hazardDamageD(GameObject* obj);

// Motion: moves an object that does not fit where it stands to a free spot
// nearby; starts a ballistic motion (with no velocity the object falls);
// updates the active item the object stands on.
void unstickObject(GameObject* obj, TileSurface* surface);
void throwObject(GameObject* obj, const TilePoint& velocity);
void updateObjectTAG(GameObject* obj, TileSurface& surface);

// --- What object creation, deletion, activation, names and charges use ---

// Actors: re-decides an actor's mode after its activation; stops it after its
// deactivation; finishes the deletion of an actor (its band, its count, its
// limbo).
void actorEvaluateMode(GameObject* actor);
void actorDeactivate(GameObject* actor);
void actorDelete(GameObject* actor);
// Actors: the effect flags that an actor senses with; a player actor's skill
// level (0 to 19) for a skill prototype and its current mana of a colour (0 to
// 5); whether an actor has, and the taking of, mana for one use.
uint32_t actorEffectFlags(const GameObject* actor);
int16_t playerSkillLevel(ObjectID player, ProtoObj* skill);
int16_t playerMana(ObjectID player, int16_t colour);
bool actorHasMana(GameObject* actor, int16_t colour, int16_t amount);
bool actorTakeMana(GameObject* actor, int16_t colour, int16_t amount);

// Magic: the mana colour (0 to 5, 6 free) and cost of a spell number; false
// when there is no such spell. Re-evaluates the enchantments of an actor and
// of an object.
bool spellManaCost(int16_t spell, uint8_t& colour, uint8_t& cost);
void evalActorEnchantments(GameObject* actor);
void evalObjectEnchantments(GameObject* obj);

// Game screens: closes every container window that shows the object.
void closeContainerWindows(ObjectID obj);
// Tile mode: forgets its note of the object under the pointer when it is `obj`.
void forgetPickedObject(ObjectID obj);

// World: the ground height under a point of a map for the object, with the
// surface and layer as `objTileSlopeHeight`; whether the object is blocked
// at a point of a map: 0 free, 1 by the terrain, 2 by another object (given
// out).
int16_t mapTileSlopeHeight(const TilePoint& p, int16_t mapNum, GameObject* obj,
                           TileSurface* surface = nullptr, uint8_t* layer = nullptr);
int16_t checkBlockedInMap(GameObject* obj, int16_t mapNum, const TilePoint& p,
                          GameObject** blockObj = nullptr);

// Actors: the sensor checks. Runs the check of a sensor's type with its datum
// once, with the given sense flags; the sensed object goes to `sensed`.
class Sensor;
bool runSensorCheck(const Sensor& sensor, ObjectID& sensed, uint32_t senseFlags);

// --- What the prototype classes of tangible things use ---

// The eight directions of the world, 0 (+u+v) counting round to 7 (+u), as
// unit steps.
constexpr TilePoint kDirectionVectors[8] = {{1, 1, 0},   {0, 1, 0},  {-1, 1, 0}, {-1, 0, 0},
                                            {-1, -1, 0}, {0, -1, 0}, {1, -1, 0}, {1, 0, 0}};

// World: the direction (0 to 7) of a vector of u and v. Active items: an
// object entering or leaving an item; whether a key code toggles an item's
// lock (non-zero when it does).
int16_t vectorDirection(const TilePoint& vector);
bool activeItemTriggerEnter(ActiveItemID item, ObjectID enactor, ObjectID obj);
void activeItemTriggerLeave(ActiveItemID item, ObjectID enactor, ObjectID obj);
int16_t activeItemAcceptLockToggle(ActiveItemID item, ObjectID enactor, uint8_t keyCode);

// Actors: what an actor holds in its hands and wears in its seven armour
// places, and the changes of them.
constexpr int kArmourPlaces = 7;
ObjectID actorLeftHandObject(const GameObject* actor);
ObjectID actorRightHandObject(const GameObject* actor);
void actorHoldInLeftHand(GameObject* actor, ObjectID obj);
void actorHoldInRightHand(GameObject* actor, ObjectID obj);
ObjectID actorArmourObject(const GameObject* actor, int place);
void actorWear(GameObject* actor, ObjectID obj, int place);
// Actors: a skill byte (0 to 12) of the actor's current attributes; whether
// it has an appearance and whether an animation is available to it in any
// facing.
uint8_t actorSkill(const GameObject* actor, int skill);
bool actorHasAppearance(const GameObject* actor);
bool actorHasAnimation(const GameObject* actor, int16_t animation);
// Actors: the player number of a player actor, -1 for the others; practice
// of a player actor's skill.
int16_t actorIDToPlayerID(ObjectID actor);
void playerSkillAdvance(int16_t player, int skill, int16_t points, int16_t uses);

// Motion: a throw of an object toward a location, and the motions of fights.
void throwObjectTo(GameObject* obj, const Location& target);
enum class CombatMotion {
    oneHandedSwing,
    twoHandedSwing,
    oneHandedParry,
    twoHandedParry,
    shieldParry,
    fireProjectile,
    useWand
};
// `actor` attacks or defends itself against `other`; a defence names the
// object it defends with.
void startCombatMotion(CombatMotion motion, ObjectID actor, ObjectID other,
                       ObjectID defensiveObj = Nothing);

// Game screens: asks the container window of an object to open (making its
// node when there is none) or to close (false when it has no node); opens a
// document's text modally.
void requestContainerOpen(ObjectID obj);
bool requestContainerClose(ObjectID obj);
void openBook(int16_t text);
void openScroll(int16_t text);
void openParchment(int16_t text);

// Sound: a combat sound at a place of a world.
void playCombatSound(uint8_t sound, const Location& where);

// Magic: applies a prototype's weapon effects of a strike.
void applyWeaponEffects(uint8_t effectIndex, ObjectID enactor, ObjectID target,
                        ObjectID strikingObj, uint8_t strength);

// Display: the frame of a weapon sprite bank of a sprite set.
int16_t weaponSpriteFrame(int16_t spriteSet, int16_t frame);

// --- What the intangible objects and the per-step updates use ---

// Magic: whether a spell needs no target; whether the enactor can aim the
// spell of a skill at an object, an active item or (with neither) a place;
// the start of a cast, and its effect when the casting motion reaches it.
bool spellHasNoTargets(int16_t spell);
bool canTargetWithSkill(ObjectID enactor, ObjectID target, ActiveItemID item, int16_t spell);
void castSpellAtObject(ObjectID enactor, ObjectID target, int16_t spell);
void castSpellAtTAG(ObjectID enactor, ActiveItemID item, int16_t spell);
void castSpellAtLocation(ObjectID enactor, const Location& loc, int16_t spell);
void performSpellAtObject(ObjectID enactor, ObjectID target, int16_t spell);
void performSpellAtTAG(ObjectID enactor, ActiveItemID item, int16_t spell);
void performSpellAtLocation(ObjectID enactor, const Location& loc, int16_t spell);

// Actors: the living player actors in player order; null after the last.
GameObject* firstLivingPlayerActor();
GameObject* nextLivingPlayerActor();

// Game screens: asks the actor's mental container window to open; asks the
// mental container window showing `container` to close, false when there is
// none.
void requestMentalContainerOpen(ObjectID actor);
bool requestMentalContainerClose(ObjectID container);
// Game screens: whether the control panel's panels take input, and the
// container the individual container views show.
bool controlPanelEnabled();
ObjectID individualViewContainer();

// World: the terrain kinds (as bits) met on the line between two points of a
// map, up to the first tile that has a kind in `stopMask`.
int32_t lineTerrain(int16_t mapNum, const TilePoint& from, const TilePoint& to, int32_t stopMask);
